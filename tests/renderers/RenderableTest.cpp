/*
 * Checks that a Renderable's click box is an invisible filled child that lets the stage's hit test
 * find the panel where nothing else is drawn, and that setting the box again resizes that same
 * child.
 */
#include <gtest/gtest.h>

#include "platform/Stage.h"
#include "renderers/Renderable.h"

namespace bh {
namespace {

TEST(RenderableTest, TheClickBoxCatchesPressesWhereNothingIsDrawn) {
    pf::Stage stage(400, 300);
    Renderable panel;
    stage.addChild(panel);
    panel.setX(50);
    EXPECT_EQ(&stage.hitTarget({60, 10}), &stage) << "nothing drawn: nothing hit";

    // The box starts at the panel's x of 50, so it covers stage x 50 to 150 and y 0 to 40: (149,
    // 39) hits it and (151, 10) misses.
    panel.setClickBox(0, 0, 100, 40);
    EXPECT_EQ(&stage.hitTarget({60, 10}), &panel);
    EXPECT_EQ(&stage.hitTarget({149, 39}), &panel);
    EXPECT_EQ(&stage.hitTarget({151, 10}), &stage);
    ASSERT_EQ(panel.numChildren(), 1);
    EXPECT_EQ(panel.getChildAt(0).drawnGraphics()->fills().front().alpha, 0) << "and it is not seen";
}

TEST(RenderableTest, ASecondCallResizesTheSameBox) {
    pf::Stage stage(400, 300);
    Renderable panel;
    stage.addChild(panel);
    Renderable child;
    panel.addChild(child);
    panel.setClickBox(0, 0, 100, 40);
    Renderable later;
    panel.addChild(later);
    panel.setClickBox(0, 0, 20, 20);
    ASSERT_EQ(panel.numChildren(), 3);
    EXPECT_EQ(panel.getChildIndex(child), 0);
    EXPECT_EQ(panel.getChildIndex(later), 2) << "children added later lie above the box";
    EXPECT_EQ(&stage.hitTarget({10, 10}), &panel);
    EXPECT_EQ(&stage.hitTarget({60, 10}), &stage) << "the old size is gone";
}

}  // namespace
}  // namespace bh
