/*
 * Tests the game root on a headless platform, with no application shell around it. Each test
 * builds a Game over a fresh save store and drives it one frame at a time, the same way the main
 * sprite does: platform timers and tweens first, then Game::update. The tests check how init wires
 * the services, the fast-forward ramp, the standstill after a loss, and the once-a-second turns of
 * the resource and job totals. They also cover resets by mode and by save, menu choices, enemy
 * waves and redrawing only on change. start() must run before any helper that reads game_.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "core/GameEvent.h"
#include "core/Settings.h"
#include "gui/GUIManager.h"
#include "gui/MainMenu.h"
#include "gui/TimeDisplay.h"
#include "platform/JsonText.h"
#include "platform/KeyValueStore.h"
#include "platform/Stage.h"
#include "progression/GameCenter.h"
#include "progression/SaveManager.h"
#include "renderers/RenderManager.h"
#include "shell/Game.h"
#include "shell/Timestep.h"
#include "support/GameTestSupport.h"
#include "support/LogCapture.h"
#include "support/SoundLog.h"
#include "support/UpgradeFixture.h"
#include "tutorial/TutorialManager.h"
#include "world/actors/EnemyManager.h"
#include "world/actors/Minion.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/ResourceManager.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

// A function call, so this is a runtime const rather than constexpr.
constexpr double kNormal = Settings::DEFAULT_GAME_SPEED;
const double kTenTimes = Settings::getFastForwardSpeed();

class GameTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so headless_ already exists here. folder_ must stay
    // declared above headless_ because headless_ is built from folder_.path.
    GameTest() { SaveManager::init(headless_.platform()); }
    ~GameTest() override {
        // The destructor body runs before members are destroyed, so the explicit reset makes the
        // game go before SaveManager::reset. Without it, game_ would only be destroyed after the
        // reset.
        game_.reset();
        SaveManager::reset();
    }

    void start() {
        game_ = std::make_unique<Game>(headless_.platform(), 7);
        // Construction alone does no setup; init() logs the start, starts the services and runs
        // the first reset.
        game_->init();
    }
    // One frame as the main sprite runs it: timers and tweens, then the game's update.
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            headless_.stepFrame();
            game_->update();
        }
    }
    // The menu opens 0.75 s after the interface was made and takes a second to fade in; it takes
    // choices only once it is fully shown.
    void untilMenuShows() {
        // The guard caps the wait at 200 frames. A menu that never shows then fails the assertion
        // instead of hanging. The 0.75 s delay plus the 1 s fade is about 105 frames at 60 a
        // second.
        for (int guard = 0; !game_->gui->menu->get_isShowing() && guard < 200; ++guard) frame();
        ASSERT_TRUE(game_->gui->menu->get_isShowing());
    }
    // Resuming fades the menu out; the game runs once it is gone.
    void leaveMenu() {
        untilMenuShows();
        // The choice only starts the fade-out; inMenu stays true until it ends, hence the loop
        // below.
        game_->gui->menuEvent(GameEvent::RESUME_GAME);
        for (int guard = 0; game_->gui->get_inMenu() && guard < 200; ++guard) frame();
        ASSERT_FALSE(game_->gui->get_inMenu());
    }
    Station& station() { return *game_->build->station; }
    double speed() const { return game_->timestep->gameSpeed; }
    // Gives "" when no level has been read, so a comparison fails instead of calling back() on an
    // empty vector.
    std::string lastLevel() const { return statics_.levelsRead.empty() ? "" : statics_.levelsRead.back(); }

    test::CleanStatics statics_;
    test::TemporaryFolder folder_;
    test::LogCapture log_;
    pf::HeadlessPlatform headless_{test::headlessOptions(folder_.path)};
    std::unique_ptr<Game> game_;
};

TEST_F(GameTest, InitWiresTheServicesAndResumesOrStartsAGame) {
    start();
    const std::vector<std::string> expected = {"Initializing game...", "Initialization complete...", "Reset game...",
                                               "Reset completed..."};
    // onlyThese keeps just the lines matching the expected ones, in log order. This shows init
    // runs its own reset right after initialising.
    EXPECT_EQ(test::onlyThese(log_.messages, expected), expected);
    EXPECT_DOUBLE_EQ(speed(), kNormal);
    EXPECT_EQ(SoundManager::renderManager(), game_->render.get());
    EXPECT_TRUE(GameCenter::initialized) << "achievements are on by default: the service adapter started";
    EXPECT_FALSE(GameCenter::enabled()) << "without the service's library";
    // Exactly one start line from the adapter, however many other lines are logged.
    EXPECT_EQ(test::onlyThese(log_.messages, {"Running non-Steam version ("}).size(), 1u);
    EXPECT_EQ(SoundManager::currentTrack(), Music::normal);
    // With an empty save store the reset builds a new station from the normal mode's map.
    EXPECT_EQ(lastLevel(), "assets/images/map.png") << "no saved game: a new normal station";
    ASSERT_NE(station().core, nullptr);
    EXPECT_FALSE(game_->mouseEnabled());
    EXPECT_FALSE(game_->mouseChildren());
    EXPECT_EQ(game_->render->rotation, 45) << "the camera was centred";
}

TEST_F(GameTest, TheSceneFadesInASecondAfterInit) {
    start();
    // After 60 frames (one second) the fade has not begun. After 121 frames in total it has ended,
    // so the fade runs within the second second.
    frame(60);
    EXPECT_EQ(game_->render->gridLayer.alpha(), 0);
    frame(61);
    EXPECT_EQ(game_->render->gridLayer.alpha(), 1);
    EXPECT_EQ(game_->render->itemLayer.alpha(), 1);
}

TEST_F(GameTest, FastForwardRampsUpPerFrameAndDecaysAfterRelease) {
    start();
    game_->fastforward = true;
    int firstAtCeiling = 0;
    for (int n = 1; n <= 60; ++n) {
        frame();
        // Records only the first frame that reaches the ceiling; the EXPECT_LE below checks the
        // ramp never overshoots it.
        if (firstAtCeiling == 0 && speed() == kTenTimes) firstAtCeiling = n;
        EXPECT_LE(speed(), kTenTimes);
    }
    // Forty-eight frames from normal speed to the ceiling while the flag is held.
    EXPECT_EQ(firstAtCeiling, 48);

    // Clearing the flag makes the speed decay back; it reaches normal on the 22nd frame and never
    // drops below it.
    game_->fastforward = false;
    int firstAtNormal = 0;
    for (int n = 1; n <= 30; ++n) {
        frame();
        if (firstAtNormal == 0 && speed() == kNormal) firstAtNormal = n;
        EXPECT_GE(speed(), kNormal);
    }
    EXPECT_EQ(firstAtNormal, 22);
}

TEST_F(GameTest, AfterTheLossTheGameStandsStillButTheCameraAndTheTutorialGoOn) {
    start();
    leaveMenu();
    game_->build->showRoom(CellType::floor);
    ASSERT_NE(game_->build->room, nullptr);
    // The start crew arrives, then dies: the station is lost at the next count.
    int guard = 0;
    while (station().minions.size() < 2 && guard++ < 400) frame();
    ASSERT_EQ(station().minions.size(), 2u);
    for (Minion* minion : station().minions) minion->takeDamage(1);
    while (station().alive() && guard++ < 400) frame();
    ASSERT_FALSE(station().alive());
    // The waves are switched on before the frame that notices the loss, so the test can show below
    // that their countdown no longer moves.
    game_->enemies->state->enabled = true;
    const double countdown = game_->enemies->get_cooldown();
    frame();
    // Speed 0 is how the lost state stops world time.
    EXPECT_EQ(speed(), 0);
    EXPECT_EQ(game_->build->room, nullptr) << "the piece being placed is dropped";

    game_->fastforward = true;
    const double coreAge = station().core->age;
    const double rotation = game_->render->rotation;
    const double tutorialTime = game_->tutorial->time;
    // Sixty frames with fast forward set, to show that only real-time parts advance.
    frame(60);
    EXPECT_EQ(speed(), 0) << "fast forward does not wake a lost game";
    EXPECT_EQ(station().core->age, coreAge);
    // 60 frames at 0.1 degree a frame makes 6 degrees, so the camera ignores the game speed.
    EXPECT_NEAR(game_->render->rotation - rotation, 6, 0.1) << "0.1 degree per frame";
    // About one second over 60 frames: the tutorial clock follows real time, not game time.
    EXPECT_NEAR(game_->tutorial->time - tutorialTime, 1, 0.02) << "real seconds still count";
    EXPECT_EQ(game_->enemies->get_cooldown(), countdown) << "the wave countdown stands still";

    // A reset clears both the zero speed and the fast-forward flag, and builds a live station.
    game_->reset(false, 0);
    EXPECT_DOUBLE_EQ(speed(), kNormal);
    EXPECT_FALSE(game_->fastforward);
    EXPECT_TRUE(station().alive());
}

TEST_F(GameTest, ResourceAndJobTotalsTakeTurnsOnceASecondWhileTheGameRuns) {
    start();
    std::vector<int> resourceRefreshes;
    int frameNumber = 0;
    // The lambda captures frameNumber by reference, so each refresh records the loop index at the
    // moment it fires.
    game_->resources->addEventListener(ResourceManager::CHANGE,
                                       [&](pf::Event&) { resourceRefreshes.push_back(frameNumber); });

    // The menu opens automatically and pauses the game, so these 200 frames must not refresh
    // anything.
    for (; frameNumber < 200; ++frameNumber) frame();
    EXPECT_TRUE(resourceRefreshes.empty()) << "nothing is refreshed while the menu is up";
    EXPECT_EQ(game_->world->delay, 0);

    leaveMenu();
    frameNumber = 0;
    for (; frameNumber < 250; ++frameNumber) frame();
    // Jobs first (delaytoggle starts false), then resources, about every 60 frames.
    ASSERT_EQ(resourceRefreshes.size(), 2u);
    EXPECT_NEAR(resourceRefreshes[0], 122, 4);
    EXPECT_NEAR(resourceRefreshes[1] - resourceRefreshes[0], 122, 4);
    EXPECT_FALSE(game_->world->delaytoggle);
}

TEST_F(GameTest, AResetRestartsTheCountButKeepsWhichTotalComesNext) {
    start();
    leaveMenu();
    std::vector<int> resourceRefreshes;
    int frameNumber = 0;
    game_->resources->addEventListener(ResourceManager::CHANGE,
                                       [&](pf::Event&) { resourceRefreshes.push_back(frameNumber); });
    // At 90 frames only the first turn (jobs, at about frame 61) has passed, and it flipped the
    // toggle to true.
    for (; frameNumber < 90; ++frameNumber) frame();
    ASSERT_TRUE(game_->world->delaytoggle) << "the job totals came first";
    ASSERT_TRUE(resourceRefreshes.empty());

    game_->reset(false, 0);
    // The reset fires one CHANGE while it sets up the new station. frameNumber is still 90 from
    // the loop above.
    EXPECT_EQ(resourceRefreshes, std::vector<int>{90}) << "counted as the new station was set up";
    EXPECT_EQ(game_->world->delay, 0);
    // The reset zeroes the delay but keeps the toggle, so the next turn, about 60 frames later, is
    // the resources.
    EXPECT_TRUE(game_->world->delaytoggle);
    resourceRefreshes.clear();
    frameNumber = 0;
    for (; frameNumber < 70; ++frameNumber) frame();
    ASSERT_EQ(resourceRefreshes.size(), 1u);
    EXPECT_NEAR(resourceRefreshes[0], 60, 3) << "a second after the reset, the resources";
}

TEST_F(GameTest, ResetLogsItsStepsAndReplacesAWrongModeWithNormal) {
    start();
    log_.messages.clear();
    // Mode 3 is out of range: the reset logs it and falls back to normal mode 0 and the normal
    // map.
    game_->reset(false, 3);
    EXPECT_EQ(log_.messages.front(), "Reset game...");
    EXPECT_EQ(test::onlyThese(log_.messages, {"Reset", "Game mode"}),
              (std::vector<std::string>{"Reset game...", "Game mode was wrong: 3", "Reset completed..."}));
    EXPECT_EQ(Settings::GAME_MODE, 0);
    EXPECT_EQ(lastLevel(), "assets/images/map.png");
}

// Each case resets the same game in turn, so a case also checks that the previous station is
// replaced.
TEST_F(GameTest, ANewStationUsesTheLevelOfItsMode) {
    start();
    const struct {
        bool resume;
        int mode;
        const char* level;
    } cases[] = {
        {false, 0, "assets/images/map.png"},     {false, 1, "assets/images/map_plus.png"},
        {false, 2, "assets/images/map_zen.png"}, {true, 2, "assets/images/map_zen.png"},  // no saved game to resume
        {false, -1, "assets/images/map.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " mode " + std::to_string(c.mode));
        game_->reset(c.resume, c.mode);
        EXPECT_EQ(lastLevel(), c.level);
        EXPECT_EQ(Settings::GAME_MODE, c.mode < 0 ? 0 : c.mode);
        ASSERT_NE(station().core, nullptr);
    }
}

TEST_F(GameTest, AFailedLoadLeavesTheModeOfTheCallNotTheSavedOne) {
    pf::KeyValueStore& store = SaveManager::data();
    // The store holds only a version and a mode, so the reset tries to load and the load fails.
    store.set("version", "11");
    store.set("game_mode", "1");
    start();
    log_.messages.clear();
    game_->reset(true, 2);
    EXPECT_EQ(test::onlyThese(log_.messages, {"Loading..."}).size(), 1u) << "the saved game was tried";
    // The mode passed to reset (2) wins over the stored 1, and the zen map is read.
    EXPECT_EQ(Settings::GAME_MODE, 2);
    EXPECT_EQ(lastLevel(), "assets/images/map_zen.png");
}

TEST_F(GameTest, AResetUndoesWhatUpgradesChanged) {
    start();
    // runtimeSettings takes a comparable snapshot of the settings that upgrades can change.
    const auto started = test::runtimeSettings();
    test::unlockEveryUpgrade(station());
    ASSERT_NE(test::runtimeSettings(), started);
    game_->reset(false, 0);
    EXPECT_EQ(test::runtimeSettings(), started);
}

TEST_F(GameTest, GameModeOfEventMapsWholeTypeStrings) {
    // Only exact type strings map to a mode. Anything else, including RESUME_GAME and longer or
    // truncated strings, gives 0.
    EXPECT_EQ(Game::gameModeOfEvent(GameEvent::NEW_GAME), 0);
    EXPECT_EQ(Game::gameModeOfEvent(GameEvent::NEW_GAME_PLUS), 1);
    EXPECT_EQ(Game::gameModeOfEvent(GameEvent::NEW_GAME_ZEN), 2);
    EXPECT_EQ(Game::gameModeOfEvent(GameEvent::RESUME_GAME), 0);
    EXPECT_EQ(Game::gameModeOfEvent("gameevent_new_game_zen_extra"), 0);
    EXPECT_EQ(Game::gameModeOfEvent("gameevent_new_game_z"), 0);
}

TEST_F(GameTest, ANewGameChoiceBuildsAStationOfThatModeAndHidesTheMenu) {
    start();
    untilMenuShows();
    headless_.audio().clearCalls();  // the logo's sound as the menu opened
    // The new station is built at once, before the fade-out, which is why the mode and level are
    // checked right away.
    game_->gui->menuEvent(GameEvent::NEW_GAME_ZEN);
    EXPECT_EQ(Settings::GAME_MODE, 2);
    EXPECT_EQ(lastLevel(), "assets/images/map_zen.png");
    EXPECT_TRUE(game_->gui->get_inMenu()) << "until the menu has faded out";
    // Sixty-one frames cover the one-second fade-out.
    frame(61);
    EXPECT_FALSE(game_->gui->get_inMenu());
    EXPECT_TRUE(test::playedSounds(headless_.audio(), false).empty()) << "no sound";
}

TEST_F(GameTest, ResumingKeepsTheStationAsItWas) {
    start();
    leaveMenu();
    frame(30);
    // The station's address is kept, to show that resuming does not rebuild it.
    const Station* before = &station();
    const double coreAge = station().core->age;
    game_->gui->showMenu();
    untilMenuShows();
    game_->gui->menuEvent(GameEvent::RESUME_GAME);
    EXPECT_EQ(&station(), before);
    EXPECT_EQ(station().core->age, coreAge);
    EXPECT_EQ(test::onlyThese(log_.messages, {"Reset game..."}).size(), 1u) << "only the reset of init";
    // leaveMenu's resume and the one above each play one select sound; the logo sound came when
    // the menu first opened.
    EXPECT_EQ(test::playedSounds(headless_.audio(), false),
              (std::vector<std::string>{"logo_sound", "menu_select", "menu_select"}))
        << "the logo's sound as the menu first opened, then each resume";
}

TEST_F(GameTest, TheMenuEventOpensTheMenuOnlyWhenItIsHidden) {
    start();
    leaveMenu();
    headless_.audio().clearCalls();
    int opened = 0;
    game_->gui->addEventListener(GameEvent::MENU, [&](pf::Event&) { ++opened; });
    game_->gui->handleClickMenu(nullptr);
    // The first press opens the menu and hides the home button, so the second press finds none and
    // sends no event.
    game_->gui->handleClickMenu(nullptr);
    EXPECT_EQ(opened, 1) << "the second press finds no home button";
    EXPECT_TRUE(game_->gui->get_inMenu());
    // Sending MENU straight to the game while the menu is already up plays no second sound.
    GameEvent again(GameEvent::MENU);
    game_->handleHome(again);
    EXPECT_EQ(test::playedSounds(headless_.audio(), false), std::vector<std::string>{"menu_select"})
        << "the menu opened once, with one sound";
}

// The waves run after the station while the game runs; the menu pauses them (and silences their
// ambience); the time display shows the last completed wave; a save keeps their record under its
// own key; a new game starts them afresh.
TEST_F(GameTest, TheEnemyWavesRunWithTheGameAndStartAfreshWithANewGame) {
    start();
    // A new game has wave -1 and a 150-second countdown.
    EnemyManager& waves = *game_->enemies;
    EXPECT_EQ(waves.get_wave(), -1);
    EXPECT_EQ(waves.get_cooldown(), 150);
    waves.state->enabled = true;
    // The waves are turned on and set to wave 2 while the menu is still up.
    waves.state->wave = 2;
    frame(30);
    EXPECT_EQ(waves.get_cooldown(), 150) << "paused in the menu";
    EXPECT_EQ(game_->gui->menu->time->wave, 2);
    leaveMenu();
    frame(60);
    // Sixty frames of normal play take one second off the countdown: 150 becomes 149.
    EXPECT_NEAR(waves.get_cooldown(), 149, 0.05);

    SaveManager::save();
    // The save stores the waves' record as JSON text under "enemies". Parsing it keeps key order,
    // so it can be compared directly with serialize().
    const auto saved = pf::JsonText::parseOrdered(SaveManager::data().get("enemies").get<std::string>());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, waves.serialize());

    // A new game of another mode also rebuilds the waves from scratch.
    game_->reset(false, 1);
    EXPECT_EQ(waves.get_wave(), -1);
    EXPECT_FALSE(waves.get_enabled());
    EXPECT_EQ(waves.get_cooldown(), 150);
}

TEST_F(GameTest, AMoveOnlyAsksForARedraw) {
    start();
    frame();
    ASSERT_TRUE(station().validLogical);
    ASSERT_TRUE(station().validVisual);
    pf::Event move("inputevent_move");
    // A move only clears the visual flag; the logical state stays valid.
    game_->handleMove(move);
    EXPECT_FALSE(station().validVisual);
    EXPECT_TRUE(station().validLogical);
    frame();
    EXPECT_TRUE(station().validVisual) << "the next frame redraws and validates";
}

TEST_F(GameTest, TheStationLayerIsRedrawnOnlyWhenTheStationChanges) {
    start();
    leaveMenu();
    int guard = 0;
    while (!station().core->constructed() && guard++ < 200) frame();
    // Every core cell is set to a finished spawn before the baseline redraw count is read.
    for (Cell* cell : station().core->cellsOrdered()) cell->spawnProgress = 1;
    frame(2);
    const std::uint64_t settled = game_->render->stationRenders();
    frame(60);
    EXPECT_EQ(game_->render->stationRenders(), settled) << "idle frames redraw nothing";

    game_->build->showRoom(CellType::floor);
    frame();
    // Offering a piece costs exactly one station redraw on the next frame.
    EXPECT_EQ(game_->render->stationRenders(), settled + 1);
    pf::Event move("inputevent_move");
    for (int step = 1; step <= 3; ++step) {
        // Each step moves the piece by one more cell and reports the move, which costs one redraw.
        game_->build->moveRoom(step, 2);
        game_->handleMove(move);
        frame();
        EXPECT_EQ(game_->render->stationRenders(), settled + 1 + step) << "one redraw per cell the piece moves";
    }
    frame(10);
    // Ten idle frames after the moves add nothing: settled plus 1 for showing the piece plus 3
    // moves.
    EXPECT_EQ(game_->render->stationRenders(), settled + 4);
}

}  // namespace
}  // namespace bh
