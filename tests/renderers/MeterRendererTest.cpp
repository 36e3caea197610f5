/*
 * Checks MeterRenderer on a small station: the delivery bars of an unfinished room, the
 * per-resource build share, the pulsing priority marker and the monolith meter. The fixture places
 * a 2 x 2 weapons room whose entrance is cell (0, 0), so that room's meters are centred on the
 * origin and every probe point is an offset from it. Each check clears the Renderable, renders,
 * and asks test::paintAt which colour covers a point; an empty answer means nothing was painted
 * there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "core/Settings.h"
#include "renderers/MeterRenderer.h"
#include "renderers/Renderable.h"
#include "support/RenderProbe.h"
#include "support/StationModelTestSupport.h"
#include "world/grid/Cell.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

// A core at (-1, -1) with corridors north and south of it; rooms go east of the south one.
const std::vector<std::string> kSmallLevel = {
    "..........", "..........", "....#.....", "....C.....", "....#.....", "..........", "..........", "..........",
};

class MeterRendererTest : public StationModelTest {
protected:
    void SetUp() override {
        StationModelTest::SetUp();
        station_ = stationFrom(kSmallLevel);
        // Every later probe assumes the entrance is cell (0, 0); these asserts stop the test if
        // placement picks another cell, instead of letting every probe miss.
        room_ = place(*station_, CellType::weapon, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        ASSERT_NE(room_->entrance, nullptr);
        ASSERT_EQ(room_->entrance->x, 0);
        ASSERT_EQ(room_->entrance->y, 0);
    }

    // The colour drawn at a point relative to the entrance cell's centre (0, 0).
    std::optional<std::uint32_t> colourAt(double x, double y) const {
        const auto paint = test::paintAt(target_.graphics(), {x, y});
        if (!paint) return std::nullopt;
        return paint->rgb;
    }

    Station* station_ = nullptr;
    Room* room_ = nullptr;
    Renderable target_;
};

TEST_F(MeterRendererTest, DeliveryBarsStandOnTheEntranceAndFillFromTheTop) {
    const struct {
        const char* name;
        Price price;
        int energy, material, food;  // delivered
        // Expected colour at the top and bottom quarter of the bars at x -9, 0 and 9.
        std::optional<std::uint32_t> top[3];
        // The hex values are the colour a bar shows where it is not yet filled; std::nullopt means
        // no bar, because the price asks for none of that resource.
        std::optional<std::uint32_t> bottom[3];
    } cases[] = {
        {"a corridor needs no food",
         {1, 1, 0},
         0,
         0,
         0,
         {0x264A4A, 0x382130, std::nullopt},
         {0x264A4A, 0x382130, std::nullopt}},
        {"half of the material",
         {1, 4, 2},
         1,
         2,
         0,
         {Settings::COLOR_ENERGY, Settings::COLOR_MATERIAL, 0x564219},
         {Settings::COLOR_ENERGY, 0x382130, 0x564219}},
        {"all of it",
         {2, 2, 2},
         2,
         2,
         2,
         {Settings::COLOR_ENERGY, Settings::COLOR_MATERIAL, Settings::COLOR_FOOD},
         {Settings::COLOR_ENERGY, Settings::COLOR_MATERIAL, Settings::COLOR_FOOD}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        target_.renderer.clearGraphics();
        room_->price = c.price;
        room_->inventory->reset();
        room_->inventory->setMax(Resource::energy, 9);
        room_->inventory->setMax(Resource::material, 9);
        room_->inventory->setMax(Resource::food, 9);
        room_->inventory->add(Resource::energy, c.energy);
        room_->inventory->add(Resource::material, c.material);
        room_->inventory->add(Resource::food, c.food);
        MeterRenderer::renderMeters(target_, *station_, nullptr);
        for (int bar = 0; bar < 3; ++bar) {
            SCOPED_TRACE(bar);
            // Bars are centred at x -9, 0 and 9 and span y -11 to 11, so y -5.5 is in the top
            // quarter; material 2 of 4 fills down to y 0, so its top shows COLOR_MATERIAL.
            EXPECT_EQ(colourAt(-9 + 9 * bar, -5.5), c.top[bar]);
            // The 3.4 keeps the point inside the right edge of a 7-wide bar, whose half-width is
            // 3.5; y 5.5 is in the bottom quarter, still unfilled at half.
            EXPECT_EQ(colourAt(-9 + 9 * bar + 3.4, 5.5), c.bottom[bar]);
        }
        // x -5.4 falls in the gap between the energy bar's right edge at -5.5 and the material
        // bar's left edge at -3.5.
        EXPECT_FALSE(colourAt(-9 + 3.6, 0).has_value()) << "bars are 7 wide";
        EXPECT_FALSE(colourAt(0, -11.1).has_value()) << "and 22 tall";
    }
}

// The share is delivered over price, with no cap: 6 energy over a price of 4 gives 1.5. A price of
// 0 gives -1, and so does a resource outside the price such as rawfood; a price with nothing
// delivered gives 0.
TEST_F(MeterRendererTest, TheDeliveredShareIsPerResourceAndMinusOneWhenNotNeeded) {
    room_->price = {6, 0, 2};
    room_->inventory->add(Resource::energy, 6);
    room_->price = {4, 0, 2};
    EXPECT_DOUBLE_EQ(MeterRenderer::getBuildProgress(Resource::energy, *room_), 1.5) << "it can pass 1";
    EXPECT_EQ(MeterRenderer::getBuildProgress(Resource::material, *room_), -1);
    EXPECT_EQ(MeterRenderer::getBuildProgress(Resource::food, *room_), 0);
    EXPECT_EQ(MeterRenderer::getBuildProgress(Resource::rawfood, *room_), -1);
    EXPECT_EQ(MeterRenderer::getDarkResourceColor(Resource::weapon), Settings::COLOR_OUTLINE);
}

TEST_F(MeterRendererTest, APrioritisedSitePulsesAndStandsFurtherOutWhenSelected) {
    room_->constructionPriority = 2;
    room_->age = 0.4;
    // At age 0.4 the pulse is sin(0.8), about 0.717, so the marker sits about 24.72 above the
    // entrance when unselected and 29.72 when selected.
    const double pulse = std::sin(0.8);
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        target_.renderer.clearGraphics();
        MeterRenderer::renderMeters(target_, *station_, selected ? room_ : nullptr);
        // The entrance cell's north side is unlinked: its bar lies (45 + 3) / 2 + offset above.
        const double d = 24 + pulse + (selected ? 5 : 0);
        EXPECT_EQ(colourAt(0, -d), Settings::COLOR_PRIORITY);
        EXPECT_FALSE(colourAt(0, -d - 1.6).has_value());
        EXPECT_FALSE(colourAt(0, -d + 1.6).has_value());
    }
    room_->completeConstruction();
    target_.renderer.clearGraphics();
    MeterRenderer::renderMeters(target_, *station_, room_);
    EXPECT_EQ(test::triangleCount(target_.graphics()), 0u) << "a built weapons room shows no meter";
}

TEST(MonolithMeterTest, TheFillRisesFromTheFootWithASlopedTop) {
    Renderable target;
    const double x = 10, y = 20, b = y + 2;
    MeterRenderer::renderMonolithMeter(target, x, y, 1);
    auto colourAt = [&target](double px, double py) -> std::optional<std::uint32_t> {
        const auto paint = test::paintAt(target.graphics(), {px, py});
        return paint ? std::optional<std::uint32_t>(paint->rgb) : std::nullopt;
    };
    // The foot is b = y + 2 = 22. At full fill the top of the 4-wide column runs from b - 34 at
    // the left edge to b - 32 at the right: 33 high at the centre, with a slope of 1 each way.
    EXPECT_EQ(colourAt(x + 0.1, b - 33.9), MeterRenderer::COLOR_MONOLITH_FILL) << "the top slopes from b - 34";
    EXPECT_EQ(colourAt(x + 3.9, b - 33), MeterRenderer::COLOR_MONOLITH_BACK) << "to b - 32 on the right";
    EXPECT_EQ(colourAt(x + 3.9, b - 31.9), MeterRenderer::COLOR_MONOLITH_FILL);

    target.renderer.clearGraphics();
    MeterRenderer::renderMonolithMeter(target, x, y, 0.5);
    // At 0.5 the centre of the top is b - 16.5, so at x + 2 the point b - 16 is filled and b - 17
    // shows the dark back.
    EXPECT_EQ(colourAt(x + 2, b - 16), MeterRenderer::COLOR_MONOLITH_FILL);
    EXPECT_EQ(colourAt(x + 2, b - 17), MeterRenderer::COLOR_MONOLITH_BACK);
    EXPECT_EQ(colourAt(x + 2, b - 32.9), MeterRenderer::COLOR_MONOLITH_BACK) << "the dark bar is 33 tall";
    EXPECT_FALSE(colourAt(x + 4.1, b - 5).has_value()) << "and 4 wide";
}

}  // namespace
}  // namespace bh
