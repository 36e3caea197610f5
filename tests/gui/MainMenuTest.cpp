// The main menu's choices, made with the pointer in the running program.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "core/Settings.h"
#include "gui/GUIManager.h"
#include "gui/MainMenu.h"
#include "progression/MissionManager.h"
#include "shell/Game.h"
#include "support/InterfaceHarness.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

using test::InterfaceHarness;

// The sounds without the hover sounds, which any pointer path adds.
std::vector<Sfx> choiceSounds(const std::vector<Sfx>& sounds) {
    std::vector<Sfx> kept;
    // logo_sound is dropped too, so the list keeps only the select and error sounds of the clicks
    // themselves.
    std::copy_if(sounds.begin(), sounds.end(), std::back_inserter(kept),
                 [](Sfx s) { return s != Sfx::menu_hover && s != Sfx::logo_sound; });
    return kept;
}

// Table-driven. Each case starts a fresh program, sets the crew and the completed mission levels,
// clears the sounds, then clicks the listed buttons; it checks the game events, the remaining
// sounds and any extra check.
TEST(MainMenuFlow, ChoicesSendTheirEventsWithTheirSounds) {
    using Sfx::menu_error;
    using Sfx::menu_select;
    struct Case {
        const char* name;
        int crew;            // minions on the station
        int completedLevel;  // of the missions
        std::vector<std::string> clicks;
        std::vector<std::string> events;
        std::vector<Sfx> sounds;
        std::function<void(InterfaceHarness&)> check;
    };
    // Used after a close: both bars hidden, the missions sub-panel back and the menu at full
    // alpha.
    const auto barsClosed = [](InterfaceHarness& ui) {
        EXPECT_TRUE(ui.menu().pickGameType->get_isHidden());
        EXPECT_TRUE(ui.menu().newGameConfirm->get_isHidden());
        EXPECT_FALSE(ui.menu()._missions->get_isHidden()) << "the default sub-panel is back";
        EXPECT_EQ(ui.menu().menu->alpha(), 1);
    };
    // Choosing a mode with a crew on board plays menu_error as the confirmation bar opens; yes and
    // cancel each add a select.
    const Case cases[] = {
        {"a fresh station cannot be resumed",
         0,
         -1,
         {"menu/resume game"},
         {},
         {},
         [](InterfaceHarness& ui) {
             // The disabled resume button is shown by its label at 0.6 alpha.
             EXPECT_FALSE(ui.menu().get_resumegame()->get_enabled());
             EXPECT_DOUBLE_EQ(ui.menu().get_resumegame()->textfield->alpha(), 0.6);
         }},
        {"without a crew a mode starts at once",
         0,
         -1,
         {"menu/new game", "pickGameType/normal"},
         {GameEvent::NEW_GAME},
         {menu_select, menu_select},
         [](InterfaceHarness& ui) { EXPECT_FALSE(ui.gui().get_inMenu()); }},
        {"a crew asks first; yes starts the mode picked",
         3,
         0,
         {"menu/new game", "pickGameType/zen", "newGameConfirm/yes"},
         {GameEvent::NEW_GAME_ZEN},
         {menu_select, menu_error, menu_select, menu_select},
         [](InterfaceHarness&) { EXPECT_EQ(Settings::GAME_MODE, 2); }},
        {"cancel closes both bars",
         3,
         -1,
         {"menu/new game", "pickGameType/normal", "newGameConfirm/cancel"},
         {},
         {menu_select, menu_error, menu_select},
         barsClosed},
        {"the caption of the question does nothing",
         3,
         -1,
         {"menu/new game", "pickGameType/normal", "newGameConfirm/overwrite previous game?"},
         {},
         {menu_select, menu_error},
         nullptr},
        {"plus and zen stay locked before the first mission level",
         0,
         -1,
         {"menu/new game", "pickGameType/plus", "pickGameType/zen"},
         {},
         {menu_select},
         [](InterfaceHarness& ui) { EXPECT_DOUBLE_EQ(ui.menu().pickGameType->getIndex(1)->textfield->alpha(), 0.6); }},
        {"the first mission level unlocks plus",
         0,
         0,
         {"menu/new game", "pickGameType/plus"},
         {GameEvent::NEW_GAME_PLUS},
         {menu_select, menu_select},
         [](InterfaceHarness&) { EXPECT_EQ(Settings::GAME_MODE, 1); }},
        {"new game twice closes the mode bar",
         0,
         -1,
         {"menu/new game", "menu/new game"},
         {},
         {menu_select, menu_select},
         barsClosed},
        {"options twice: the second is silent",
         0,
         -1,
         {"menu/options", "menu/options"},
         {},
         {menu_select},
         [](InterfaceHarness& ui) { EXPECT_TRUE(ui.menu()._options->get_isShowing()); }},
        {"credits close the mode bar and keep the buttons dimmed",
         0,
         -1,
         {"menu/new game", "menu/credits"},
         {},
         {menu_select, menu_select},
         [](InterfaceHarness& ui) {
             EXPECT_TRUE(ui.menu().pickGameType->get_isHidden());
             EXPECT_DOUBLE_EQ(ui.menu().menu->alpha(), 0.7);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness per case keeps the crew, the mission flags and the game mode of one case
        // from leaking into the next.
        InterfaceHarness ui;
        ui.untilMenuShows();
        ui.addCrew(c.crew);
        // The missions themselves, done in earlier games up to the level.
        for (const auto& mission : ui.game().missions->missions) {
            // Marks every mission at or below the case's level as done in an earlier game.
            if (mission->level <= c.completedLevel) mission->completedPreviously = true;
        }
        ui.sounds.clear();
        for (const std::string& path : c.clicks) {
            // The prefix makes the case paths relative to the menu; the other tests pass full
            // paths starting with menu/menu/.
            ui.clickOn("menu/" + path);
            // 1.6 s lets each bar finish its slide before the next click, so no click lands
            // mid-transition.
            ui.advance(1.6);  // past every slide-in
        }
        EXPECT_EQ(ui.gameEvents, c.events);
        EXPECT_EQ(choiceSounds(ui.sounds), c.sounds);
        if (c.check) c.check(ui);
    }
}

// Only the menu's own bars react while it fades in, and its fade-out ignores a second pick.
// Counting "Reset game..." shows no extra game was started: once at launch and once for the one
// new game.
TEST(MainMenuFlow, ChoicesDuringTheMenusFadeAreIgnored) {
    InterfaceHarness ui;
    ui.until([&] { return ui.menu().state == GUIBase::SHOWTRANSITION; });
    ui.advance(0.2);
    ui.clickOn("menu/menu/new game");  // the menu's own bars work while it fades in
    ui.advance(0.3);
    ASSERT_TRUE(ui.menu().get_inTransition());
    ui.clickOn("menu/pickGameType/normal");
    EXPECT_TRUE(ui.gameEvents.empty());
    EXPECT_EQ(std::count(ui.log.messages.begin(), ui.log.messages.end(), "Reset game..."), 1) << "the start's only";

    ui.untilMenuShows();
    ui.clickOn("menu/pickGameType/normal");
    ui.clickOn("menu/pickGameType/normal");  // the menu is fading out
    ui.advance(2);
    EXPECT_EQ(ui.gameEvents, std::vector<std::string>{GameEvent::NEW_GAME}) << "one new game, not two";
    EXPECT_EQ(std::count(ui.log.messages.begin(), ui.log.messages.end(), "Reset game..."), 2)
        << "the start's and the new game's";
}

// Over an enabled button the cursor is a hand, over a disabled one an arrow. A press and release
// both delivered before one frame still count as a click, as does a press held 0.5 s; a press
// dragged 200 down before its release opens nothing.
TEST(MainMenuFlow, ButtonsShowTheHandAndTakeAClickWhateverFramesItSpans) {
    InterfaceHarness ui;
    ui.untilMenuShows();
    const pf::Point newGame = ui.clickPointOf("menu/menu/new game");
    const pf::Point resume = ui.clickPointOf("menu/menu/resume game");
    ui.move(newGame.x, newGame.y);
    EXPECT_EQ(ui.cursor(), pf::Cursor::Hand);
    ui.move(resume.x, resume.y);
    EXPECT_EQ(ui.cursor(), pf::Cursor::Arrow) << "a disabled button is no button";
    ui.move(newGame.x, newGame.y - 100);
    EXPECT_EQ(ui.cursor(), pf::Cursor::Arrow);

    // Press and release delivered together, before one frame.
    pf::HeadlessWindow& window = ui.headless().window();
    window.mouseDown(newGame.x, newGame.y);
    window.mouseUp(newGame.x, newGame.y);
    ui.frame();
    EXPECT_EQ(ui.menu().pickGameType->state, GUIBase::SHOWTRANSITION);
    // And a slow one, over many frames.
    ui.advance(1.6);
    ui.press(newGame.x, newGame.y);
    ui.advance(0.5);
    ui.release(newGame.x, newGame.y);
    EXPECT_EQ(ui.menu().pickGameType->state, GUIBase::HIDETRANSITION) << "the second click closed the bar";

    // A press taken off the button before its release is no click.
    ui.advance(1);
    ui.drag(newGame, {newGame.x, newGame.y + 200});
    ui.advance(0.1);
    EXPECT_TRUE(ui.menu().pickGameType->get_isHidden());
}

// Quitting asks the program to end with exit code 0 and writes no save.
TEST(MainMenuFlow, QuitEndsTheProgramWithoutSaving) {
    InterfaceHarness ui;
    ui.untilMenuShows();
    ui.clickOn("menu/menu/quit");
    EXPECT_TRUE(ui.quitRequested());
    EXPECT_EQ(ui.exitCode(), 0);
    EXPECT_EQ(ui.progress.saves, 0);
}

// The fade bar is built from 40-wide strips that cover the width: 33 × 40 = 1320 for 1280 and 34 ×
// 40 = 1360 for 1281, both wider than the stage. The build line is the same at both widths.
TEST(MainMenuFlow, TheDitherStripCoversTheStageAndTheBuildLineNamesTheBuild) {
    for (const int width : {1280, 1281}) {
        InterfaceHarness ui(InterfaceHarness::Options{.width = width, .height = 800});
        ui.untilMenuShows();
        const int strips = width == 1280 ? 33 : 34;
        EXPECT_EQ(ui.boundsOf("menu/fadebar").width, strips * 40) << width;
        EXPECT_EQ(ui.menu().buildInfo->get_text(), "steam edition - 0.1.0  ");
    }
}

}  // namespace
}  // namespace bh
