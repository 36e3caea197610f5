// Minions as the item renderer draws them: body frame by health and job, loads, weapons, the
// research item and the shot.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/NullWorldEffects.h"
#include "core/Settings.h"
#include "core/WorldArena.h"
#include "renderers/ItemRenderer.h"
#include "renderers/Renderable.h"
#include "renderers/Renderer.h"
#include "renderers/TextureManager.h"
#include "support/RenderProbe.h"
#include "support/StationModelTestSupport.h"
#include "support/SyntheticAtlas.h"
#include "world/actors/Actor.h"
#include "world/actors/InstaBuilder.h"
#include "world/actors/Minion.h"
#include "world/actors/Shooter.h"
#include "world/grid/Cell.h"
#include "world/grid/Station.h"
#include "world/tasks/BaseTask.h"
#include "world/tasks/IdleTask.h"

namespace bh {
namespace {

using Draw = test::SyntheticAtlas::Draw;

// A job of any kind with or without a target cell.
class FixedJob : public BaseTask {
public:
    // Every FixedJob with a target shares one static Cell; the tests only vary whether targetCell
    // is null.
    FixedJob(TaskType kind, Minion* worker, Station* owner, bool hasTarget) : BaseTask(kind, worker, owner) {
        static Cell somewhere;
        targetCell = hasTarget ? &somewhere : nullptr;
    }
    // Empty overrides keep the job inert, so the minion's state stays exactly as each test sets
    // it.
    void arriveAtSource() override {}
    void arriveAtHome() override {}
    void recalculate() override {}
    void update(double, bool) override {}
};

const std::vector<std::string> kMinionLevel = {
    "..........", "..........", "....#.....", "....C.....", "....#.....", "..........", "..........", "..........",
};

class MinionRenderTest : public StationModelTest {
protected:
    void SetUp() override {
        StationModelTest::SetUp();
        test::SyntheticAtlas::install();
        station_ = stationFrom(kMinionLevel);
        minion_ = WorldArena::make<Minion>(station_, &cellAt(*station_, -1, 0));
        ItemRenderer::update(0, 0, 0);  // grid (x, y) at (50 x, 25 y)
    }
    // Renderer, TextureManager and ItemRenderer hold static state, including the installed
    // synthetic atlas and the projection set by update. They are reset before the station fixture
    // tears down, so none of that state reaches later tests.
    void TearDown() override {
        Renderer::reset();
        TextureManager::reset();
        ItemRenderer::reset();
        StationModelTest::TearDown();
    }
    // A job of the kind; the idle kind is the real idle job, whatever `hasTarget` says.
    void give(TaskType kind, bool hasTarget) {
        if (kind == TaskType::idle) {
            minion_->task = BaseTask::make<IdleTask>(minion_, station_);
        } else {
            minion_->task = WorldArena::make<FixedJob>(kind, minion_, station_, hasTarget);
        }
    }
    // Renders one minion on a cleared layer and returns the atlas draws in the order they were
    // made.
    std::vector<Draw> draw(double x = 100, double y = 40, bool lasers = true) {
        target_.renderer.clearGraphics();
        ItemRenderer::renderMinion(target_, *minion_, x, y, lasers);
        return test::SyntheticAtlas::drawsIn(target_.graphics());
    }

    Station* station_ = nullptr;
    Minion* minion_ = nullptr;
    Renderable target_;
};

// Frames come in pairs by health, the odd frame for a job with no target: 0/1 when healthy, 8/9 at
// a tenth of health, and 10 when dead or below zero, whatever the job. Health above the maximum
// counts as healthy, and a maximum of 0 gives frame 0.
TEST_F(MinionRenderTest, TheBodyFrameFollowsHealthAndWhetherTheJobHasSomethingToDo) {
    const struct {
        const char* name;
        TaskType kind;
        bool hasTarget;
        double hp, maxHp;
        int frame;
    } cases[] = {
        {"idle, healthy", TaskType::idle, false, 1, 1, 0},  // the idle job always counts as active
        {"working towards a target", TaskType::construction, true, 1, 1, 0},
        {"a job with nothing to do", TaskType::supply, false, 1, 1, 1},
        {"a tenth of its health", TaskType::reactor, true, 0.1, 1, 8},
        {"a tenth, lying down", TaskType::reactor, false, 0.1, 1, 9},
        {"just hurt", TaskType::construction, true, 0.99, 1, 0},
        {"dead", TaskType::construction, true, 0, 1, 10},
        {"below zero", TaskType::construction, true, -3, 1, 10},
        {"above its maximum", TaskType::construction, false, 5, 1, 1},
        {"no maximum", TaskType::construction, true, 0.5, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        give(c.kind, c.hasTarget);
        minion_->hp = c.hp;
        minion_->maxHp = c.maxHp;
        // minionFrame and the first draw must agree, because the body is drawn before any load or
        // weapon.
        EXPECT_EQ(ItemRenderer::minionFrame(*minion_), c.frame);
        const auto drawn = draw();
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn[0].sprite, "minions");
        EXPECT_EQ(drawn[0].frame, c.frame);
    }
}

// At age 0.3 an idle minion's body is offset by sin(3.0), about 0.141; a minion with a
// construction job gets no offset.
TEST_F(MinionRenderTest, AnIdleMinionBobsAndAnInstantBuilderShowsItsOwnSprite) {
    minion_->age = 0.3;
    give(TaskType::idle, false);
    auto drawn = draw(100, 40);
    EXPECT_NEAR(drawn[0].y, 40 + std::sin(3.0), 1e-9);
    give(TaskType::construction, true);
    drawn = draw(100, 40);
    EXPECT_NEAR(drawn[0].y, 40, 1e-9);

    auto* builder = WorldArena::make<InstaBuilder>(station_, &cellAt(*station_, -1, 0));
    builder->task = nullptr;
    builder->hp = 0.1;
    target_.renderer.clearGraphics();
    // An InstaBuilder with no task and a tenth of its health still draws only its own sprite, at
    // frame 0, unlike a minion.
    ItemRenderer::renderMinion(target_, *builder, 10, 20);
    drawn = test::SyntheticAtlas::drawsIn(target_.graphics());
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].sprite, "instabuilder");
    EXPECT_EQ(drawn[0].frame, 0);
}

TEST_F(MinionRenderTest, LoadsWeaponsAndTheResearchItemSitAtTheirOffsets) {
    give(TaskType::construction, true);
    minion_->carrying = Resource::food;
    minion_->armed = true;
    // Draws come in the order body, load, weapon. Food sits 5 right and 1 down of the feet at
    // (105, 41), and the weapon sits 4 down at y 44.
    auto drawn = draw(100, 40);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1].sprite, "resource-food");
    EXPECT_EQ(drawn[1].frame, 0);
    EXPECT_NEAR(drawn[1].x, 105, 1e-9);
    EXPECT_NEAR(drawn[1].y, 41, 1e-9);
    EXPECT_EQ(drawn[2].sprite, "resource-various");
    EXPECT_EQ(drawn[2].frame, ItemRenderer::FRAME_WEAPON);
    EXPECT_NEAR(drawn[2].y, 44, 1e-9);

    // Carrying a weapon while unarmed draws it as the load, frame 0 of resource-various, with no
    // separate weapon draw.
    minion_->carrying = Resource::weapon;
    minion_->armed = false;
    drawn = draw(100, 40);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].sprite, "resource-various") << "a carried weapon";
    EXPECT_EQ(drawn[1].frame, 0);

    minion_->carrying = Resource::empty;
    // A research job in its home room draws the research item straight below the feet, at (100,
    // 44).
    give(TaskType::research, true);
    minion_->task->inHomeRoom = true;
    drawn = draw(100, 40);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].frame, ItemRenderer::FRAME_RESEARCH_ITEM);
    EXPECT_NEAR(drawn[1].x, 100, 1e-9);
    EXPECT_NEAR(drawn[1].y, 44, 1e-9);
    minion_->task->inHomeRoom = false;
    EXPECT_EQ(draw().size(), 1u) << "away from the monolith: no item";
}

TEST_F(MinionRenderTest, AShotRunsFromTheMinionToTheTargetAboveTheFloor) {
    give(TaskType::weapons, true);
    // With update(0, 0, 0), grid (x, y) projects to (50 x, 25 y) and a height z lifts the point by
    // z, so the shot runs from (100, 0) to (300, -40).
    minion_->x = 2;
    minion_->y = 0;
    Actor aim;
    aim.x = 6;
    aim.y = 0;
    aim.z = 40;
    Shooter weapon(0.1, 1.0, 1.0, 1.0, 10.0, Sfx::minion_fire);
    weapon.scan({&aim});
    weapon.update(minion_->x, minion_->y, 1.0, NullWorldEffects::instance());  // reloaded: the shot starts
    weapon.update(minion_->x, minion_->y, 0.5, NullWorldEffects::instance());
    ASSERT_TRUE(weapon.shooting());
    ASSERT_NEAR(weapon.shotProgress(), 0.5, 1e-9);
    minion_->shooter = &weapon;

    // The minion is drawn at (0, 0), yet the beam is probed around (200, -20), so the shot's ends
    // come from the minion's and the target's grid positions, not from the draw position.
    draw(0, 0);
    // From (100, 0) to (300, -40): at progress 0.5 a bolt from 0.35 to 0.65 of the way.
    const pf::Point at = {100 + 200 * 0.5, -40 * 0.5};
    const auto beam = test::paintAt(target_.graphics(), at);
    ASSERT_TRUE(beam.has_value());
    EXPECT_EQ(beam->rgb, Settings::COLOR_WEAPON_LASER);
    EXPECT_FALSE(test::paintAt(target_.graphics(), {100 + 200 * 0.3, -40 * 0.3}).has_value());
    EXPECT_FALSE(test::paintAt(target_.graphics(), {100 + 200 * 0.7, -40 * 0.7}).has_value());

    draw(0, 0, false);
    EXPECT_FALSE(test::paintAt(target_.graphics(), at).has_value()) << "the task picker's icons have no lasers";
    // A target with hp 0 gets no beam, even though the shooter is still mid-shot.
    aim.hp = 0;
    draw(0, 0);
    EXPECT_FALSE(test::paintAt(target_.graphics(), at).has_value()) << "no shot at the dead";
    // weapon is a local, so the minion's pointer to it is cleared before it goes out of scope.
    minion_->shooter = nullptr;
}

TEST_F(MinionRenderTest, TheStationsMinionsStandAtTheirProjectedPositions) {
    give(TaskType::construction, true);
    minion_->x = 1.5;
    minion_->y = -2;
    // addMinion puts the minion on the station's list, which renderMinions draws from.
    station_->addMinion(minion_);
    ItemRenderer::update(10, 20, 90);  // grid (x, y) at (10 - 50 y, (50 x + 20) / 2)
    target_.renderer.clearGraphics();
    ItemRenderer::renderMinions(target_, *station_);
    const auto drawn = test::SyntheticAtlas::drawsIn(target_.graphics());
    ASSERT_EQ(drawn.size(), 1u);
    // Grid (1.5, -2) projects to (10 - 50 x -2, (75 + 20) / 2), which is (110, 47.5).
    EXPECT_NEAR(drawn[0].x, 10 + 100, 1e-9);
    EXPECT_NEAR(drawn[0].y, (75 + 20) / 2.0, 1e-9);
}

}  // namespace
}  // namespace bh
