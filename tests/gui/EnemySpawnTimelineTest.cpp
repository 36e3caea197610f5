// The wave countdown: the bar's two slanted parts at a given progress, none in zen mode, the
// banner texts and their plurals, the banner's fade in, stand and fade out, and the bar's place and
// width in both layouts.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "core/EnemyEvent.h"
#include "core/Settings.h"
#include "gui/EnemySpawnTimeline.h"
#include "gui/TaskPicker.h"
#include "support/PanelTestSupport.h"
#include "world/actors/EnemyManager.h"
#include "world/actors/EnemyManagerState.h"
#include "world/grid/BuildManager.h"

namespace bh {
namespace {

class EnemySpawnTimelineTest : public test::PanelTest {
protected:
    void SetUp() override { stage().addChild(timeline_); }
    // The corners of the fill's triangles.
    std::set<std::pair<double, double>> cornersOf(std::size_t fill) {
        const auto& f = timeline_.graphics().fills()[fill];
        std::set<std::pair<double, double>> corners;
        for (std::size_t v = f.firstVertex; v < f.endVertex; ++v) {
            corners.emplace(timeline_.graphics().vertices()[v].x, timeline_.graphics().vertices()[v].y);
        }
        return corners;
    }

    // The countdown at an elapsed share p of the present wave's.
    void setProgress(double p) {
        waves_.state->cooldown = (1 - p) * EnemyManager::calculateCooldown(waves_.state->wave);
    }
    // The next wave begins, or the running one is beaten, as the wave director announces them.
    void start() {
        ++waves_.state->wave;
        waves_.waveIsCompleted = false;
        send(EnemyEvent::WAVE_START);
    }
    void complete() {
        waves_.waveIsCompleted = true;
        send(EnemyEvent::WAVE_COMPLETE);
    }
    void send(const char* type) {
        EnemyEvent event(type);
        waves_.dispatchEvent(event);
    }

    BuildManager build_;
    EnemyManager waves_{build_, headless_.platform().tweens()};
    EnemySpawnTimeline timeline_{context_, waves_};
};

TEST_F(EnemySpawnTimelineTest, TheElapsedShareIsARedSlantedBandAndTheRestIsPale) {
    useStage(1280, 800);
    timeline_.handleResize();
    ASSERT_EQ(timeline_._bar_w, 1140);
    setProgress(0.5);
    timeline_.render();
    const auto& fills = timeline_.graphics().fills();
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].rgb, 0xD11C1Cu);
    EXPECT_DOUBLE_EQ(fills[0].alpha, 0.9);
    EXPECT_EQ(cornersOf(0), (std::set<std::pair<double, double>>{{0, 0}, {570, 0}, {0, 14}, {556, 14}}));
    EXPECT_EQ(fills[1].rgb, 0xD1DADDu);
    EXPECT_DOUBLE_EQ(fills[1].alpha, 0.25);
    EXPECT_EQ(cornersOf(1), (std::set<std::pair<double, double>>{{570, 0}, {1140, 0}, {556, 14}, {1126, 14}}));

    setProgress(0.75);
    timeline_.render();
    ASSERT_EQ(timeline_.graphics().fills().size(), 2u) << "each frame replaces the last";
    EXPECT_TRUE(cornersOf(0).contains({855, 0}));

    Settings::GAME_MODE = 2;
    timeline_.render();
    EXPECT_TRUE(timeline_.graphics().fills().empty()) << "zen mode has no waves to count down to";
}

TEST_F(EnemySpawnTimelineTest, BannersNameTheWaveAndItsEnemiesInTheRightNumber) {
    const std::pair<std::string, std::string> texts[] = {
        {EnemySpawnTimeline::waveStartText(1, 2), "wave 1  (2 enemies) "},
        {EnemySpawnTimeline::waveStartText(3, 1), "wave 3  (1 enemy) "},
        {EnemySpawnTimeline::waveCompleteText(1, 2), "wave 1 completed (2 enemies) "},
        {EnemySpawnTimeline::waveCompleteText(2, 1), "wave 2 completed (1 enemy) "},
        {EnemySpawnTimeline::waveCompleteText(12, 0), "wave 12 completed (0 enemy) "},
    };
    for (const auto& [made, wanted] : texts) EXPECT_EQ(made, wanted);

    start();
    EXPECT_EQ(timeline_._text->get_text(), "wave 1  (2 enemies) ") << "the first wave, of two";
    complete();
    EXPECT_EQ(timeline_._text->get_text(), "wave 1 completed (2 enemies) ");
    start();
    EXPECT_EQ(timeline_._text->get_text(), "wave 2  (1 enemy) ");
}

TEST_F(EnemySpawnTimelineTest, TheBannerFadesInStandsAndFadesOutOverSevenSeconds) {
    EXPECT_DOUBLE_EQ(timeline_._text->alpha(), 0);
    start();
    EXPECT_EQ(timeline_._text->x(), -20);
    advance(1);
    EXPECT_GT(timeline_._text->alpha(), 0.5);
    EXPECT_LT(timeline_._text->alpha(), 1);
    advance(1.1);
    EXPECT_DOUBLE_EQ(timeline_._text->alpha(), 1);
    EXPECT_EQ(timeline_._text->x(), 10);
    advance(2.8);  // 4.9 s
    EXPECT_DOUBLE_EQ(timeline_._text->alpha(), 1);
    advance(1.1);
    EXPECT_LT(timeline_._text->alpha(), 1);
    EXPECT_GT(timeline_._text->x(), 10);
    advance(1.1);  // 7.1 s
    EXPECT_DOUBLE_EQ(timeline_._text->alpha(), 0);
    EXPECT_EQ(timeline_._text->x(), 30);
    EXPECT_FALSE(timeline_._text->visible());

    // A new banner within the stand: it fades in at once, and the earlier fade-out keeps its time.
    complete();
    advance(3);
    start();
    advance(2.1);  // 5.1 s after the first of the two
    EXPECT_LT(timeline_._text->alpha(), 1) << "the first banner's fade-out";
    advance(2);
    EXPECT_DOUBLE_EQ(timeline_._text->alpha(), 0);
}

TEST_F(EnemySpawnTimelineTest, TheBarStandsAboveTheTaskPickerAndStopsShortOfItsMargin) {
    struct Row {
        int height;
        double y;
        int width;
    };
    const Row rows[] = {{800, 800 - 103, 1280 - 130 - 10}, {720, 720 - 88, 1280 - 200 - 10}};
    for (const Row& row : rows) {
        useStage(1280, row.height);
        TaskPicker::MARGIN_R = Settings::SCREEN_SMALL ? TaskPicker::MARGIN_R_SMALL : TaskPicker::MARGIN_R_NORMAL;
        timeline_.show(true);
        timeline_.handleResize();
        advance(0.05);
        EXPECT_EQ(timeline_.y(), row.y) << row.height;
        EXPECT_EQ(timeline_._bar_w, row.width) << row.height;
        EXPECT_EQ(timeline_.x(), 0);
    }
}

}  // namespace
}  // namespace bh
