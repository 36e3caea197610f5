// The interface manager in the running program: its start, and the switch between the menu and the
// game through the home button, Escape and the menu's choices.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "gui/GUIManager.h"
#include "gui/MainMenu.h"
#include "gui/MessageBar.h"
#include "gui/SelectedBlockView.h"
#include "input/InputManager.h"
#include "platform/InputEvents.h"
#include "shell/Game.h"
#include "support/InterfaceHarness.h"
#include "tutorial/TutorialManager.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Core.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

using test::InterfaceHarness;

// Runs the whole program. home() looks up the home button panel by name. coreAge() reads the
// station core's age, which serves as a clock that advances only while the game runs.
class GUIManagerTest : public ::testing::Test {
protected:
    GUIBase& home() { return ui_.as<GUIBase>("home"); }
    double coreAge() { return ui_.game().build->station->core->age; }

    InterfaceHarness ui_;
    // Initialised after ui_ because it is declared after it, so menu timings below are measured
    // from the moment the interface is made.
    const double created_ = ui_.seconds();  // the harness stops as the interface is made
};

TEST_F(GUIManagerTest, TheMenuOpensThreeQuartersOfASecondAfterTheInterfaceIsMade) {
    ui_.advance(0.7);
    EXPECT_TRUE(ui_.gui().get_inMenu());
    EXPECT_TRUE(ui_.menu().get_isHidden());
    EXPECT_FALSE(ui_.isVisibleOnScreen("menu"));
    EXPECT_TRUE(home().get_isHidden());
    // While the menu is still hidden, a menu choice produces no game event.
    ui_.gui().menuEvent(GameEvent::NEW_GAME);
    EXPECT_TRUE(ui_.gameEvents.empty()) << "no menu to choose from yet";

    ui_.advance(0.1);
    EXPECT_EQ(ui_.menu().state, GUIBase::SHOWTRANSITION);
    EXPECT_TRUE(ui_.isVisibleOnScreen("menu"));
    EXPECT_TRUE(ui_.gui().get_inMenu());
    EXPECT_EQ(ui_.progress.saves, 0) << "the first opening saves nothing";
    EXPECT_EQ(ui_.sounds, std::vector<Sfx>{Sfx::logo_sound});
    ui_.gui().menuEvent(GameEvent::NEW_GAME);
    EXPECT_TRUE(ui_.gameEvents.empty()) << "the menu is still fading in";

    ui_.untilMenuShows();
    // A 0.75 s delay plus a fade of about one second gives 1.75 s; the 0.05 tolerance covers frame
    // steps.
    EXPECT_NEAR(ui_.seconds() - created_, 1.75, 0.05);
    EXPECT_TRUE(ui_.isVisibleOnScreen("menu/menu/new game"));
    EXPECT_TRUE(ui_.isVisibleOnScreen("menu/logo"));
}

TEST_F(GUIManagerTest, TheGameRunsOnlyOnceTheMenuHasFadedOutAndStandsStillBehindIt) {
    ui_.untilMenuShows();
    ui_.clickOn("menu/menu/new game");
    ui_.advance(1.5);
    ui_.clickOn("menu/pickGameType/normal");
    EXPECT_EQ(ui_.gameEvents, std::vector<std::string>{GameEvent::NEW_GAME});
    EXPECT_EQ(home().state, GUIBase::SHOWTRANSITION) << "the home button slides in";

    ui_.advance(0.8);
    EXPECT_TRUE(ui_.gui().get_inMenu()) << "the menu is still fading out";
    // NEW_GAME is sent at once, but the station only starts running after the menu has finished
    // fading out.
    EXPECT_EQ(coreAge(), 0) << "and the new station has not started";
    ui_.clickOn("home");
    // Clicks on home are ignored until its slide-in has finished.
    EXPECT_EQ(ui_.gameEvents.size(), 1u) << "the home button is still sliding in";

    // At 1.1 s after the choice the menu is gone and the game runs; one more second ages the core
    // by more than 0.9.
    ui_.advance(0.3);
    EXPECT_FALSE(ui_.gui().get_inMenu());
    EXPECT_TRUE(home().get_isShowing());
    EXPECT_FALSE(ui_.isVisibleOnScreen("menu"));
    ui_.advance(1);
    const double running = coreAge();
    EXPECT_GT(running, 0.9);

    ui_.clickOn("home");
    EXPECT_EQ(ui_.gameEvents.back(), GameEvent::MENU);
    // Going home switches to the menu immediately, saves once and freezes the core's age, which is
    // unchanged two seconds later.
    EXPECT_TRUE(ui_.gui().get_inMenu()) << "at once: the game stops behind the opening menu";
    EXPECT_EQ(ui_.progress.saves, 1) << "the way back to the menu saves";
    const double stopped = coreAge();
    ui_.advance(2);
    EXPECT_EQ(coreAge(), stopped);
    EXPECT_TRUE(ui_.menu().get_isShowing());
    EXPECT_TRUE(home().get_isHidden());
    // Resume is enabled because this station has already run.
    EXPECT_TRUE(ui_.menu().get_resumegame()->get_enabled()) << "the station has run: it can be resumed";

    ui_.clickOn("menu/menu/resume game");
    EXPECT_EQ(ui_.gameEvents.back(), GameEvent::RESUME_GAME);
    ui_.untilInGame();
    ui_.advance(1);
    // The age goes on from the frozen value rather than starting again, so this is the same
    // station.
    EXPECT_NEAR(coreAge(), stopped + 1, 0.1) << "the same station goes on";
}

TEST_F(GUIManagerTest, EscapeActsAsTheHomeButton) {
    ui_.untilMenuShows();
    ui_.keyDown(pf::Key::Escape);
    ui_.advance(0.2);
    // In the menu the home button is hidden, so Escape sends nothing.
    EXPECT_TRUE(ui_.gameEvents.empty()) << "in the menu there is no home button";

    ui_.gui().menuEvent(GameEvent::NEW_GAME);
    ui_.keyDown(pf::Key::Escape);
    // During the home button's slide-in, Escape is ignored just as a click is.
    EXPECT_EQ(ui_.gameEvents, std::vector<std::string>{GameEvent::NEW_GAME}) << "still sliding in";
    ui_.untilInGame();
    ui_.keyDown(pf::Key::Escape);
    EXPECT_EQ(ui_.gameEvents.back(), GameEvent::MENU);
    EXPECT_TRUE(ui_.gui().get_inMenu());
}

TEST_F(GUIManagerTest, HidingTheGamePanelsLeavesTheMenuAlone) {
    ui_.untilMenuShows();
    // Hiding the game panels instantly does not touch the menu, which stays showing.
    ui_.gui().hideNonMenuItems(true);
    ui_.advance(0.1);
    EXPECT_TRUE(ui_.menu().get_isShowing());

    ui_.gui().hideMenu(true);
    ui_.advance(0.05);
    // About three frames at 0.05 s: an instant hide of the menu takes effect on the next frame.
    EXPECT_FALSE(ui_.gui().get_inMenu()) << "an instant switch takes one frame";
    ui_.gui().hideNonMenuItems(false);
    ui_.advance(0.1);
    EXPECT_TRUE(ui_.menu().get_isHidden());
    EXPECT_EQ(home().state, GUIBase::HIDETRANSITION);
}

TEST_F(GUIManagerTest, TheGamePanelsLieInDrawingOrderAndComeAndGoWithTheGame) {
    const std::vector<std::string> order = {"offscreenIndicators",
                                            "roomtype",
                                            "queuepreview",
                                            "taskpicker",
                                            "resourceview",
                                            "selectedview",
                                            "timeline",
                                            "menu",
                                            "tutorial",
                                            "missions",
                                            "ending",
                                            "home"};
    std::vector<std::string> children;
    for (const pf::DisplayObject* child : ui_.gui().children()) children.push_back(child->name());
    // The exact child order is pinned here, so moving any panel in the manager's list fails this
    // test.
    EXPECT_EQ(children, order);

    // The panels that come and go with the game; the menu, missions, ending, offscreenIndicators
    // and home are not among them.
    const std::vector<std::string> panels = {"roomtype",     "queuepreview", "taskpicker", "resourceview",
                                             "selectedview", "timeline",     "tutorial"};
    ui_.untilMenuShows();
    for (const std::string& panel : panels) EXPECT_TRUE(ui_.as<GUIBase>(panel).get_isHidden()) << panel;
    ui_.clickOn("menu/menu/new game");
    ui_.advance(1.5);
    ui_.clickOn("menu/pickGameType/normal");
    // 1.1 s after the game type is chosen, every game panel has finished showing.
    ui_.advance(1.1);
    for (const std::string& panel : panels) EXPECT_TRUE(ui_.as<GUIBase>(panel).get_isShowing()) << panel;
    EXPECT_TRUE(ui_.isVisibleOnScreen("roomtype"));
    EXPECT_TRUE(ui_.isVisibleOnScreen("taskpicker"));

    ui_.clickOn("home");
    ui_.advance(1.1);
    for (const std::string& panel : panels) EXPECT_TRUE(ui_.as<GUIBase>(panel).get_isHidden()) << panel;
    EXPECT_FALSE(ui_.isVisibleOnScreen("roomtype"));
}

TEST_F(GUIManagerTest, TheMessageBarsShowAndHideMoveTheSelectedRoomPanelsCancelButton) {
    ui_.startNewGame();
    SelectedBlockView& view = *ui_.gui().selectedview;
    MessageBar& bar = *ui_.gui().tutorial->bar;
    // The tutorial's welcome comes a second into the game.
    ASSERT_TRUE(ui_.until([&] { return bar.get_message() == "welcome."; }, 3));
    ui_.advance(0.6);
    // While the bar shows a message, the cancel button sits at CANCEL_AVOID_Y, and it returns to
    // CANCEL_Y once the bar has hidden.
    EXPECT_EQ(view._cancel->y(), SelectedBlockView::CANCEL_AVOID_Y);

    ui_.game().tutorial->setGUI(nullptr);  // the tutorial lets go of the bar
    bar.hide();
    ui_.advance(2.1);
    EXPECT_EQ(view._cancel->y(), SelectedBlockView::CANCEL_Y);
}

TEST_F(GUIManagerTest, APressOnTheSelectedRoomPanelItselfWorksTheFieldButOnItsButtonsNot) {
    ui_.startNewGame();
    Game& game = ui_.game();
    // The panel draws nothing of its own; give it an area to be pressed on.
    ui_.gui().selectedview->setClickBox(300, 300, 200, 100);
    // The press lands inside the area set just above, on no button, so it counts as a press on the
    // field and starts a camera pan.
    ui_.move(400, 350);
    ui_.press(400, 350);
    EXPECT_EQ(game.input->mode, InputMode::pan) << "a drag of the camera begins";
    ui_.release(400, 350);
    ui_.frame(2);

    // Placing a floor piece makes the selected panel show its rotate button; ASSERT because
    // clickPointOf needs that button to exist.
    ASSERT_TRUE(ui_.movePieceToBuildablePlace(CellType::floor));
    ui_.advance(0.2);
    const pf::Point rotate = ui_.clickPointOf("selectedview/rotate");
    ui_.move(rotate.x, rotate.y);
    ui_.press(rotate.x, rotate.y);
    // Mode _null after the press means the press on a button started no interaction with the
    // field.
    EXPECT_EQ(game.input->mode, InputMode::_null) << "a button is no part of the field";
    ui_.release(rotate.x, rotate.y);
}

}  // namespace
}  // namespace bh
