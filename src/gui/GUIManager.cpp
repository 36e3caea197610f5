#include "gui/GUIManager.h"

#include "core/GameEvent.h"
#include "platform/Tweener.h"

namespace bh {

GUIManager::GUIManager(pf::Tweener& tweens) : tweens_(tweens) {
    hideNonMenuItems(true);
    initTimer_ = &tweens_.timer(INIT_DELAY).onComplete([this] {
        initTimer_ = nullptr;
        handleInitComplete();
    });
}

GUIManager::~GUIManager() {
    if (initTimer_ != nullptr) tweens_.stop(initTimer_);
}

void GUIManager::handleInitComplete() {
    _initialized = true;
    menuShowing_ = true;  // the main menu's home page, without saving
}

bool GUIManager::get_inMenu() const { return !_initialized || menuShowing_; }

void GUIManager::hideNonMenuItems(bool) { homeShowing_ = false; }

void GUIManager::showMenu() {
    hideNonMenuItems(false);
    menuShowing_ = true;
}

void GUIManager::hideMenu(bool) {
    homeShowing_ = true;
    menuShowing_ = false;
}

void GUIManager::handleClickMenu(pf::Event*) {
    if (homeShowing_) dispatchGameEvent(GameEvent::MENU);
}

void GUIManager::menuEvent(const std::string& type) {
    if (menuShowing_) dispatchGameEvent(type);
}

void GUIManager::dispatchGameEvent(const std::string& type) {
    GameEvent event(type);
    dispatchEvent(event);
}

}  // namespace bh
