#pragma once
// The title and pause screen over the frozen station: the five main buttons, the bar that picks
// the mode of a new game, the confirmation before a running station is overwritten, one visible
// sub-panel below the buttons, the logo, the online service's status icon, the time display and the
// build line. Its choices leave as
// game events through the interface manager; only "quit " acts by itself.

#include <memory>
#include <string>
#include <vector>

#include "gui/Credits.h"
#include "gui/GUIBase.h"
#include "gui/GameCenterIcon.h"
#include "gui/Logo.h"
#include "gui/MenuBar.h"
#include "gui/MenuProgress.h"
#include "gui/MissionDisplay.h"
#include "gui/OptionsDisplay.h"
#include "gui/RTextField.h"
#include "gui/TimeDisplay.h"

namespace pf {
class Event;
class Sprite;
}  // namespace pf

namespace bh {

class BuildManager;
class GUIManager;
class MissionBook;
class ServiceFrontEnd;

class MainMenu : public GUIBase {
public:
    static constexpr std::uint32_t VEIL_COLOR = 0x0E1117;
    static constexpr double VEIL_ALPHA = 0.65;
    static constexpr int DITHER_STEP = 40;
    static constexpr double CONTAINER_SHOWN_Y = -60;
    static constexpr double DIMMED_MENU_ALPHA = 0.7;
    static constexpr double MENU_FADE_SECONDS = 0.1;
    static constexpr double MIN_RESUME_AGE = 0.1;  // seconds of core age before there is a game to resume

    // missions: shown by the missions list; their completed level unlocks the plus and zen modes.
    MainMenu(GUIContext& context, GUIManager& gui, BuildManager& build, const MissionBook& missions);
    ~MainMenu() override;

    int pickedMode = 0;
    std::unique_ptr<MenuBar> menu;
    std::unique_ptr<MenuBar> newGameConfirm;
    std::unique_ptr<MenuBar> pickGameType;
    std::unique_ptr<RTextField> buildInfo;
    std::unique_ptr<TimeDisplay> time;
    // The exclusive sub-panels, in the order showElement hides them.
    std::vector<GUIBase*> elements;

    BarTextButton* get_resumegame() const { return menu->get("resume game"); }

    void show(bool instant = false) override;
    void handleResize() override;
    // Opens the menu on its default sub-panel; save: the game is saved first.
    void home(bool save = true);
    // Makes `element` the one visible sub-panel.
    void showElement(GUIBase* element, bool instant = false, bool hideInstant = false);
    // Starts a new game in `mode`, or asks first when the station has a crew to lose.
    void newGame(int mode, bool skipConfirm = false);

    void handleClickNewGame(pf::Event* event);
    void handleClickResume(pf::Event* event);
    void handleClickOptions(pf::Event* event);
    void handleClickCredits(pf::Event* event);
    void handleClickQuit(pf::Event* event);
    void handleClickNewClassic(pf::Event* event);
    void handleClickNewPlus(pf::Event* event);
    void handleClickNewZen(pf::Event* event);
    void handleClickOverwrite(pf::Event* event);
    void handleClickCancel(pf::Event* event);

    // The save store; none: nothing is saved.
    void setProgress(MenuProgress* progress) { progress_ = progress != nullptr ? progress : &noProgress_; }
    // The achievements and leaderboards front end the status icon follows; none: the icon stays empty.
    void setServiceFrontEnd(ServiceFrontEnd* frontEnd) { _gameCenterIcon->setFrontEnd(frontEnd); }

    std::unique_ptr<MissionDisplay> _missions;
    std::unique_ptr<Credits> _credits;
    std::unique_ptr<OptionsDisplay> _options;
    std::unique_ptr<GameCenterIcon> _gameCenterIcon;

private:
    void onClick(BarTextButton* button, void (MainMenu::*handler)(pf::Event*));
    void newGameInMode(int mode, pf::Event* event);
    bool stationHasCrew() const;

    GUIManager& _gui;
    BuildManager& _build;
    const MissionBook& _missionManager;
    MenuProgress noProgress_;
    MenuProgress* progress_ = &noProgress_;
    std::unique_ptr<pf::Sprite> _container;
    std::unique_ptr<Renderable> _fadebar;
    std::unique_ptr<Logo> _logo;
};

}  // namespace bh
