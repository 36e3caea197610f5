// The missions list over the real missions (their flags set by hand): which lines show, where and
// how bright for several states of the player's progress, and the completion's animation in game.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gui/MissionDisplay.h"
#include "progression/MissionManager.h"
#include "support/PanelTestSupport.h"
#include "world/actors/EnemyManager.h"
#include "world/grid/BuildManager.h"
#include "world/grid/ResourceManager.h"
#include "world/tasks/TaskManager.h"

namespace bh {
namespace {

using T = MissionType;

// Builds the real managers, so the list works on the game's actual missions with their flags set
// by hand.
class MissionDisplayTest : public test::PanelTest {
protected:
    // The stage is set in the constructor body, after the members are built but before any display
    // is made.
    MissionDisplayTest() { useStage(1280, 800); }
    // The display is taken off the stage before display_ frees it, since members are destroyed
    // after this body runs.
    ~MissionDisplayTest() override {
        if (display_) stage().removeChild(*display_);
    }

public:
    // Done in earlier games: these missions.
    void done(std::initializer_list<MissionType> types) {
        for (MissionType type : types) missions_.getMission(type)->completedPreviously = true;
    }
    void doneLevels(std::initializer_list<int> levels) {
        // Marks every mission whose level is in the list, whatever its type.
        for (const auto& m : missions_.missions) {
            if (std::find(levels.begin(), levels.end(), m->level) != levels.end()) m->completedPreviously = true;
        }
    }

protected:
    // handleResize after joining the stage lays the list out for the current stage size.
    MissionDisplay& make(bool inMenu) {
        display_ = std::make_unique<MissionDisplay>(context_, missions_, inMenu);
        stage().addChild(*display_);
        display_->handleResize();
        return *display_;
    }
    // A type with no row throws, which fails the test.
    const MissionRow& row(MissionType type) const {
        for (const auto& r : display_->rows()) {
            if (r->mission == type) return *r;
        }
        throw std::runtime_error("no row");
    }
    // In the display's row order, which the cases compare against in sequence.
    std::vector<MissionType> visibleRows() const {
        std::vector<MissionType> shown;
        for (const auto& r : display_->rows()) {
            if (r->visible()) shown.push_back(r->mission);
        }
        return shown;
    }

    // Declaration order is construction order: each manager below needs the ones above it, and
    // missions_ needs all four.
    BuildManager build_;
    TaskManager tasks_{build_};
    ResourceManager resources_{build_};
    EnemyManager enemies_{build_, headless_.platform().tweens()};
    MissionManager missions_{build_, tasks_, resources_, enemies_};
    std::unique_ptr<MissionDisplay> display_;
};

TEST_F(MissionDisplayTest, TheMenuListShowsAtMostFourLinesCentredOnTheNextMission) {
    struct Case {
        const char* name;
        std::function<void(MissionDisplayTest&)> progress;
        std::vector<MissionType> shown;
        MissionType focus;  // on the title's line
    };
    const Case cases[] = {
        {"nothing done: level 0 only", [](MissionDisplayTest&) {}, {T::researchAnyMonolith}, T::researchAnyMonolith},
        {"level 0 done: level 1 replaces it",
         [](MissionDisplayTest& t) { t.doneLevels({0}); },
         {T::researchAllMonoliths, T::lastManyWaves, T::researchAllMonolithsFast},
         T::researchAllMonoliths},
        {"a level-1 mission done keeps its line",
         [](MissionDisplayTest& t) {
             t.doneLevels({0});
             t.done({T::researchAllMonoliths});
         },
         {T::researchAllMonoliths, T::lastManyWaves, T::researchAllMonolithsFast},
         T::lastManyWaves},
        {"a level-2 mission done early shows beside level 1",
         [](MissionDisplayTest& t) {
             t.doneLevels({0});
             t.done({T::extractManyResources});
         },
         {T::researchAllMonoliths, T::lastManyWaves, T::researchAllMonolithsFast, T::extractManyResources},
         T::researchAllMonoliths},
        {"levels 0 and 1 done: the done ones go first, then the end of the list",
         [](MissionDisplayTest& t) {
             t.doneLevels({0, 1});
         },
         {T::researchAllMonolithsPlus, T::lastManyWavesPlus, T::researchAllMonolithsFastPlus,
          T::lastManyWavesNoUpgrade},
         T::researchAllMonolithsPlus},
        {"everything done: the last four, from the first",
         [](MissionDisplayTest& t) {
             t.doneLevels({0, 1, 2});
         },
         {T::researchAllMonolithsFastPlus, T::lastManyWavesNoUpgrade, T::extractManyResources,
          T::lastManyWavesNoBarracks},
         T::researchAllMonolithsFastPlus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Flags are cleared before each case, so no case inherits the progress of the one before.
        for (const auto& m : missions_.missions) m->setUncompleted();
        c.progress(*this);
        MissionDisplay& list = make(true);
        list.show();
        // 3.1 s lets the show finish before positions and alphas are read.
        advance(3.1);
        ASSERT_EQ(visibleRows(), c.shown);
        // Index of the focus line among the shown ones.
        const auto focus = static_cast<int>(std::find(c.shown.begin(), c.shown.end(), c.focus) - c.shown.begin());
        for (int k = 0; k < static_cast<int>(c.shown.size()); ++k) {
            const MissionRow& r = row(c.shown[static_cast<std::size_t>(k)]);
            SCOPED_TRACE(std::string(missionTypeName(r.mission)));
            // The focus line sits at 0, and each other line one line height above or below it per
            // step.
            EXPECT_EQ(r.y(), (k - focus) * MissionRow::LINE_H);
            EXPECT_EQ(r.x(), 100);
            // A mission done earlier is at 0.4 with its check at 0.3; otherwise a line is at 1 on
            // the focus line and 0.6 elsewhere, with no check.
            const double alpha = r.completedPreviously() ? 0.4 : (k == focus ? 1 : 0.6);
            EXPECT_DOUBLE_EQ(r.alpha(), alpha);
            EXPECT_DOUBLE_EQ(r.checkmark->alpha(), r.completedPreviously() ? 0.3 : 0);
        }
        // The first line sits 70 below the stage's centre; the title on the next mission's line.
        EXPECT_DOUBLE_EQ(list.container().y(), 400 + 70 + 25 * focus);
        // Half of 1280, less 200, gives 440.
        EXPECT_DOUBLE_EQ(list.container().x(), 640 - 200) << "slid 50 to the left";
        EXPECT_FALSE(list.fade().visible()) << "no veil in the menu";
        // Removed and freed before the next case makes a new one.
        stage().removeChild(*display_);
        display_.reset();
    }
}

TEST_F(MissionDisplayTest, TheLineTextsAndTheTitle) {
    MissionDisplay& list = make(true);
    // Line texts end in a blank, and the text starts 30 into its line.
    EXPECT_EQ(row(T::lastManyWaves).textfield->get_text(), "survive 28 waves (normal) ");
    EXPECT_EQ(row(T::lastManyWaves).textfield->x(), 30);
    EXPECT_EQ(row(T::lastManyWaves).checkmark->y(), 3);
    EXPECT_EQ(list.container().numChildren(), 11) << "the title and ten lines";
}

TEST_F(MissionDisplayTest, ACompletionInGameChecksTheMissionAndScrollsToTheNext) {
    doneLevels({0});
    MissionDisplay& list = make(false);
    bool stepRan = false;
    // The step is handed in here and only runs when the animation ends at 11 s.
    list.completeMission(T::lastManyWaves, [&] { stepRan = true; });
    // The completed mission on the title's line, the list not yet scrolled.
    EXPECT_EQ(visibleRows(),
              (std::vector<MissionType>{T::researchAllMonoliths, T::lastManyWaves, T::researchAllMonolithsFast}));
    EXPECT_EQ(row(T::lastManyWaves).y(), 0);
    EXPECT_EQ(row(T::researchAllMonoliths).y(), -25);
    // In game the container sits 50 above the centre, not below it as in the menu.
    EXPECT_DOUBLE_EQ(list.container().y(), 400 - 50);
    EXPECT_TRUE(list.fade().visible()) << "the veil over the game";

    // The sound comes at 3 s: none at 2.9 s, one at 3.1 s.
    advance(2.9);
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), Sfx::mission_complete), 0);
    EXPECT_EQ(row(T::lastManyWaves).checkmark->alpha(), 0);
    advance(0.2);
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), Sfx::mission_complete), 1) << "at 3 s";
    EXPECT_TRUE(list.get_isShowing());
    advance(2);  // 5.1 s
    EXPECT_DOUBLE_EQ(row(T::lastManyWaves).checkmark->alpha(), 1);
    EXPECT_DOUBLE_EQ(row(T::researchAllMonoliths).checkmark->alpha(), 0);
    EXPECT_EQ(row(T::lastManyWaves).y(), 0) << "the scroll waits until 6 s";
    advance(3);  // 8.1 s: the first mission still to do takes the title's line
    EXPECT_DOUBLE_EQ(row(T::researchAllMonoliths).y(), 0);
    EXPECT_DOUBLE_EQ(row(T::lastManyWaves).y(), 25);
    EXPECT_DOUBLE_EQ(row(T::lastManyWaves).alpha(), 1);
    EXPECT_DOUBLE_EQ(row(T::researchAllMonolithsFast).alpha(), 0.6);
    advance(2.8);  // 10.9 s
    EXPECT_FALSE(stepRan);
    advance(0.2);
    EXPECT_TRUE(stepRan) << "at 11 s";
    // Running the step also starts the hide, which has ended by 12.2 s.
    EXPECT_EQ(list.state, GUIBase::HIDETRANSITION);
    advance(1.1);
    EXPECT_TRUE(list.get_isHidden());
}

// With this much done, the list shows more than its four lines, so the completed mission can sit
// on the title's line.
TEST_F(MissionDisplayTest, ACompletionShowsItsMissionWhateverTheFourLineLimit) {
    doneLevels({0, 1});
    done({T::researchAllMonolithsPlus, T::lastManyWavesPlus, T::researchAllMonolithsFastPlus});
    MissionDisplay& list = make(false);
    list.completeMission(T::lastManyWavesNoBarracks, {});
    const std::vector<MissionType> shown = visibleRows();
    EXPECT_GT(shown.size(), 4U);
    EXPECT_NE(std::find(shown.begin(), shown.end(), T::lastManyWavesNoBarracks), shown.end());
    EXPECT_EQ(row(T::lastManyWavesNoBarracks).y(), 0);
    advance(5.5);
    EXPECT_DOUBLE_EQ(row(T::lastManyWavesNoBarracks).checkmark->alpha(), 1);
    // In game a mission done in an earlier game is checked at full alpha too, not at the menu's
    // 0.3.
    EXPECT_DOUBLE_EQ(row(T::lastManyWavesPlus).checkmark->alpha(), 1) << "done before: checked fully too";
}

TEST_F(MissionDisplayTest, ASecondCompletionReplacesThePendingStep) {
    MissionDisplay& list = make(false);
    std::vector<std::string> ran;
    list.completeMission(T::researchAnyMonolith, [&] { ran.push_back("first"); });
    // The second completion comes at 4 s, while the first's timer is still running.
    advance(4);
    list.completeMission(T::researchAllMonoliths, [&] { ran.push_back("second"); });
    // At 11.1 s the first timer fires and runs whatever step is pending, now the second's, so the
    // first's step never runs.
    advance(7.1);  // the first timer: it hides and runs the pending step, the second's
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
    EXPECT_EQ(list.state, GUIBase::HIDETRANSITION);
    // That timer, due at 15 s, finds no step left to run.
    advance(5);  // the second timer only hides
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
    EXPECT_TRUE(list.get_isHidden());
}

TEST_F(MissionDisplayTest, AResizeDuringTheAnimationRedrawsTheListAsAtRest) {
    doneLevels({0, 1});
    done({T::researchAllMonolithsPlus, T::lastManyWavesPlus, T::researchAllMonolithsFastPlus});
    MissionDisplay& list = make(false);
    list.completeMission(T::lastManyWavesNoBarracks, {});
    // The resize comes 1 s into the animation.
    advance(1);
    useStage(1600, 900);
    list.handleResize();
    EXPECT_EQ(visibleRows().size(), 4U) << "recomputed as for no mission";
    // 800 and 450 are the centre of the 1600 by 900 stage.
    EXPECT_DOUBLE_EQ(list.container().x(), 800 - 200) << "at its final place at once";
    EXPECT_DOUBLE_EQ(list.container().y(), 450 - 50);
    // The veil has a fill after the resize.
    ASSERT_FALSE(list.fade().graphics().fills().empty());
    // 1 s plus 11.2 s reaches 12.2 s, past the 11 s end and the hide after it.
    advance(11.2);
    EXPECT_TRUE(list.get_isHidden()) << "its own timer still ends it";
}

}  // namespace
}  // namespace bh
