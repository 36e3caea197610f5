// The interface manager in the running program: its start, and the switch between the menu and the
// game through the home button, Escape and the menu's choices.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "grid/BuildManager.h"
#include "grid/Core.h"
#include "grid/Station.h"
#include "gui/GUIManager.h"
#include "gui/MainMenu.h"
#include "platform/InputEvents.h"
#include "shell/Game.h"
#include "support/InterfaceHarness.h"

namespace bh {
namespace {

using test::InterfaceHarness;

class GUIManagerTest : public ::testing::Test {
protected:
    GUIBase& home() { return ui.as<GUIBase>("home"); }
    double coreAge() { return ui.game().build->station->core->age; }

    InterfaceHarness ui;
    const double created = ui.seconds();  // the harness stops as the interface is made
};

TEST_F(GUIManagerTest, TheMenuOpensThreeQuartersOfASecondAfterTheInterfaceIsMade) {
    ui.advance(0.7);
    EXPECT_TRUE(ui.gui().get_inMenu());
    EXPECT_TRUE(ui.menu().get_isHidden());
    EXPECT_FALSE(ui.isVisibleOnScreen("menu"));
    EXPECT_TRUE(home().get_isHidden());
    ui.gui().menuEvent(GameEvent::NEW_GAME);
    EXPECT_TRUE(ui.gameEvents.empty()) << "no menu to choose from yet";

    ui.advance(0.1);
    EXPECT_EQ(ui.menu().state, GUIBase::SHOWTRANSITION);
    EXPECT_TRUE(ui.isVisibleOnScreen("menu"));
    EXPECT_TRUE(ui.gui().get_inMenu());
    EXPECT_EQ(ui.progress.saves, 0) << "the first opening saves nothing";
    EXPECT_EQ(ui.sounds, std::vector<Sfx>{Sfx::logo_sound});
    ui.gui().menuEvent(GameEvent::NEW_GAME);
    EXPECT_TRUE(ui.gameEvents.empty()) << "the menu is still fading in";

    ui.untilMenuShows();
    EXPECT_NEAR(ui.seconds() - created, 1.75, 0.05);
    EXPECT_TRUE(ui.isVisibleOnScreen("menu/menu/new game"));
    EXPECT_TRUE(ui.isVisibleOnScreen("menu/logo"));
}

TEST_F(GUIManagerTest, TheGameRunsOnlyOnceTheMenuHasFadedOutAndStandsStillBehindIt) {
    ui.untilMenuShows();
    ui.clickOn("menu/menu/new game");
    ui.advance(1.5);
    ui.clickOn("menu/pickGameType/normal");
    EXPECT_EQ(ui.gameEvents, std::vector<std::string>{GameEvent::NEW_GAME});
    EXPECT_EQ(home().state, GUIBase::SHOWTRANSITION) << "the home button slides in";

    ui.advance(0.8);
    EXPECT_TRUE(ui.gui().get_inMenu()) << "the menu is still fading out";
    EXPECT_EQ(coreAge(), 0) << "and the new station has not started";
    ui.clickOn("home");
    EXPECT_EQ(ui.gameEvents.size(), 1u) << "the home button is still sliding in";

    ui.advance(0.3);
    EXPECT_FALSE(ui.gui().get_inMenu());
    EXPECT_TRUE(home().get_isShowing());
    EXPECT_FALSE(ui.isVisibleOnScreen("menu"));
    ui.advance(1);
    const double running = coreAge();
    EXPECT_GT(running, 0.9);

    ui.clickOn("home");
    EXPECT_EQ(ui.gameEvents.back(), GameEvent::MENU);
    EXPECT_TRUE(ui.gui().get_inMenu()) << "at once: the game stops behind the opening menu";
    EXPECT_EQ(ui.progress.saves, 1) << "the way back to the menu saves";
    const double stopped = coreAge();
    ui.advance(2);
    EXPECT_EQ(coreAge(), stopped);
    EXPECT_TRUE(ui.menu().get_isShowing());
    EXPECT_TRUE(home().get_isHidden());
    EXPECT_TRUE(ui.menu().get_resumegame()->get_enabled()) << "the station has run: it can be resumed";

    ui.clickOn("menu/menu/resume game");
    EXPECT_EQ(ui.gameEvents.back(), GameEvent::RESUME_GAME);
    ui.untilInGame();
    ui.advance(1);
    EXPECT_NEAR(coreAge(), stopped + 1, 0.1) << "the same station goes on";
}

TEST_F(GUIManagerTest, EscapeActsAsTheHomeButton) {
    ui.untilMenuShows();
    ui.keyDown(pf::Key::Escape);
    ui.advance(0.2);
    EXPECT_TRUE(ui.gameEvents.empty()) << "in the menu there is no home button";

    ui.gui().menuEvent(GameEvent::NEW_GAME);
    ui.keyDown(pf::Key::Escape);
    EXPECT_EQ(ui.gameEvents, std::vector<std::string>{GameEvent::NEW_GAME}) << "still sliding in";
    ui.untilInGame();
    ui.keyDown(pf::Key::Escape);
    EXPECT_EQ(ui.gameEvents.back(), GameEvent::MENU);
    EXPECT_TRUE(ui.gui().get_inMenu());
}

TEST_F(GUIManagerTest, HidingTheGamePanelsLeavesTheMenuAlone) {
    ui.untilMenuShows();
    ui.gui().hideNonMenuItems(true);
    ui.advance(0.1);
    EXPECT_TRUE(ui.menu().get_isShowing());

    ui.gui().hideMenu(true);
    ui.advance(0.05);
    EXPECT_FALSE(ui.gui().get_inMenu()) << "an instant switch takes one frame";
    ui.gui().hideNonMenuItems(false);
    ui.advance(0.1);
    EXPECT_TRUE(ui.menu().get_isHidden());
    EXPECT_EQ(home().state, GUIBase::HIDETRANSITION);
}

}  // namespace
}  // namespace bh
