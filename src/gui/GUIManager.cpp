/*
 * Builds and coordinates the interface. The constructor creates each panel, adds it as a child in
 * drawing order and hides the game panels at once. A timer then marks the interface initialised
 * and opens the main menu. Afterwards, showMenu and hideMenu swap the game panels and the menu.
 * Clicks on the home button and choices from the menu become GameEvents dispatched on this object.
 */
#include "gui/GUIManager.h"

#include <utility>

#include "core/GameEvent.h"
#include "core/MessageBarEvent.h"
#include "platform/Event.h"
#include "platform/Tweener.h"

namespace bh {

GUIManager::GUIManager(GUIContext context, BuildManager& build, TaskManager& tasks, ResourceManager& resources,
                       EnemyManager& enemies, std::function<void()> startPieceDrag, TutorialManager* tutorialManager)
    : context_(std::move(context)), _build(build) {
    setName("gui");
    offscreenIndicators = std::make_unique<Renderable>();
    offscreenIndicators->setName("offscreenIndicators");
    addChild(*offscreenIndicators);
    roomtype = std::make_unique<RoomTypePicker>(context_, build, std::move(startPieceDrag));
    roomtype->setName("roomtype");
    addChild(*roomtype);
    _queuepreview = std::make_unique<BlockQueuePreview>(context_, build);
    _queuepreview->setName("queuepreview");
    addChild(*_queuepreview);
    taskpicker = std::make_unique<TaskPicker>(context_, tasks);
    taskpicker->setName("taskpicker");
    addChild(*taskpicker);
    _resourceview = std::make_unique<ResourceView>(context_, resources);
    _resourceview->setName("resourceview");
    addChild(*_resourceview);
    selectedview = std::make_unique<SelectedBlockView>(context_, build, *roomtype);
    selectedview->setName("selectedview");
    addChild(*selectedview);
    _timeline = std::make_unique<EnemySpawnTimeline>(context_, enemies);
    _timeline->setName("timeline");
    addChild(*_timeline);
    menu = std::make_unique<MainMenu>(context_, *this, _build);
    menu->setName("menu");
    addChild(*menu);
    tutorial = std::make_unique<TutorialView>(context_, tutorialManager);
    tutorial->setName("tutorial");
    // The selected-block view listens for the message bar's show and hide events through
    // handleMessageBarEvent.
    for (const char* type : {MessageBarEvent::SHOW, MessageBarEvent::HIDE}) {
        tutorial->bar->addEventListener(
            type, [this](pf::Event& e) { handleMessageBarEvent(e); }, 0, pf::ListenerKey(this));
    }
    addChild(*tutorial);
    // The in-game missions list and the ending join here, in this order.
    _home = std::make_unique<HomeButton>(context_);
    _home->setName("home");
    _home->addEventListener(
        pf::EventType::Click, [this](pf::Event& e) { handleClickMenu(&e); }, 0, pf::ListenerKey(this));
    addChild(*_home);

    // Hidden instantly, so no game panel shows before the menu opens.
    hideNonMenuItems(true);
    // The pointer is cleared before handleInitComplete, so the destructor stops the timer only
    // while it is still pending.
    initTimer_ = &context_.tweens.timer(INIT_DELAY).onComplete([this] {
        initTimer_ = nullptr;
        handleInitComplete();
    });
}

GUIManager::~GUIManager() {
    if (initTimer_ != nullptr) context_.tweens.stop(initTimer_);
}

void GUIManager::handleInitComplete() {
    _initialized = true;
    // Opens the main menu; the false is passed to home.
    menu->home(false);
}

// The missions list and the ending keep the game standing as well, once they exist.
bool GUIManager::get_inMenu() const { return !_initialized || !menu->get_isHidden(); }

std::vector<GUIBase*> GUIManager::gamePanels() const {
    return {roomtype.get(),     _queuepreview.get(), taskpicker.get(), _resourceview.get(),
            selectedview.get(), _timeline.get(),     tutorial.get()};
}

void GUIManager::hideNonMenuItems(bool instant) {
    for (GUIBase* panel : gamePanels()) panel->hide(instant);
    _home->hide(instant);
    // The ending hides here.
}

void GUIManager::hideMenu(bool instant) {
    // Leaving the menu shows every game panel and the home button, then hides the menu, each with
    // the same instant flag.
    for (GUIBase* panel : gamePanels()) panel->show(instant);
    _home->show(instant);
    menu->hide(instant);
}

// Game panels slide out normally rather than instantly, then the menu opens through home.
void GUIManager::showMenu() {
    hideNonMenuItems(false);
    menu->home();
}

void GUIManager::handleClickMenu(pf::Event*) {
    // A click during the home button's slide-in or slide-out is ignored.
    if (_home->get_isShowing()) dispatchGameEvent(GameEvent::MENU);
}

void GUIManager::menuEvent(const std::string& type) {
    if (menu->get_isShowing()) dispatchGameEvent(type);
}

void GUIManager::handleMessageBarEvent(pf::Event& event) {
    // The view avoids the bar only on a SHOW event; any other type passed in clears it.
    selectedview->setAvoidBar(event.type() == MessageBarEvent::SHOW);
}

void GUIManager::render() { _timeline->render(); }

// The event is dispatched on the manager itself, so listeners attach to the GUIManager.
void GUIManager::dispatchGameEvent(const std::string& type) {
    GameEvent event(type);
    dispatchEvent(event);
}

}  // namespace bh
