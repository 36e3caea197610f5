#pragma once
// The interface layer above the scene: switches between the menu and the game, tells the game
// whether the menu is up, and turns the menu's choices and the home button into game events
// ("gameevent_new_game", "gameevent_new_game_plus", "gameevent_new_game_zen",
// "gameevent_resume_game", "gameevent_menu") dispatched on itself.
//
// This is its least form: no panel is drawn yet. The main menu and the home button are kept as
// plain shown/hidden states, switched at once; the panels with their animations replace them with
// the interface work.

#include <string>

#include "platform/Sprite.h"

namespace pf {
class Event;
class Tween;
class Tweener;
}  // namespace pf

namespace bh {

class GUIManager : public pf::Sprite {
public:
    static constexpr double INIT_DELAY = 0.75;  // seconds until the main menu opens by itself

    explicit GUIManager(pf::Tweener& tweens);
    ~GUIManager() override;

    // True until the interface has initialised and while the main menu is up.
    bool get_inMenu() const;
    // Whether the main menu is hidden (the game root opens it only then).
    bool menuIsHidden() const { return !menuShowing_; }

    // Hides the in-game items and brings the main menu up.
    void showMenu();
    // Shows the in-game items and hides the main menu.
    void hideMenu(bool instant = false);
    // The home button or Escape: asks for the menu, only while the home button shows.
    void handleClickMenu(pf::Event* event);
    // A choice of the main menu (a GameEvent type), passed on only while the menu shows.
    void menuEvent(const std::string& type);

private:
    void handleInitComplete();
    void hideNonMenuItems(bool instant);
    void dispatchGameEvent(const std::string& type);

    pf::Tweener& tweens_;
    pf::Tween* initTimer_ = nullptr;  // until it fires
    bool _initialized = false;
    bool menuShowing_ = false;  // the main menu panel's state
    bool homeShowing_ = false;  // the home button's state
};

}  // namespace bh
