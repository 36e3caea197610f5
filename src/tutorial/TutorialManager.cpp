/*
 * Drives the step tree each frame through a TutorialPanels object. update always advances the
 * clock. When a tree and panels exist and the bar is still, it updates the tree, ages each step on
 * the current chain and shows the deepest one's swipe, picker pulse, room outline and message.
 * reset restores the counters, clears the bar and outline, and builds and initialises a fresh tree
 * with the four managers given at construction. setGUI wraps a GUIManager in GUITutorialPanels, or
 * drops the panels when given null.
 */
#include "tutorial/TutorialManager.h"

#include <utility>

#include "tutorial/GUITutorialPanels.h"
#include "tutorial/TutorialScript.h"

namespace bh {

TutorialManager::TutorialManager(BuildManager& build, TaskManager& tasks, ResourceManager& resources,
                                 EnemyManager& enemies)
    : _tasks(tasks), _resources(resources), _build(build), _enemies(enemies) {}

TutorialManager::~TutorialManager() = default;

void TutorialManager::setGUI(GUIManager* gui) {
    // A null GUI leaves panels_ empty, which makes update stop after the clock.
    setPanels(gui != nullptr ? std::make_unique<GUITutorialPanels>(*gui) : nullptr);
}

void TutorialManager::setPanels(std::unique_ptr<TutorialPanels> panels) { panels_ = std::move(panels); }

void TutorialManager::update(double dt) {
    // The clock advances before the early returns, so it keeps counting with no tree, no panels or
    // a sliding bar.
    time += dt;
    if (steps == nullptr || panels_ == nullptr) return;  // not reset yet, or no panels to drive
    // The bar is sliding: the tree and its ages stand still.
    if (panels_->barInTransition()) return;
    steps->update();
    // Aging runs after steps->update, so it walks the current chain as that update left it.
    const TutorialStep& leaf = ageActiveChain(dt);
    showLeaf(leaf);
}

TutorialStep& TutorialManager::ageActiveChain(double dt) {
    TutorialStep* step = steps.get();
    step->age += dt;
    // Follows the current pointers from the root. Each step on the chain, root included, gains dt;
    // steps off the chain keep their age.
    while (step->current != nullptr) {
        step = step->current;
        step->age += dt;
    }
    return *step;
}

void TutorialManager::showLeaf(const TutorialStep& leaf) {
    if (leaf.get_hasSwipe()) {
        panels_->swipe(leaf.swipeFromTask, leaf.swipeToTask);
    } else if (panels_->swipeRunning()) {
        panels_->stopSwipe();
    }
    panels_->drawPickerHighlight(leaf.highlightRoomType, time);
    highlightRoom = leaf.highlightRoom;
    showMessage(leaf.get_message());
}

// A new text waits until the bar is hidden; then it is set and, unless empty, shown.
void TutorialManager::showMessage(const std::string& message) {
    if (message == panels_->barMessage()) return;
    if (panels_->barIsShowing()) {
        // This only starts the slide out; a later frame finds the bar hidden and sets the waiting
        // text.
        panels_->hideBar(false);
        return;
    }
    panels_->setBarMessage(message);
    // An empty text is set but not shown, which is how a step without a message leaves the bar
    // hidden.
    if (!message.empty()) panels_->showBar();
}

void TutorialManager::createSteps() { steps = TutorialScript::createSteps(_build); }

void TutorialManager::reset(std::optional<double> clock, std::optional<int> rotations) {
    time = clock.value_or(0);
    rotationCount = rotations.value_or(0);
    // The old tree's room belongs to the last game.
    highlightRoom = nullptr;
    if (panels_ != nullptr) {
        panels_->setBarMessage("");
        panels_->hideBar(true);
    }
    // Assigning the new root destroys the old tree and all its steps.
    createSteps();
    // The root is initialised with no step in its context, but with this manager and all four
    // managers.
    steps->init({.step = nullptr,
                 .tutorial = this,
                 .build = &_build,
                 .tasks = &_tasks,
                 .resources = &_resources,
                 .enemies = &_enemies});
}

}  // namespace bh
