// Enemies as the item renderer draws them: worm shadows under every body, scouts with their ping,
// pyramids, the shots, the hit colour, and the arrows of enemies off screen.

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
#include "support/GameTestSupport.h"
#include "support/RenderProbe.h"
#include "support/SyntheticAtlas.h"
#include "world/actors/Actor.h"
#include "world/actors/EnemyPyramid.h"
#include "world/actors/EnemyScout.h"
#include "world/actors/EnemyWorm.h"
#include "world/actors/Shooter.h"

namespace bh {
namespace {

using Draw = test::SyntheticAtlas::Draw;

class EnemyRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::SyntheticAtlas::install();
        ItemRenderer::update(0, 0, 0);  // grid (x, y) at (50 x, 25 y)
    }
    template <class T>
    T* enemy(double x, double y, double z) {
        T* made = WorldArena::make<T>(x, y);
        made->z = z;
        enemies_.push_back(made);
        return made;
    }
    // A shot of `weapon` under way at `aim` from (x, y), at progress 0.5.
    static void shootHalfway(Shooter& weapon, Actor& aim, double x, double y) {
        weapon.scan({&aim});
        weapon.update(x, y, weapon.reloadDuration, NullWorldEffects::instance());
        weapon.update(x, y, weapon.shootDuration / 2, NullWorldEffects::instance());
        ASSERT_TRUE(weapon.shooting());
    }
    std::vector<Draw> draws() const { return test::SyntheticAtlas::drawsIn(layer_.graphics()); }

    test::CleanStatics statics_;
    std::vector<Enemy*> enemies_;
    Renderable layer_;
    Renderable indicators_;
};

TEST_F(EnemyRenderTest, WormShadowsLieUnderEveryEnemyAndHitWormsDarken) {
    EnemyWorm* first = enemy<EnemyWorm>(2, 1, 60);
    enemy<EnemyScout>(3, 3, 50);
    EnemyWorm* second = enemy<EnemyWorm>(-1, 2, 60);
    second->wasDamaged = 0.5;
    ItemRenderer::renderEnemies(layer_, nullptr, enemies_, true);

    const auto& fills = layer_.graphics().fills();
    ASSERT_GE(fills.size(), 2u);
    EXPECT_EQ(fills[0].rgb, Settings::COLOR_BACKGROUND);
    EXPECT_DOUBLE_EQ(fills[0].alpha, 0.3);
    EXPECT_EQ(fills[1].rgb, Settings::COLOR_BACKGROUND) << "both shadows before any body";
    std::vector<std::uint32_t> bodies;
    for (std::size_t i = 2; i < fills.size(); ++i) {
        if (fills[i].bitmap == nullptr) bodies.push_back(fills[i].rgb);
    }
    EXPECT_EQ(bodies, (std::vector<std::uint32_t>{ItemRenderer::COLOR_WORM, ItemRenderer::COLOR_WORM_HIT}));

    // The outline follows this frame's projection: a new worm's nose lies a quarter cell south of
    // it, at (2, 1.25), 60 above its shadow.
    EXPECT_NEAR(first->verts[0], 100, 1e-9);
    EXPECT_NEAR(first->shadowverts[1], 1.25 * 25, 1e-9);
    EXPECT_NEAR(first->verts[1], first->shadowverts[1] - 60, 1e-9);
}

TEST_F(EnemyRenderTest, ScoutsAndPyramidsStandOverTheirShadows) {
    EnemyScout* scout = enemy<EnemyScout>(2, 4, 50);
    scout->frame = 7.6;
    enemy<EnemyPyramid>(-2, 2, 60);
    ItemRenderer::renderEnemies(layer_, nullptr, enemies_, true);
    const auto drawn = draws();
    ASSERT_EQ(drawn.size(), 5u);
    const struct {
        const char* sprite;
        int frame;
        double x, y;
    } expected[] = {
        {"enemy-scout-shadow", 0, 100, 100},   {"radio-ping", 7, 100, 100 - 50},    {"enemy-scout", 0, 100, 50},
        {"enemy-pyramid-shadow", 0, -100, 50}, {"enemy-pyramid", 0, -100, 50 - 60},
    };
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].sprite, expected[i].sprite);
        EXPECT_EQ(drawn[i].frame, expected[i].frame);
        EXPECT_NEAR(drawn[i].x, expected[i].x, 1e-9);
        EXPECT_NEAR(drawn[i].y, expected[i].y, 1e-9);
    }
}

TEST_F(EnemyRenderTest, AnEnemysShotSpansTheWholeWayFromItsBodyToTheTargetsFeet) {
    EnemyWorm* worm = enemy<EnemyWorm>(0, 0, 40);
    Actor aim;
    aim.x = 2;
    aim.y = 0;
    aim.z = 10;  // the beam ends on the ground point all the same
    shootHalfway(*worm->shooter, aim, worm->x, worm->y);
    for (bool instant : {false, true}) {
        SCOPED_TRACE(instant);
        worm->instantShot = instant;
        layer_.renderer.clearGraphics();
        ItemRenderer::renderEnemies(layer_, nullptr, enemies_, true);
        // From (0, -40) to (100, 0), whatever the progress.
        for (double t : {0.2, 0.5, 0.95}) {
            const auto beam = test::paintAt(layer_.graphics(), {100 * t, -40 + 40 * t});
            ASSERT_TRUE(beam.has_value()) << t;
            EXPECT_EQ(beam->rgb, Settings::COLOR_ENEMY_LASER);
        }
    }
    aim.hp = 0;
    layer_.renderer.clearGraphics();
    ItemRenderer::renderEnemies(layer_, nullptr, enemies_, true);
    for (const auto& fill : layer_.graphics().fills()) EXPECT_NE(fill.rgb, Settings::COLOR_ENEMY_LASER);
}

TEST_F(EnemyRenderTest, EnemiesOffTheStageGetArrowsInTheInterfacesLayer) {
    ItemRenderer::setOffscreenLimits(106, 1250, 593, 30);
    // The item layer sits at the view centre, zoomed 2: a canvas point (cx, cy) is at
    // (640 + 2 cx, 460 + 2 cy) on the stage.
    layer_.setX(640);
    layer_.setY(460);
    layer_.setScaleX(2);
    layer_.setScaleY(2);
    enemy<EnemyScout>(1, 1, 40);             // canvas (50, -15), stage (740, 430): on screen
    enemy<EnemyScout>(0, -20, 40);           // canvas (0, -540), stage (640, -620): above
    enemy<EnemyScout>(20, 2, 20);            // canvas (1000, 30), stage (2640, 520): to the right
    enemy<EnemyScout>(-20, 30, 0);           // canvas (-1000, 750), stage (-1360, 1960): below and left
    for (Enemy* e : enemies_) e->age = 0.1;  // bob 5 sin(1)
    const double bob = 5 * std::sin(1.0);
    ItemRenderer::renderEnemies(layer_, &indicators_, enemies_, true);
    const auto arrows = test::SyntheticAtlas::drawsIn(indicators_.graphics());
    ASSERT_EQ(arrows.size(), 3u);
    EXPECT_EQ(arrows[0].frame, 0);
    EXPECT_NEAR(arrows[0].x, 640, 1e-9);
    EXPECT_NEAR(arrows[0].y, 106 + bob, 1e-9);
    EXPECT_EQ(arrows[1].frame, 1);
    EXPECT_NEAR(arrows[1].x, 1250 - bob, 1e-9);
    EXPECT_NEAR(arrows[1].y, 520, 1e-9);
    EXPECT_EQ(arrows[2].frame, 2) << "below and to the left: below wins";
    EXPECT_NEAR(arrows[2].x, 30, 1e-9);
    EXPECT_NEAR(arrows[2].y, 593 - bob, 1e-9);
    EXPECT_EQ(draws().size(), 4u * 3) << "the enemies themselves stay in the item layer";
}

}  // namespace
}  // namespace bh
