#include "gui/GUIManager.h"

#include <utility>

#include "core/GameEvent.h"
#include "platform/Event.h"
#include "platform/Tweener.h"

namespace bh {

GUIManager::GUIManager(GUIContext context, BuildManager& build) : context_(std::move(context)), _build(build) {
    setName("gui");
    offscreenIndicators = std::make_unique<Renderable>();
    offscreenIndicators->setName("offscreenIndicators");
    addChild(*offscreenIndicators);
    // The room type picker, queue preview, task picker, resource view, selected block view and enemy
    // spawn timeline join here, in this order.
    menu = std::make_unique<MainMenu>(context_, *this, _build);
    menu->setName("menu");
    addChild(*menu);
    // The tutorial view, the in-game missions list and the ending join here, in this order.
    _home = std::make_unique<HomeButton>(context_);
    _home->setName("home");
    _home->addEventListener(
        pf::EventType::Click, [this](pf::Event& e) { handleClickMenu(&e); }, 0, pf::ListenerKey(this));
    addChild(*_home);

    hideNonMenuItems(true);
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
    menu->home(false);
}

// The missions list and the ending keep the game standing as well, once they exist.
bool GUIManager::get_inMenu() const { return !_initialized || !menu->get_isHidden(); }

void GUIManager::hideNonMenuItems(bool instant) {
    // The in-game panels and the tutorial view hide here first, in their drawing order.
    _home->hide(instant);
    // The ending hides here.
}

void GUIManager::hideMenu(bool instant) {
    // The in-game panels and the tutorial view show here first, in their drawing order.
    _home->show(instant);
    menu->hide(instant);
}

void GUIManager::showMenu() {
    hideNonMenuItems(false);
    menu->home();
}

void GUIManager::handleClickMenu(pf::Event*) {
    if (_home->get_isShowing()) dispatchGameEvent(GameEvent::MENU);
}

void GUIManager::menuEvent(const std::string& type) {
    if (menu->get_isShowing()) dispatchGameEvent(type);
}

void GUIManager::dispatchGameEvent(const std::string& type) {
    GameEvent event(type);
    dispatchEvent(event);
}

}  // namespace bh
