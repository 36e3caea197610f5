/*
 * Tests the application's start-up in two parts. The first is the pure screen scaling rule, with
 * its thresholds, clamping and rounding, and the compiler-date conversion. The second is the main
 * sprite on a headless platform: MainTest builds ApplicationMain with windowed options and steps
 * frames. The game is created at the first resize after 46 frames, the scene shows after the
 * forced resize 13 frames later, and the menu opens at 92 frames. The tests check the log order,
 * settings derived from the stage, the fading cover, retries while the stage is not ready, a
 * single game, full screen, keys and error handling. They also check starts that must end with an
 * error box, exit code 1 and no saved data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "core/Settings.h"
#include "gui/GUIManager.h"
#include "platform/Event.h"
#include "platform/KeyValueStore.h"
#include "platform/KeyboardEvent.h"
#include "platform/Platform.h"
#include "platform/Stage.h"
#include "progression/SaveManager.h"
#include "shell/ApplicationMain.h"
#include "shell/Game.h"
#include "shell/Main.h"
#include "shell/Timestep.h"
#include "support/GameTestSupport.h"
#include "support/LogCapture.h"

namespace bh {
namespace {

// --- The screen scaling rule ---

struct ScaleCase {
    // Label for SCOPED_TRACE, then the window size, screen dpi, forced scale (0 or less means
    // automatic), and the expected scaling and stage size.
    const char* what;
    int width;
    int height;
    double dpi;
    double forced;
    double scaling;
    int stageW;
    int stageH;
};

TEST(ScreenScaleTest, FollowsTheScalingRule) {
    // The cases bear out this rule. A positive forced scale wins and is held between 0.25 and 8.
    // Otherwise the scale is 2 when the dpi is above 180 and half the window exceeds 730 by 380.
    // It is 0.5 for a window 300 high, and 1 otherwise. The stage is the window divided by the
    // scaling, rounded to the nearest whole pixel: 1282 / 1.5 = 854.67 gives 855.
    const ScaleCase cases[] = {
        {"a 1280x720 window on a 96 dpi screen", 1280, 720, 96, 0, 1, 1280, 720},
        {"a 2560x1440 window at 200 dpi doubles", 2560, 1440, 200, 0, 2, 1280, 720},
        {"the same window at 150 dpi does not", 2560, 1440, 150, 0, 1, 2560, 1440},
        {"180 dpi is not above 180", 2560, 1440, 180, 0, 1, 2560, 1440},
        {"half the width must exceed 730", 1460, 1440, 200, 0, 1, 1460, 1440},
        {"half the height must exceed 380", 2560, 760, 200, 0, 1, 2560, 760},
        {"just above both thresholds", 1462, 762, 181, 0, 2, 731, 381},
        {"a window 300 high halves", 800, 300, 96, 0, 0.5, 1600, 600},
        {"360 high is still full size", 800, 360, 96, 0, 1, 800, 360},
        {"forced 1.5 on 1920x1080", 1920, 1080, 96, 1.5, 1.5, 1280, 720},
        {"forced 1.5 rounds 1281 / 1.5 = 854 down", 1281, 1080, 96, 1.5, 1.5, 854, 720},
        {"forced 1.5 rounds 1283 / 1.5 = 855.33 down", 1283, 1080, 96, 1.5, 1.5, 855, 720},
        {"forced 1.5 rounds 1282 / 1.5 = 854.67 up", 1282, 1080, 96, 1.5, 1.5, 855, 720},
        {"forcing wins over the screen", 2560, 1440, 200, 0.5, 0.5, 5120, 2880},
        {"a negative force is automatic", 1280, 720, 96, -1, 1, 1280, 720},
        {"a force that is no number is automatic", 1280, 720, 96, std::nan(""), 1, 1280, 720},
        // Forced scales written past the settings' checks are held to the usable range.
        {"a tiny force is held at the smallest scale", 1280, 720, 96, 5e-7, 0.25, 5120, 2880},
        {"a force of 0.0001 too", 1280, 720, 96, 0.0001, 0.25, 5120, 2880},
        {"a huge force is held at the largest scale", 1280, 720, 96, 1e308, 8, 160, 90},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Main::Scale scale = Main::screenScale(c.width, c.height, c.dpi, c.forced);
        // Exact equality is intended: every expected scaling is exactly representable.
        EXPECT_EQ(scale.scaling, c.scaling);
        EXPECT_EQ(scale.stageW, c.stageW);
        EXPECT_EQ(scale.stageH, c.stageH);
    }
}

TEST(ScreenScaleTest, EveryWindowSizeGivesAStageInsideInt) {
    const int biggest = std::numeric_limits<int>::max();
    // Four times int's maximum would overflow, so the stage is held at that maximum.
    const Main::Scale scale = Main::screenScale(biggest, biggest, 96, 0.25);
    EXPECT_EQ(scale.stageW, biggest);
    EXPECT_EQ(scale.stageH, biggest);
}

TEST(ScreenScaleTest, ALogicalHeightUnder768IsTheSmallLayout) {
    // A logical height of 720 is under 768, so the smaller top and bottom panel heights apply.
    const Main::Scale small = Main::screenScale(1280, 720, 96, 0);
    EXPECT_TRUE(small.small);
    EXPECT_EQ(small.guiTopEnd, 76);
    EXPECT_EQ(small.guiBottomHeight, 97);
    const Main::Scale normal = Main::screenScale(1280, 768, 96, 0);
    EXPECT_FALSE(normal.small);
    EXPECT_EQ(normal.guiTopEnd, 96);
    EXPECT_EQ(normal.guiBottomHeight, 112);
}

TEST(ApplicationMainTest, TurnsTheCompilerDateIntoAnIsoDate) {
    // Turns a date in "Mmm dd yyyy" form, where a one-digit day is padded with a space, into
    // year-month-day.
    EXPECT_EQ(ApplicationMain::isoDate("Jan 28 2014"), "2014-01-28");
    EXPECT_EQ(ApplicationMain::isoDate("Dec  4 2026"), "2026-12-04");
    // Text that does not parse is returned unchanged.
    EXPECT_EQ(ApplicationMain::isoDate("someday"), "someday");
}

// --- The main sprite on a headless platform ---

constexpr int kFramesPerSecond = 60;

class MainTest : public ::testing::Test {
protected:
    // 750 ms to the first resize; 200 ms more to the forced resize.
    static constexpr int kFramesToGame = 46;
    static constexpr int kFramesToShown = 46 + 13;
    // The interface opens the main menu 0.75 s after it was made.
    static constexpr int kFramesToMenu = 46 + 46;

    // Tests that need other options pass a changed copy of windowed().
    void start(Main::StartOptions options = windowed()) {
        app_ = std::make_unique<ApplicationMain>(headless_.platform(), std::move(options));
    }
    static Main::StartOptions windowed() {
        Main::StartOptions options;
        options.version = "1.2.3";
        options.timestamp = "2026-01-02";
        // Set explicitly so the saved setting is not used; the full-screen test clears it to show
        // what the saved setting does.
        options.fullScreen = false;
        options.seed = 7;
        return options;
    }
    void frames(int count) { headless_.stepFrame(count); }
    Game& game() { return *app_->main().game(); }
    double gameSpeed() { return game().timestep->gameSpeed; }
    void keyDown(std::uint32_t code, std::uint32_t character = 0) { headless_.window().keyDown(code, character); }
    void keyUp(std::uint32_t code, std::uint32_t character = 0) { headless_.window().keyUp(code, character); }

    // Destroys the application before the fixture's log capture and static guard go.
    void TearDown() override { app_.reset(); }

    test::CleanStatics statics_;
    test::TemporaryFolder folder_;
    test::LogCapture log_;
    pf::HeadlessPlatform headless_{test::headlessOptions(folder_.path)};
    std::unique_ptr<ApplicationMain> app_;
};

TEST_F(MainTest, StartsUpWithTheLogLinesInOrder) {
    start();
    frames(kFramesToShown);
    // The build lines come from the start options; the settings line shows an empty store.
    const std::vector<std::string> expected = {
        "Build edition: steam",
        "Built from:    1.2.3",
        "Built on:      2026-01-02",
        "Font type:     Normal",
        "Loading settings...",
        "No settings to load!",
        "screenDPI: 96",
        "stage size: 1280 x 720",
        "Initializing game...",
        "Initialization complete...",
        "Reset game...",
        "Reset completed...",
        // the forced resize 200 ms later runs the rule once more
        "screenDPI: 96",
        "stage size: 1280 x 720",
    };
    EXPECT_EQ(test::onlyThese(log_.messages, expected), expected);
    EXPECT_EQ(Settings::BUILD_EDITION, "steam");
    EXPECT_EQ(Settings::BUILD_VERSION, "1.2.3");
    EXPECT_EQ(Settings::BUILD_TIMESTAMP, "2026-01-02");
    EXPECT_EQ(Settings::STAGE_W, 1280);
    EXPECT_EQ(Settings::STAGE_H, 720);
    // A 1280 x 720 window at 96 dpi gives scaling 1 and a logical height under 768, so the small
    // layout.
    EXPECT_EQ(Settings::SCREEN_SCALING, 1);
    EXPECT_TRUE(Settings::SCREEN_SMALL);
    EXPECT_EQ(Settings::GUI_TOP_END, 76);
    EXPECT_EQ(Settings::GUI_BOTTOM_HEIGHT, 97);
}

TEST_F(MainTest, CreatesTheGameHiddenAndFadesItInFromTheBackgroundColour) {
    start();
    // Two frames before the first resize nothing has been created yet.
    frames(kFramesToGame - 2);
    EXPECT_EQ(app_->main().game(), nullptr) << "nothing is created before the first resize";
    frames(2);
    ASSERT_NE(app_->main().game(), nullptr);
    // The game is created hidden; the root is only made visible after the forced resize.
    EXPECT_FALSE(app_->root().visible());
    EXPECT_EQ(app_->root().getChildIndex(*app_->main().game()) + 1, app_->root().getChildIndex(*game().gui))
        << "the interface lies right above the game";

    frames(kFramesToShown - kFramesToGame);
    ASSERT_TRUE(app_->root().visible());
    const pf::Sprite* cover = app_->main().cover();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->parent(), &app_->root());
    EXPECT_EQ(app_->root().getChildIndex(*cover), app_->root().numChildren() - 1) << "the cover lies on top";
    const pf::Rect bounds = cover->getBounds(&app_->root());
    // The cover reaches 100 pixels past each edge of the 1280 x 720 stage: 1280 + 200 = 1480 and
    // 720 + 200 = 920.
    EXPECT_EQ(bounds.x, -100);
    EXPECT_EQ(bounds.y, -100);
    EXPECT_EQ(bounds.width, 1480);
    EXPECT_EQ(bounds.height, 920);
    EXPECT_GT(cover->alpha(), 0.5);

    // Two seconds into the fade the cover is partly see-through.
    frames(2 * kFramesPerSecond);
    EXPECT_GT(cover->alpha(), 0);
    EXPECT_LT(cover->alpha(), 1);
    frames(2 * kFramesPerSecond + 2);
    // Two more seconds and two frames later, the cover has been removed from the display list.
    EXPECT_EQ(cover->parent(), nullptr) << "the faded cover is taken away";
}

TEST_F(MainTest, RetriesEvery750MillisecondsWhileTheStageSizeIsNegative) {
    // A negative window size makes the stage not ready, so each timed check retries instead of
    // creating the game.
    headless_.window().resize(-1, -1);
    start();
    // The first check at 46 frames and two more 45 frames apart give three failed tries.
    frames(kFramesToGame + 2 * 45);
    EXPECT_EQ(app_->main().game(), nullptr);
    const std::vector<std::string> retries = test::onlyThese(log_.messages, {"stage not ready: "});
    ASSERT_EQ(retries.size(), 3u) << "at 750, 1500 and 2250 ms";
    EXPECT_EQ(retries.front(), "stage not ready: -1 x -1");

    headless_.window().resize(1280, 720);
    // The next retry, within 45 frames, sees the real size and creates the game; only one stage
    // size is logged.
    frames(45);
    ASSERT_NE(app_->main().game(), nullptr);
    EXPECT_EQ(test::onlyThese(log_.messages, {"stage size: "}), std::vector<std::string>{"stage size: 1280 x 720"});
}

TEST_F(MainTest, ARepeatedResizeNeverCreatesASecondGame) {
    start();
    frames(kFramesToShown);
    Game* first = app_->main().game();
    headless_.window().resize(1920, 1080);
    frames(1);
    // A window 300 high halves the scale, so the stage is 600 x 600 and the root is scaled by 0.5.
    // The game itself stays the same.
    headless_.window().resize(300, 300);
    frames(1);
    EXPECT_EQ(app_->main().game(), first);
    EXPECT_EQ(test::onlyThese(log_.messages, {"Initializing game..."}).size(), 1u);
    EXPECT_EQ(Settings::SCREEN_SCALING, 0.5);
    EXPECT_EQ(Settings::STAGE_W, 600);
    EXPECT_EQ(app_->root().scaleX(), 0.5);
    EXPECT_EQ(test::onlyThese(log_.messages, {"stage size: "}).back(), "stage size: 600 x 600");
}

TEST_F(MainTest, TheSavedFullScreenSettingAppliesUnlessTheCommandLineChoosesAnother) {
    Main::StartOptions saved = windowed();
    // With no choice in the start options, the saved setting applies, and it defaults to full
    // screen.
    saved.fullScreen.reset();
    start(saved);
    frames(kFramesToGame);
    EXPECT_TRUE(headless_.window().fullScreen()) << "full screen is on by default";
    // The headless full-screen window reports 1920 x 1080.
    EXPECT_EQ(test::onlyThese(log_.messages, {"stage size: "}).front(), "stage size: 1920 x 1080");
    EXPECT_TRUE(Settings::FULLSCREEN_ENABLED);
}

TEST_F(MainTest, HoldingFourRampsTheSpeedUpToTenTimesAndReleasingLetsItFall) {
    start();
    frames(kFramesToShown);
    ASSERT_DOUBLE_EQ(gameSpeed(), Settings::DEFAULT_GAME_SPEED);

    keyDown(pf::Key::Digit4, '4');
    frames(1);
    EXPECT_TRUE(game().fastforward);
    // Forty-seven frames in all are still below the ceiling.
    frames(46);
    EXPECT_LT(gameSpeed(), Settings::getFastForwardSpeed());
    // Five OS repeats of the held key neither restart nor speed up the ramp.
    headless_.window().keyDown(pf::Key::Digit4, '4', 5);  // the OS repeats a held key
    frames(1);
    EXPECT_DOUBLE_EQ(gameSpeed(), Settings::getFastForwardSpeed()) << "ten times normal on the 48th frame";

    keyUp(pf::Key::Digit4, '4');
    // After the release, the speed is still above normal for 21 frames and reaches normal on the
    // 22nd.
    frames(21);
    EXPECT_GT(gameSpeed(), Settings::DEFAULT_GAME_SPEED);
    frames(1);
    EXPECT_DOUBLE_EQ(gameSpeed(), Settings::DEFAULT_GAME_SPEED) << "back to normal on the 22nd frame";
    EXPECT_FALSE(game().fastforward);
}

TEST_F(MainTest, ZAndFBothToggleFullScreen) {
    start();
    frames(kFramesToShown);
    keyDown(pf::Key::Z);
    frames(1);
    EXPECT_TRUE(headless_.window().fullScreen());
    keyDown(pf::Key::F);
    frames(1);
    EXPECT_FALSE(headless_.window().fullScreen());
    keyDown(pf::Key::F);
    frames(1);
    EXPECT_TRUE(headless_.window().fullScreen());
    // The windowed start did not change the stored default, and the key toggles do not write it
    // either.
    EXPECT_TRUE(Settings::FULLSCREEN_ENABLED) << "a key toggle is not remembered";
}

TEST_F(MainTest, EscapeOpensTheMenuOnlyWhileTheHomeButtonShows) {
    start();
    frames(kFramesToMenu);
    int menuEvents = 0;
    game().gui->addEventListener(GameEvent::MENU, [&](pf::Event&) { ++menuEvents; });

    keyDown(pf::Key::Escape);
    frames(1);
    // While the menu is up there is no home button, so Escape sends nothing.
    EXPECT_EQ(menuEvents, 0) << "the menu is up: no home button";

    test::resumeFromMenu(headless_, *game().gui);
    keyDown(pf::Key::Escape);
    frames(1);
    EXPECT_EQ(menuEvents, 1);
    EXPECT_TRUE(game().gui->get_inMenu());
}

TEST_F(MainTest, AnErrorInACallbackIsLoggedAndTheGameGoesOn) {
    start();
    frames(kFramesToShown);
    // A listener on the stage throws on every key press.
    headless_.platform().stage().addEventListener(pf::EventType::KeyDown,
                                                  [](pf::Event&) { throw std::runtime_error("boom"); });
    keyDown(pf::Key::Digit4, '4');
    frames(1);
    // The exception is caught and logged with its message, and the application does not exit.
    EXPECT_EQ(test::onlyThese(log_.messages, {"Uncaught error"}),
              std::vector<std::string>{"Uncaught error (this is bad): boom"});
    EXPECT_FALSE(headless_.platform().exitRequested());

    frames(47);
    // The same key press still reached the game: 48 frames in all take the speed to its ceiling.
    EXPECT_DOUBLE_EQ(gameSpeed(), Settings::getFastForwardSpeed()) << "the frames and the keys kept running";
}

TEST_F(MainTest, AMissingSpriteSheetEndsTheStartWithAnErrorBox) {
    test::TemporaryFolder emptyAssets;
    pf::HeadlessOptions options = test::headlessOptions(folder_.path);
    // An empty asset folder leaves the sprite sheet unreadable when the game would be created.
    options.assetRoot = emptyAssets.path + "/";
    pf::HeadlessPlatform bare(options);
    ApplicationMain failing(bare.platform(), windowed());
    bare.stepFrame(kFramesToGame);

    EXPECT_EQ(failing.main().game(), nullptr);
    EXPECT_TRUE(bare.platform().exitRequested());
    EXPECT_EQ(bare.platform().exitCode(), 1);
    ASSERT_EQ(bare.system().errorBoxes().size(), 1u);
    // The error box names the missing sheet file.
    EXPECT_NE(bare.system().errorBoxes().front().find("brenhavlin.json"), std::string::npos)
        << bare.system().errorBoxes().front();
}

TEST_F(MainTest, ASecondCopyOnTheSamePlayerFolderStopsWithAnErrorBoxAndWritesNothing) {
    const std::string storeFile = folder_.path + "/" + SaveManager::FILE_NAME;
    // This store stays open for the whole test, as the running copy would.
    pf::KeyValueStore first;  // what the running copy holds
    first.open(storeFile);
    first.set("music_enabled", "true");
    ASSERT_TRUE(first.flush());

    start();
    frames(kFramesToShown);
    // Losing focus would save, so this is where the second copy would write.
    headless_.window().focusLost();  // would save
    frames(1);

    EXPECT_TRUE(headless_.platform().exitRequested());
    EXPECT_EQ(headless_.platform().exitCode(), 1);
    EXPECT_EQ(app_->main().game(), nullptr);
    ASSERT_EQ(headless_.system().errorBoxes().size(), 1u);
    const std::string& message = headless_.system().errorBoxes().front();
    EXPECT_NE(message.find("Another copy of the game is already running with the player folder " + folder_.path),
              std::string::npos)
        << message;
    // The same text is shown in the box and logged.
    EXPECT_EQ(test::onlyThese(log_.messages, {"Another copy"}), std::vector<std::string>{message});

    pf::KeyValueStore reread;
    reread.open(storeFile);
    // The file on disk still holds exactly what the first copy flushed.
    EXPECT_EQ(reread.values(), first.values()) << "the second copy wrote nothing";
}

TEST_F(MainTest, WithoutTheStoresLockItStopsWithAnErrorBoxThatSaysWhy) {
    const std::string lockedFolder = folder_.path + "/locked";
    // A directory where the lock file belongs makes taking the lock fail. A plain file as a parent
    // makes creating the player folder fail.
    std::filesystem::create_directories(lockedFolder + "/" + SaveManager::FILE_NAME + ".lock");
    std::ofstream(folder_.path + "/a-file") << "x";
    const struct {
        std::string userDir;
        std::string told;
    } cases[] = {
        {lockedFolder, "The game could not lock its saved games in the player folder " + lockedFolder + " (" +
                           lockedFolder + "/" + SaveManager::FILE_NAME + ".lock: Is a directory)"},
        {folder_.path + "/a-file/player",
         "The player folder " + folder_.path + "/a-file/player could not be made (Not a directory)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userDir);
        pf::HeadlessOptions options = test::headlessOptions(c.userDir);
        pf::HeadlessPlatform blocked(options);
        auto failing = std::make_unique<ApplicationMain>(blocked.platform(), windowed());
        blocked.stepFrame(kFramesToShown);
        blocked.window().focusLost();  // would save
        blocked.stepFrame(1);

        EXPECT_EQ(failing->main().game(), nullptr);
        EXPECT_TRUE(blocked.platform().exitRequested());
        EXPECT_EQ(blocked.platform().exitCode(), 1);
        ASSERT_EQ(blocked.system().errorBoxes().size(), 1u);
        // rfind with position 0 checks that the message starts with the expected text. The
        // system's error text is added in parentheses.
        EXPECT_EQ(blocked.system().errorBoxes().front().rfind(c.told, 0), 0u) << blocked.system().errorBoxes().front();
        // Neither failed start creates the store file.
        EXPECT_FALSE(std::filesystem::exists(c.userDir + "/" + SaveManager::FILE_NAME)) << "nothing was written";
        failing.reset();
    }
}

}  // namespace
}  // namespace bh
