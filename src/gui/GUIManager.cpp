#include "gui/GUIManager.h"

#include "core/GameEvent.h"
#include "platform/Tweener.h"

namespace bh {

GUIManager::GUIManager(pf::Tweener& tweens) : _tweens(tweens) {
    hideNonMenuItems(true);
    _initTimer = &_tweens.timer(INIT_DELAY).onComplete([this] {
        _initTimer = nullptr;
        handleInitComplete();
    });
}

GUIManager::~GUIManager() {
    if (_initTimer != nullptr) _tweens.stop(_initTimer);
}

void GUIManager::handleInitComplete() {
    _initialized = true;
    _menuShowing = true;  // the main menu's home page, without saving
}

bool GUIManager::get_inMenu() const { return !_initialized || _menuShowing; }

void GUIManager::hideNonMenuItems(bool) { _homeShowing = false; }

void GUIManager::showMenu() {
    hideNonMenuItems(false);
    _menuShowing = true;
}

void GUIManager::hideMenu(bool) {
    _homeShowing = true;
    _menuShowing = false;
}

void GUIManager::handleClickMenu(pf::Event*) {
    if (_homeShowing) dispatchGameEvent(GameEvent::MENU);
}

void GUIManager::menuEvent(const std::string& type) {
    if (_menuShowing) dispatchGameEvent(type);
}

void GUIManager::dispatchGameEvent(const std::string& type) {
    GameEvent event(type);
    dispatchEvent(event);
}

}  // namespace bh
