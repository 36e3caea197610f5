#pragma once
// The tutorial: a tree of guidance steps run beside the game in real seconds. Each frame it advances
// the tree and shows what the deepest current step asks for: its message in the message bar, its
// swipe hint over the job band, its room type pulsing in the room type picker and its room outlined
// on the field. The same engine carries the mode messages, the upgrade messages, the game-over
// message and the guided lessons (TutorialScript decides which steps exist).
//
// The message bar paces it: while the bar slides in or out nothing advances and no step ages; a new
// message first hides the bar, and is set and shown once the bar is hidden.
//
// The clock and the rotation count are saved with the game. The game root resets the tutorial for
// every new game; the save store resets it with the saved counters when it resumes one.

#include <memory>
#include <optional>

#include "tutorial/TutorialPanels.h"
#include "tutorial/TutorialStep.h"

namespace bh {

class BuildManager;
class EnemyManager;
class GUIManager;
class ResourceManager;
class Room;
class TaskManager;

class TutorialManager {
public:
    TutorialManager(BuildManager& build, TaskManager& tasks, ResourceManager& resources, EnemyManager& enemies);
    ~TutorialManager();
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    std::unique_ptr<TutorialStep> steps;  // the root; a new tree at every reset
    Room* highlightRoom = nullptr;        // outlined on the field by the render manager, or none
    double time = 0;                      // real seconds played with the menu hidden since the last reset
    int rotationCount = 0;                // piece rotations since the last reset

    BuildManager& get_build() const { return _build; }
    // The player turned a piece (in every mode, with or without the lessons).
    void handleInputRotate() { ++rotationCount; }
    // The interface's panels; without them (none) the tutorial runs its clock only.
    void setGUI(GUIManager* gui);
    // Other panels in their place (tests).
    void setPanels(std::unique_ptr<TutorialPanels> panels);
    // dt in real seconds, once per frame while the menu is hidden.
    void update(double dt);
    // A new tree for the present game mode and tutorial option.
    void createSteps();
    // Sets the clock and the rotation count (a missing one counts as 0), empties and hides the bar at
    // once and builds the tree anew.
    void reset(std::optional<double> clock = std::nullopt, std::optional<int> rotations = std::nullopt);

private:
    // The deepest current step after aging every step on the way to it.
    TutorialStep& ageActiveChain(double dt);
    void showLeaf(const TutorialStep& leaf);
    void showMessage(const std::string& message);

    TaskManager& _tasks;
    ResourceManager& _resources;
    BuildManager& _build;
    EnemyManager& _enemies;
    std::unique_ptr<TutorialPanels> panels_;
};

}  // namespace bh
