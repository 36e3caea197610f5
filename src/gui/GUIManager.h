#pragma once
// The interface layer above the scene. It owns every panel for the life of the process, in their
// drawing order, switches between the menu and the game, tells the game whether the menu is up,
// and turns the home button (or Escape) and the main menu's choices into game events
// ("gameevent_menu", "gameevent_new_game", "gameevent_new_game_plus", "gameevent_new_game_zen",
// "gameevent_resume_game") dispatched on itself. The panels place themselves on resize.
//
// The in-game missions list and the ending join with their own work, at the places marked below.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/BlockQueuePreview.h"
#include "gui/EnemySpawnTimeline.h"
#include "gui/GUIContext.h"
#include "gui/HomeButton.h"
#include "gui/MainMenu.h"
#include "gui/ResourceView.h"
#include "gui/RoomTypePicker.h"
#include "gui/SelectedBlockView.h"
#include "gui/TaskPicker.h"
#include "gui/TutorialView.h"
#include "platform/Sprite.h"
#include "renderers/Renderable.h"

namespace pf {
class Event;
class Tween;
}  // namespace pf

namespace bh {

class BuildManager;
class EnemyManager;
class ResourceManager;
class TaskManager;
class TutorialManager;

class GUIManager : public pf::Sprite {
public:
    static constexpr double INIT_DELAY = 0.75;  // seconds until the main menu opens by itself

    // startPieceDrag: the pointer input starts moving the piece being placed (the room type
    // picker's drag out of its band). tutorial: handed to the tutorial view.
    GUIManager(GUIContext context, BuildManager& build, TaskManager& tasks, ResourceManager& resources,
               EnemyManager& enemies, std::function<void()> startPieceDrag, TutorialManager* tutorial);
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
    // The selected-room panel makes room while the tutorial's message bar shows.
    void handleMessageBarEvent(pf::Event& event);
    // The interface's per-frame drawing: the wave countdown.
    void render();

    // What the panels reach outside the display tree (tests replace the sound and the exit).
    GUIContext& context() { return context_; }

private:
    // Members die in the reverse of their order here: the home button first, then the panels, the
    // latest made first, and the context last, since every panel uses it to the end.
    GUIContext context_;
    BuildManager& _build;

public:
    std::unique_ptr<Renderable> offscreenIndicators;  // the render manager's off-screen enemy markers
    std::unique_ptr<RoomTypePicker> roomtype;
    std::unique_ptr<BlockQueuePreview> _queuepreview;
    std::unique_ptr<TaskPicker> taskpicker;
    std::unique_ptr<ResourceView> _resourceview;
    std::unique_ptr<SelectedBlockView> selectedview;
    std::unique_ptr<EnemySpawnTimeline> _timeline;
    std::unique_ptr<MainMenu> menu;
    std::unique_ptr<TutorialView> tutorial;

private:
    void handleInitComplete();
    void dispatchGameEvent(const std::string& type);
    // The in-game panels and the tutorial view, in drawing order.
    std::vector<GUIBase*> gamePanels() const;

    bool _initialized = false;
    pf::Tween* initTimer_ = nullptr;    // until it fires
    std::unique_ptr<HomeButton> _home;  // made last, so it goes first
};

}  // namespace bh
