// The options panel on its own: its grid of rows, what a click on each row writes, calls and shows,
// the screen scaling cycle, the two-second hold of the clear-missions row and the rows' slide-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "core/Fullscreen.h"
#include "core/Settings.h"
#include "gui/OptionsDisplay.h"
#include "platform/Event.h"
#include "shell/Game.h"
#include "support/InterfaceHarness.h"
#include "support/PanelTestSupport.h"
#include "tutorial/TutorialManager.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

// The exact text of the hold row's label, without the trailing space that row() appends before it
// compares.
constexpr const char* kClearMissions = "clear completed missions (hold for 2 seconds)";
// The value colours: a setting that is on, and one that is off.
constexpr std::uint32_t kBright = 0xA1B3CA;
constexpr std::uint32_t kDim = 0x6D7989;

// Builds one OptionsDisplay on a normal-size stage, with every action wired to append a name to
// calls_, so each test can compare which actions a click ran and in what order.
class OptionsDisplayTest : public test::PanelTest {
protected:
    OptionsDisplayTest() {
        // The stage size is set before handleResize, so the panel takes its place for that size.
        // The fullscreen row gets the headless window to toggle.
        useStage(test::kNormalStage.width, test::kNormalStage.height);
        Fullscreen::setWindow(&headless_.window());
        // Music goes through the context, not through OptionsActions, but it logs into the same
        // calls_. This lets a case expect "music off" followed by "save".
        context_.music = [this](bool on) { calls_.emplace_back(on ? "music on" : "music off"); };
        OptionsActions actions;
        actions.rebuildTutorial = [this] { calls_.emplace_back("rebuild tutorial"); };
        actions.clearMissions = [this] { calls_.emplace_back("clear missions"); };
        actions.enableAchievements = [this](bool on) {
            calls_.emplace_back(on ? "achievements on" : "achievements off");
        };
        actions.save = [this] { calls_.emplace_back("save"); };
        panel_.setActions(std::move(actions));
        stage().addChild(panel_);
        // Counts the stage's Resize events, keyed on this fixture so the destructor removes only
        // this listener. The scaling test expects exactly one event per click.
        stage().addEventListener(
            pf::EventType::Resize, [this](pf::Event&) { ++resizes_; }, 0, pf::ListenerKey(this));
        // Lays the panel and its rows out once here, so every row has a position before any test
        // reads it.
        panel_.handleResize();
    }
    ~OptionsDisplayTest() override {
        // Undoes the constructor's listener and child in reverse order.
        stage().removeEventListener(pf::EventType::Resize, pf::ListenerKey(this));
        stage().removeChild(panel_);
    }

    // Finds a row by comparing its shown text with the label plus a trailing space, so
    // "fullscreen" matches "fullscreen ". It throws when no row matches, so a renamed label fails
    // the test instead of returning a bad row.
    OptionsRow& row(const std::string& label) {
        for (const auto& candidate : panel_.options) {
            if (candidate->textfield->get_text() == label + " ") return *candidate;
        }
        throw std::runtime_error("no row " + label);
    }
    // A point on the row's label, in stage pixels (scale 1).
    pf::Point onRow(const OptionsRow& target) const {
        // Adds up the panel, row and label offsets, then moves 20 right and 10 down so the point
        // lands inside the label. Example: a settled first row (home x -140, label at -175) gives
        // (panel x - 295, panel y + 10).
        return {panel_.x() + target.x() + target.textfield->x() + 20, panel_.y() + target.y() + 10};
    }
    // Opens the panel and lets every row slide in.
    void showAndSettle() {
        panel_.show();
        // Three seconds covers the 2.75 s after which the last row is in place, as the slide-in
        // test shows.
        advance(3);
    }
    void press(pf::Point at) {
        // Moves before pressing so the pointer is over the row when the button goes down; that
        // move is what adds the hover sound choiceSounds drops.
        headless_.window().mouseMove(at.x, at.y);
        headless_.window().mouseDown(at.x, at.y);
        headless_.stepFrame();
    }
    void release(pf::Point at) {
        headless_.window().mouseUp(at.x, at.y);
        headless_.stepFrame();
    }
    void click(OptionsRow& target) {
        // Press and release hit the same point, so the release ends on the row it started on.
        press(onRow(target));
        release(onRow(target));
    }
    // The sounds played, without the hover sound the pointer's way onto a row adds.
    std::vector<Sfx> choiceSounds() const {
        std::vector<Sfx> kept;
        for (Sfx sfx : sounds_) {
            if (sfx != Sfx::menu_hover) kept.push_back(sfx);
        }
        return kept;
    }

    // Declared before panel_ because panel_'s initializer takes a reference to it, and members are
    // built in declaration order.
    BuildManager build_;
    OptionsDisplay panel_{context_, build_};
    std::vector<std::string> calls_;  // the actions run, in order
    int resizes_ = 0;                 // resize events seen on the stage
};

TEST_F(OptionsDisplayTest, SixRowsOnTheirGrid) {
    struct Expected {
        const char* label;
        int index;
        double homeX;
        double y;
        bool hold;
    };
    // Index is not position: six rows, but the hold row has index 6. Two columns sit at x -140 and
    // 140, 42 apart. The scaling row is centred on x 0 at y 84 and the hold row at y 126.
    const Expected rows[] = {
        {"color blind mode", 0, -140, 0, false},   {"music playback", 1, 140, 0, false},
        {"tutorial messages", 2, -140, 42, false}, {"fullscreen", 3, 140, 42, false},
        {"screen scaling", 4, 0, 84, false},       {kClearMissions, 6, 0, 126, true},
    };
    ASSERT_EQ(panel_.options.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].label);
        const OptionsRow& r = *panel_.options[i];
        EXPECT_EQ(r.textfield->get_text(), std::string(rows[i].label) + " ");
        EXPECT_EQ(r.index, rows[i].index);
        EXPECT_EQ(r.get_homeX(), rows[i].homeX);
        EXPECT_EQ(r.y(), rows[i].y);
        EXPECT_EQ(r.requireHold, rows[i].hold);
        EXPECT_EQ(r.valuelabel == nullptr, rows[i].hold) << "a hold row shows no value";
        // The hold row's label starts further left (-250 instead of -175), so its longer text
        // fits.
        EXPECT_EQ(r.textfield->x(), rows[i].hold ? -250 : -175);
        const pf::Rect box = r.getClickBounds();
        // The click box starts 23 left of a switch label (-198 against -175) and 18 left of the
        // hold label (-268 against -250).
        EXPECT_EQ(box.x, rows[i].hold ? -268 : -198);
        if (rows[i].hold) {
            // Only a lower bound is checked for the hold row's width; its box must also reach past
            // the end of its longer label.
            EXPECT_GE(box.width, 400);
            EXPECT_GE(box.x + box.width, r.textfield->x() + r.textfield->get_textWidth()) << "the box covers the label";
        } else {
            EXPECT_EQ(box.width, 260);
        }
    }
}

TEST_F(OptionsDisplayTest, EachSwitchWritesItsSettingActsSavesAndShowsTheNewValue) {
    struct Case {
        const char* label;
        bool* setting;
        bool before;
        std::vector<std::string> calls;
        std::function<void()> check;  // the change applied
    };
    const Case cases[] = {
        {"color blind mode",
         &Settings::COLORBLIND_ENABLED,
         false,
         {"save"},
         [&] { EXPECT_FALSE(build_.station->validVisual) << "the scene is redrawn with the other room colours"; }},
        {"color blind mode",
         &Settings::COLORBLIND_ENABLED,
         true,
         {"save"},
         [&] { EXPECT_FALSE(build_.station->validVisual); }},
        // The music through the game root: the mode's track starts again, or the music stops.
        {"music playback", &Settings::MUSIC_ENABLED, true, {"music off", "save"}, [] {}},
        {"music playback", &Settings::MUSIC_ENABLED, false, {"music on", "save"}, [] {}},
        {"tutorial messages", &Settings::TUTORIAL_ENABLED, true, {"rebuild tutorial", "save"}, [] {}},
        {"tutorial messages", &Settings::TUTORIAL_ENABLED, false, {"rebuild tutorial", "save"}, [] {}},
        {"fullscreen", &Settings::FULLSCREEN_ENABLED, true, {"save"}, [] { EXPECT_FALSE(Fullscreen::enabled()); }},
        {"fullscreen", &Settings::FULLSCREEN_ENABLED, false, {"save"}, [] { EXPECT_TRUE(Fullscreen::enabled()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + (c.before ? " from on" : " from off"));
        *c.setting = c.before;
        // Fullscreen is set to match the setting in every case, so the fullscreen cases start with
        // the window in the state their setting claims.
        Fullscreen::set(c.before);
        build_.station->validate(false);
        // Reopened for each case, so the value label shows the setting just written rather than
        // the previous case's state.
        showAndSettle();
        OptionsRow& r = row(c.label);
        EXPECT_EQ(r.valuelabel->get_text(), c.before ? "on " : "off ") << "the value shown on opening";
        // Cleared after opening, so only the click's own actions and sounds are compared.
        calls_.clear();
        sounds_.clear();

        click(r);
        EXPECT_EQ(*c.setting, !c.before);
        EXPECT_EQ(calls_, c.calls);
        EXPECT_EQ(r.valuelabel->get_text(), c.before ? "off " : "on ");
        // The value colour follows the new state: bright when the click turned the setting on, dim
        // when it turned it off.
        EXPECT_EQ(r.valuelabel->get_textColor(), c.before ? kDim : kBright);
        EXPECT_EQ(choiceSounds(), std::vector<Sfx>{Sfx::room_select});
        c.check();
    }
}

TEST_F(OptionsDisplayTest, ScreenScalingCyclesFromEveryValueRelaysTheStageOutAndSaves) {
    struct Case {
        double before;
        const char* shownBefore;
        double after;
        const char* shownAfter;
        std::uint32_t colorAfter;
    };
    // Traced cycle: 0 "auto" → 1.5 "big" → 2 "bigger" → 0.5 "small" → 0 "auto". 1 ("standard")
    // also goes to 1.5. 3, off the cycle, is shown as "auto" and goes to 0. Bright marks the
    // scales above 1, dim marks 0.5 and 0.
    const Case cases[] = {
        {0, "auto ", 1.5, "big ", kBright},   {1, "standard ", 1.5, "big ", kBright},
        {1.5, "big ", 2, "bigger ", kBright}, {2, "bigger ", 0.5, "small ", kDim},
        {0.5, "small ", 0, "auto ", kDim},    {3, "auto ", 0, "auto ", kDim},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Settings::FORCE_SCREEN_SCALING = c.before;
        showAndSettle();
        OptionsRow& r = row("screen scaling");
        EXPECT_EQ(r.valuelabel->get_text(), c.shownBefore);
        calls_.clear();
        // Reset per case, so the check below counts only this click's Resize events.
        resizes_ = 0;

        click(r);
        EXPECT_EQ(Settings::FORCE_SCREEN_SCALING, c.after);
        EXPECT_EQ(r.valuelabel->get_text(), c.shownAfter);
        EXPECT_EQ(r.valuelabel->get_textColor(), c.colorAfter);
        EXPECT_EQ(resizes_, 1) << "the whole program lays itself out again";
        // Saved at once, so that quitting from the menu right after keeps the new scale.
        EXPECT_EQ(calls_, std::vector<std::string>{"save"});
    }
}

TEST_F(OptionsDisplayTest, ClearingTheMissionsWaitsForATwoSecondHold) {
    struct Case {
        const char* what;
        double heldSeconds;
        bool clears;
    };
    // The boundary sits between 1.9 s, which does not clear, and exactly 2.0 s, which does. A
    // longer hold still clears only once, since a single "clear missions" is expected.
    const Case cases[] = {
        {"a click", 0, false},
        {"released after 1.9 s", 1.9, false},
        {"held for 2 s", 2.0, true},
        {"held on after the 2 s", 3.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showAndSettle();
        OptionsRow& r = row(kClearMissions);
        calls_.clear();
        sounds_.clear();

        press(onRow(r));
        // The press alone marks the row as held and draws its highlight, before any time passes.
        EXPECT_TRUE(r.mouseDown);
        EXPECT_FALSE(r.graphics().fills().empty()) << "the row is highlighted while held";
        advance(c.heldSeconds);
        release(onRow(r));
        advance(0.5);  // a hold tween left running would complete here
        EXPECT_FALSE(r.mouseDown);
        // Progress returns to 0 on every release, whether or not the hold completed.
        EXPECT_EQ(r.progress, 0);
        EXPECT_TRUE(r.graphics().fills().empty()) << "the highlight goes with the release";
        if (c.clears) {
            EXPECT_EQ(calls_, (std::vector<std::string>{"clear missions", "save"}));
            // room_select comes with every press of the row; room_build_cancel follows it only
            // when the clear ran.
            EXPECT_EQ(choiceSounds(), (std::vector<Sfx>{Sfx::room_select, Sfx::room_build_cancel}));
        } else {
            EXPECT_TRUE(calls_.empty());
            EXPECT_EQ(choiceSounds(), std::vector<Sfx>{Sfx::room_select});
        }
    }
}

TEST_F(OptionsDisplayTest, AReleaseAnywhereEndsTheHold) {
    showAndSettle();
    OptionsRow& r = row(kClearMissions);
    press(onRow(r));
    advance(1);
    // Released far off the row at (5, 5). The two seconds after that (three in all since the
    // press) must still not clear.
    release({5, 5});
    advance(2);
    EXPECT_TRUE(calls_.empty());
    EXPECT_FALSE(r.mouseDown);
}

TEST_F(OptionsDisplayTest, RowsSlideInOneAfterAnother) {
    panel_.show();
    // Only the rows animate; the panel is shown and fully opaque at once.
    EXPECT_TRUE(panel_.get_isShowing()) << "the panel counts as shown at once";
    EXPECT_EQ(panel_.alpha(), 1);
    // Each row waits unseen 50 left of its place, 0.5 s plus 0.25 s per row before it, then slides
    // in over 1 s: the first leaves after 0.5 s, the last after 1.75 s and is in place at 2.75 s.
    const double starts[] = {0.5, 0.75, 1.0, 1.25, 1.5, 1.75};
    constexpr double kSlide = 50;
    constexpr int kFramesPerSecond = 60;
    ASSERT_EQ(panel_.options.size(), std::size(starts));
    std::vector<int> left(std::size(starts), -1);     // the frame each row first moved
    std::vector<int> arrived(std::size(starts), -1);  // the frame each row reached its place
    // Frames 0 to 180 at 60 per second cover the 2.75 s the last row needs.
    for (int frame = 0; frame <= 3 * kFramesPerSecond; ++frame) {
        for (std::size_t i = 0; i < panel_.options.size(); ++i) {
            const OptionsRow& r = *panel_.options[i];
            // Exact comparison: a waiting row sits exactly 50 left of home, so any other x means
            // its slide has begun.
            const bool waiting = r.x() == r.get_homeX() - kSlide;
            if (waiting) {
                EXPECT_EQ(r.alpha(), 0) << "row " << i << ", frame " << frame;
                continue;
            }
            if (left[i] < 0) left[i] = frame;
            // Arrival is the first frame whose x equals home exactly, not merely close to it.
            if (arrived[i] < 0 && r.x() == r.get_homeX()) arrived[i] = frame;
            EXPECT_GT(r.alpha(), 0) << "row " << i << ", frame " << frame;
            EXPECT_TRUE(r.visible()) << "row " << i << ", frame " << frame;
        }
        headless_.stepFrame();
    }
    for (std::size_t i = 0; i < std::size(starts); ++i) {
        SCOPED_TRACE(i);
        // One frame of tolerance. Example: row 2 starts at 1.0 s, so it should leave near frame 60
        // and arrive near frame 120.
        EXPECT_NEAR(left[i], starts[i] * kFramesPerSecond, 1);
        EXPECT_NEAR(arrived[i], (starts[i] + 1) * kFramesPerSecond, 1);
        EXPECT_DOUBLE_EQ(panel_.options[i]->x(), panel_.options[i]->get_homeX());
        EXPECT_DOUBLE_EQ(panel_.options[i]->alpha(), 1);
    }
}

TEST_F(OptionsDisplayTest, AResizeLeavesTheRowsWhereTheyAre) {
    showAndSettle();
    // Moves a settled row off its home. If handleResize restarted the slide-in, the row would be
    // back home after two seconds.
    panel_.options[2]->setX(17);
    panel_.handleResize();
    advance(2);
    EXPECT_EQ(panel_.options[2]->x(), 17);
    EXPECT_TRUE(panel_.get_isShowing());
    EXPECT_TRUE(panel_.options[2]->visible()) << "a row's own panel state never hides it";
}

TEST_F(OptionsDisplayTest, ReopeningWhileItFadesOutKeepsItShown) {
    showAndSettle();
    panel_.hide();
    // Halfway through the fade-out, before the hide can complete.
    advance(0.5);
    panel_.show();
    advance(1);
    EXPECT_TRUE(panel_.get_isShowing());
    EXPECT_TRUE(panel_.visible());
    EXPECT_EQ(panel_.alpha(), 1);
}

TEST_F(OptionsDisplayTest, TheAchievementsSwitchIsOnNoRowAndDoesNotSave) {
    Settings::ACHIEVEMENTS_ENABLED = false;
    // Each call passes the setting's current value to the action, false then true, and logs it. No
    // "save" appears in calls_, so the toggle stores nothing.
    panel_.handleToggleAchievements();
    Settings::ACHIEVEMENTS_ENABLED = true;
    panel_.handleToggleAchievements();
    EXPECT_EQ(calls_, (std::vector<std::string>{"achievements off", "achievements on"}));
    EXPECT_NE(std::find(log_.messages.begin(), log_.messages.end(), "toggle achievements: false"), log_.messages.end());
    for (const auto& r : panel_.options) EXPECT_NE(r->key, "ACHIEVEMENTS_ENABLED");
}

TEST_F(OptionsDisplayTest, ThePanelSitsRightOfTheMiddleBelowTheMenuInBothLayouts) {
    for (const test::StageSize& size : {test::kNormalStage, test::kSmallStage}) {
        SCOPED_TRACE(size.name);
        useStage(size.width, size.height);
        panel_.handleResize();
        // The same offsets from the stage's centre hold for the normal and the small stage.
        EXPECT_EQ(panel_.x(), size.width * 0.5 + 70);
        EXPECT_EQ(panel_.y(), size.height * 0.5 + 40);
    }
}

// The scaling row in the whole program: every click lays the stage out at the next scale, in both
// layouts, and the options panel follows the new stage.
TEST(OptionsInTheProgram, TheScalingCycleLaysTheStageOutAgain) {
    struct Step {
        double forced;
        int stageW;
        int stageH;
        bool small;
    };
    struct Case {
        test::StageSize window;
        std::vector<Step> steps;  // after each click
    };
    // Traced for 1280×800: 1.5 → 853×533 (1280/1.5 and 800/1.5 cut to whole units), 2 → 640×400,
    // 0.5 → 2560×1600, 0 → 1280×800. The small flag is set only at 1.5 and 2 on this window, but
    // the 1280×720 window is small at auto too.
    const Case cases[] = {
        {test::kNormalStage,
         {{1.5, 853, 533, true}, {2, 640, 400, true}, {0.5, 2560, 1600, false}, {0, 1280, 800, false}}},
        {test::kSmallStage,
         {{1.5, 853, 480, true}, {2, 640, 360, true}, {0.5, 2560, 1440, false}, {0, 1280, 720, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.name);
        // A fresh program per window size, so the cases share no layout.
        test::InterfaceHarness ui(c.window);
        ui.untilMenuShows();
        ui.clickOn("menu/menu/options");
        // Lets the options rows slide in before the first click on them.
        ui.advance(3);
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.forced);
            ui.clickOn("menu/options/screen scaling");
            // Gives the new scale a moment to lay the stage out before reading it.
            ui.advance(0.2);
            EXPECT_EQ(Settings::FORCE_SCREEN_SCALING, step.forced);
            EXPECT_EQ(Settings::STAGE_W, step.stageW);
            EXPECT_EQ(Settings::STAGE_H, step.stageH);
            EXPECT_EQ(Settings::SCREEN_SMALL, step.small);
            // The panel's place is recomputed from the new stage size with the same offsets as in
            // the single-panel test.
            EXPECT_EQ(ui.menu()._options->x(), step.stageW * 0.5 + 70);
            EXPECT_EQ(ui.menu()._options->y(), step.stageH * 0.5 + 40);
            EXPECT_TRUE(ui.menu()._options->get_isShowing());
        }
    }
}

// The rows that act above the interface, in the whole program over a running game: the tutorial is
// built anew under the new option and keeps its clock and rotation count; music stops and starts.
TEST(OptionsInTheProgram, TheTutorialAndMusicRowsActOnTheRunningGame) {
    test::InterfaceHarness ui(test::kNormalStage);
    ui.startNewGame();
    TutorialManager& tutorial = *ui.game().tutorial;
    ui.keyDown(27);
    ui.untilMenuShows();
    ui.clickOn("menu/menu/options");
    ui.advance(3);
    // Distinctive values, so the rebuild can be shown to carry the clock and count over rather
    // than reset them.
    tutorial.time = 42.5;
    tutorial.rotationCount = 3;
    // Kept only to compare identities after the rebuild; it is never dereferenced.
    const TutorialStep* stepsBefore = tutorial.steps.get();

    ui.clickOn("menu/options/tutorial messages");
    EXPECT_FALSE(Settings::TUTORIAL_ENABLED);
    EXPECT_NE(tutorial.steps.get(), stepsBefore) << "the steps are built anew";
    EXPECT_EQ(tutorial.time, 42.5);
    EXPECT_EQ(tutorial.rotationCount, 3);

    // Precondition: the running game is playing a track, so the first music click has something to
    // stop.
    ASSERT_TRUE(SoundManager::currentTrack().has_value());
    ui.clickOn("menu/options/music playback");
    EXPECT_FALSE(Settings::MUSIC_ENABLED);
    EXPECT_FALSE(SoundManager::currentTrack().has_value());
    ui.clickOn("menu/options/music playback");
    EXPECT_TRUE(SoundManager::currentTrack().has_value());
}

}  // namespace
}  // namespace bh
