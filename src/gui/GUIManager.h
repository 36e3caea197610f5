#pragma once
// The interface layer above the scene. It owns every panel for the life of the process, in their
// drawing order, switches between the menu and the game, tells the game whether the menu is up,
// and turns the home button (or Escape) and the main menu's choices into game events
// ("gameevent_menu", "gameevent_new_game", "gameevent_new_game_plus", "gameevent_new_game_zen",
// "gameevent_resume_game") dispatched on itself. The panels place themselves on resize.
//
// The in-game panels (room type picker, queue preview, task picker, resource view, selected block
// view, enemy spawn timeline), the tutorial view, the in-game missions list and the ending join
// with their own work, at the places marked below.

#include <memory>
#include <string>

#include "gui/GUIContext.h"
#include "gui/HomeButton.h"
#include "gui/MainMenu.h"
#include "platform/Sprite.h"
#include "renderers/Renderable.h"

namespace pf {
class Event;
class Tween;
}  // namespace pf

namespace bh {

class BuildManager;

class GUIManager : public pf::Sprite {
public:
    static constexpr double INIT_DELAY = 0.75;  // seconds until the main menu opens by itself

    GUIManager(GUIContext context, BuildManager& build);
    ~GUIManager() override;

    // True until the interface has initialised and while the main menu is not fully hidden.
    bool get_inMenu() const;
    // Hides the in-game panels and opens the main menu, saving the game first.
    void showMenu();
    // Shows the in-game panels and fades the main menu out.
    void hideMenu(bool instant = false);
    // Hides every panel but the main menu (and the missions list).
    void hideNonMenuItems(bool instant);
    // The home button or Escape (no event): asks for the menu, only while the home button is fully
    // shown.
    void handleClickMenu(pf::Event* event);
    // A choice of the main menu (a GameEvent type), passed on only while the menu is fully shown.
    void menuEvent(const std::string& type);

    // What the panels reach outside the display tree (tests replace the sound and the exit).
    GUIContext& context() { return context_; }

    std::unique_ptr<Renderable> offscreenIndicators;  // the render manager's off-screen enemy markers
    std::unique_ptr<MainMenu> menu;

private:
    void handleInitComplete();
    void dispatchGameEvent(const std::string& type);

    GUIContext context_;  // before the panels, which keep a reference to it
    BuildManager& _build;
    bool _initialized = false;
    pf::Tween* initTimer_ = nullptr;  // until it fires
    std::unique_ptr<HomeButton> _home;
};

}  // namespace bh
