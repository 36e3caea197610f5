// The resource view: the three totals in their colours, right-aligned beside their icons, in the
// column of the normal layout and the row of the small one, rebuilt by every layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gui/ResourceView.h"
#include "support/PanelTestSupport.h"
#include "world/grid/BuildManager.h"
#include "world/grid/ResourceManager.h"

namespace bh {
namespace {

class ResourceViewTest : public test::PanelTest {
protected:
    // The sheet is loaded first because the icons are placed by their sprite metrics.
    void SetUp() override {
        loadSheet();
        stage().addChild(view_);
    }
    void setTotals(int energy, int material, int food) {
        resources_.energy = energy;
        resources_.material = material;
        resources_.food = food;
        // The totals are written first, then CHANGE is dispatched; the view refreshes its fields
        // only from the event.
        pf::Event change(ResourceManager::CHANGE);
        resources_.dispatchEvent(change);
    }
    // Where a field's text ends, in the view's units.
    static double rightEdge(const RTextField& field) { return field.x() + field.get_textWidth(); }
    // The top left corner of the i-th icon drawn.
    pf::Point iconCorner(std::size_t i) {
        // A fill's vertices run from firstVertex up to, but not including, endVertex. Their
        // smallest x and y give the corner; 1e9 starts above any coordinate.
        const auto& fill = view_.graphics().fills()[i];
        pf::Point corner{1e9, 1e9};
        for (std::size_t v = fill.firstVertex; v < fill.endVertex; ++v) {
            corner.x = std::min(corner.x, view_.graphics().vertices()[v].x);
            corner.y = std::min(corner.y, view_.graphics().vertices()[v].y);
        }
        return corner;
    }

    BuildManager build_;
    ResourceManager resources_{build_};
    ResourceView view_{context_, resources_};
};

TEST_F(ResourceViewTest, TheNormalLayoutStacksTheTotalsInTheirColoursBesideTheirIcons) {
    useStage(1280, 800);
    view_.handleResize();
    setTotals(15, 10, 8);
    ASSERT_EQ(view_._fields.size(), 3u);
    const char* texts[] = {"15 ", "10 ", "8 "};
    const std::uint32_t colors[] = {0x59C2B5, 0x914266, 0xEDA81E};
    for (std::size_t i = 0; i < 3; ++i) {
        const RTextField& field = *view_._fields[i];
        EXPECT_EQ(field.get_text(), texts[i]);
        EXPECT_EQ(field.get_textColor(), colors[i]);
        EXPECT_EQ(field.y(), 28.0 * static_cast<double>(i));
        // The box runs from -93 and is 40 wide, so every field ends at -93 + 40 = -53 whatever its
        // width.
        EXPECT_DOUBLE_EQ(rightEdge(field), -53) << "right-aligned in the box from -93, 40 wide";
    }
    EXPECT_EQ(view_.x(), 1280);
    // One icon per total, anchored 66 right of its box and 12 below its top.
    const auto& fills = view_.graphics().fills();
    ASSERT_EQ(fills.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const SpriteMetrics sprite = TextureManager::metricsFor(ResourceView::TEXTURE[i]);
        const pf::Point corner = iconCorner(i);
        // -27 is the box start plus 66: -93 + 66.
        EXPECT_DOUBLE_EQ(corner.x - sprite.offsetX, -27) << ResourceView::TEXTURE[i];
        EXPECT_DOUBLE_EQ(corner.y - sprite.offsetY, 28.0 * static_cast<double>(i) + 12) << ResourceView::TEXTURE[i];
    }

    view_.show(true);
    advance(0.05);
    // On the 800-high stage this is 709.
    EXPECT_EQ(view_.y(), 800 - 91);
}

TEST_F(ResourceViewTest, TheSmallLayoutPutsTheTotalsInARowEachEndingTwentyLeftOfItsIcon) {
    useStage(1280, 720);
    view_.handleResize();
    // One-digit and three-digit totals must end at the same edge, which proves right alignment.
    // The fields end at -145, -95 and -45.
    for (const int total : {7, 123}) {
        setTotals(total, total, total);
        for (std::size_t i = 0; i < 3; ++i) {
            const RTextField& field = *view_._fields[i];
            EXPECT_EQ(field.y(), 3);
            EXPECT_DOUBLE_EQ(rightEdge(field), 50.0 * static_cast<double>(i) - 145) << total;
            EXPECT_EQ(field.get_defaultTextFormat().size, 17);
        }
    }
}

TEST_F(ResourceViewTest, EveryLayoutReplacesTheFieldsAndKeepsTheTotals) {
    useStage(1280, 800);
    view_.handleResize();
    setTotals(3, 4, 5);
    // Two re-layouts over the same totals. Replaced rather than appended fields and fills leave
    // three of each, with the last text kept.
    useStage(1280, 720);
    view_.handleResize();
    useStage(1280, 800);
    view_.handleResize();
    EXPECT_EQ(view_.numChildren(), 3);
    EXPECT_EQ(view_._fields.size(), 3u);
    EXPECT_EQ(view_.graphics().fills().size(), 3u);
    EXPECT_EQ(view_._fields[2]->get_text(), "5 ");
}

}  // namespace
}  // namespace bh
