// The queue preview: the next three pieces at their slots, sizes and shades after a reset, the
// stack moving forward one place when the queue advances, and the slots chosen for the layout at
// creation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/BuildEvent.h"
#include "gui/BlockQueuePreview.h"
#include "platform/Geometry.h"
#include "platform/Graphics.h"
#include "renderers/GridRenderer.h"
#include "renderers/Renderable.h"
#include "support/PanelTestSupport.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Room.h"

namespace bh {
namespace {

// Drives a preview bound to its own BuildManager: send dispatches a BuildEvent of the given type
// on that manager, and make builds the preview and adds it to the stage while the test keeps
// ownership.
class BlockQueuePreviewTest : public test::PanelTest {
protected:
    void send(const char* type) {
        BuildEvent event(type);
        build_.dispatchEvent(event);
    }
    std::unique_ptr<BlockQueuePreview> make() {
        auto preview = std::make_unique<BlockQueuePreview>(context_, build_);
        stage().addChild(*preview);
        return preview;
    }
    // Where child k is centred for the queue's piece at position j.
    double centringX(int j) {
        const Room* shape = build_.queue.getRoomShape(build_.queue.shapes[static_cast<std::size_t>(j)]);
        // Grows with the shape's offset plus its mean centre; for example, offsetX 1 with
        // avgCenterX 0.5 gives -67.5.
        return -45 * (shape->offsetX + shape->avgCenterX);
    }

    BuildManager build_;
};

TEST_F(BlockQueuePreviewTest, AfterAResetTheNextPieceStandsLargestAndBrightestInFront) {
    useStage(1280, 800);
    auto preview = make();
    // Four shapes are queued, and the preview shows the first three.
    build_.queue.shapes = {1, 5, 2, 0};
    send(BuildEvent::QUEUE_RESET);
    struct Slot {
        double x, y, scale, rotation;
        std::uint32_t color;
        int queuePosition;
    };
    // Holder k shows queue position 2 - k: holder 0 is the back piece, smallest and darkest, and
    // holder 2 is the front piece, largest and brightest, with the rotation alternating between 45
    // and -45.
    const Slot slots[] = {
        {94, 60, 0.2, 45, 0x6D6D6D, 2},
        {49, 100, 0.3, -45, 0x8C8C8C, 1},
        {80, 172, 0.7, 45, 0xDBDBDB, 0},
    };
    for (std::size_t k = 0; k < 3; ++k) {
        const Renderable& holder = *preview->_blocksParent[k];
        EXPECT_EQ(holder.x(), slots[k].x) << k;
        EXPECT_EQ(holder.y(), slots[k].y) << k;
        EXPECT_DOUBLE_EQ(holder.scaleX(), slots[k].scale) << k;
        EXPECT_DOUBLE_EQ(holder.scaleY(), slots[k].scale) << k;
        EXPECT_DOUBLE_EQ(holder.rotation(), slots[k].rotation) << k;
        const auto& fills = preview->_blocksChild[k]->graphics().fills();
        ASSERT_FALSE(fills.empty()) << k;
        for (const auto& fill : fills) EXPECT_EQ(fill.rgb, slots[k].color) << k;
        EXPECT_DOUBLE_EQ(preview->_blocksChild[k]->x(), centringX(slots[k].queuePosition)) << k;
    }
    // The whole preview is squashed to half height, on top of each holder's own scale.
    EXPECT_DOUBLE_EQ(preview->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(preview->_blocksParent[0]->alpha(), 0) << "the back piece fades in";
    // Alpha rises from 0 to under a half by 0.5 s and reaches 1 by 1.05 s, so the fade eases in
    // and lasts at most that long.
    advance(0.5);
    const double halfway = preview->_blocksParent[0]->alpha();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 0.5) << "easing in";
    advance(0.55);
    EXPECT_DOUBLE_EQ(preview->_blocksParent[0]->alpha(), 1);
}

// The painted area of each fill of a drawing.
std::vector<pf::Rect> fillBoxes(const pf::Graphics& drawing) {
    std::vector<pf::Rect> boxes;
    for (const pf::Graphics::Fill& fill : drawing.fills()) {
        // Each edge starts beyond any coordinate, so the first vertex of a fill sets all four
        // edges and later vertices only widen the box.
        double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
        for (std::size_t v = fill.firstVertex; v < fill.endVertex; ++v) {
            const pf::Graphics::Vertex& vertex = drawing.vertices()[v];
            left = std::min(left, vertex.x);
            right = std::max(right, vertex.x);
            top = std::min(top, vertex.y);
            bottom = std::max(bottom, vertex.y);
        }
        boxes.push_back({left, top, right - left, bottom - top});
    }
    return boxes;
}

TEST_F(BlockQueuePreviewTest, EachPieceIsDrawnAsAnUnbuiltPieceOutlineNotAsSolidSquares) {
    useStage(1280, 800);
    auto preview = make();
    build_.queue.shapes = {1, 5, 2, 0};
    send(BuildEvent::QUEUE_RESET);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Maps holder k to its queue position, as in the first test, so holder 2 draws the head.
        const std::size_t j = 2 - k;
        const pf::Graphics& drawn = preview->_blocksChild[k]->graphics();

        // What the grid renderer draws for the unbuilt piece in the slot's grey.
        Renderable expected;
        GridRenderer::render(expected, *build_.queue.getRoomShape(build_.queue.shapes[j]), false, false,
                             static_cast<int>(BlockQueuePreview::colors[j]), true);
        ASSERT_EQ(drawn.vertices().size(), expected.graphics().vertices().size());
        for (std::size_t v = 0; v < drawn.vertices().size(); ++v) {
            EXPECT_DOUBLE_EQ(drawn.vertices()[v].x, expected.graphics().vertices()[v].x) << v;
            EXPECT_DOUBLE_EQ(drawn.vertices()[v].y, expected.graphics().vertices()[v].y) << v;
        }

        // Which is frames of thin bars: a piece of four cells has at least eight of them (its
        // outer sides), and no fill is a cell's square.
        const std::vector<pf::Rect> boxes = fillBoxes(drawn);
        EXPECT_GE(boxes.size(), 8u);
        for (const pf::Rect& box : boxes) {
            // Each bar's short side is the unbuilt cell height and its long side the unbuilt cell
            // width, whichever way the bar lies.
            EXPECT_DOUBLE_EQ(std::min(box.width, box.height), GridRenderer::CELL_UNCONSTRUCTED_H);
            EXPECT_DOUBLE_EQ(std::max(box.width, box.height), GridRenderer::CELL_UNCONSTRUCTED_W);
        }
    }
}

TEST_F(BlockQueuePreviewTest, AnAdvanceMovesTheHoldersOneAfterAnotherAndRestsAfterOnePointFourSeconds) {
    useStage(1280, 800);
    auto preview = make();
    build_.queue.shapes = {1, 5, 2, 0};
    send(BuildEvent::QUEUE_RESET);
    // Lets the reset's fade-in finish before the queue moves on.
    advance(1.1);
    build_.queue.shapes = {5, 2, 0, 3};
    // The queue now starts one piece later, and _offset stays 1 while the holders are moving.
    send(BuildEvent::QUEUE_NEXT);
    EXPECT_EQ(preview->_offset, 1);
    advance(0.1);
    EXPECT_NE(preview->_blocksParent[0]->x(), 94) << "holder 0 starts at once";
    EXPECT_EQ(preview->_blocksParent[1]->x(), 49) << "holder 1 waits 0.2 s";
    EXPECT_EQ(preview->_blocksParent[2]->x(), 80) << "holder 2 waits 0.4 s";
    // At 0.3 s after the advance, holder 1 has started and holder 2 has not yet.
    advance(0.2);
    EXPECT_NE(preview->_blocksParent[1]->x(), 49);
    EXPECT_EQ(preview->_blocksParent[2]->x(), 80);
    // At 1.2 s after the advance, the front holder is still moving and fading, and the offset is
    // still 1.
    advance(0.9);
    EXPECT_GT(preview->_blocksParent[2]->x(), 80) << "the front piece heads for the back slot";
    EXPECT_LT(preview->_blocksParent[2]->alpha(), 1) << "fading out";
    EXPECT_EQ(preview->_offset, 1);
    advance(0.3);  // 1.5 s after the advance
    EXPECT_EQ(preview->_offset, 0);
    // At rest the holders are back at their own slots at full alpha; the stack appears to move
    // because each holder's drawing is replaced by the piece one place further on.
    EXPECT_EQ(preview->_blocksParent[2]->x(), 80);
    EXPECT_DOUBLE_EQ(preview->_blocksParent[2]->alpha(), 1);
    EXPECT_DOUBLE_EQ(preview->_blocksChild[2]->x(), centringX(0)) << "redrawn one place further";
    EXPECT_LT(preview->_blocksParent[0]->alpha(), 1) << "the new back piece fades in";
}

TEST_F(BlockQueuePreviewTest, TwoAdvancesInQuickSuccessionEndAtRestWithTheLatestQueue) {
    useStage(1280, 800);
    auto preview = make();
    build_.queue.shapes = {1, 5, 2, 0};
    send(BuildEvent::QUEUE_RESET);
    advance(1.1);
    build_.queue.shapes = {5, 2, 0, 3};
    send(BuildEvent::QUEUE_NEXT);
    advance(0.1);
    // Sent 0.1 s into the first advance's animation.
    build_.queue.shapes = {2, 0, 3, 6};
    send(BuildEvent::QUEUE_NEXT);
    advance(3);
    // 3 s later both advances are done: the holders are at their slots, the front draws shapes[0]
    // of the latest queue and the back draws shapes[2].
    EXPECT_EQ(preview->_offset, 0);
    const double slotX[] = {94, 49, 80};
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(preview->_blocksParent[k]->x(), slotX[k]) << k;
    EXPECT_DOUBLE_EQ(preview->_blocksParent[2]->alpha(), 1);
    EXPECT_DOUBLE_EQ(preview->_blocksParent[0]->alpha(), 1);
    EXPECT_DOUBLE_EQ(preview->_blocksChild[2]->x(), centringX(0)) << "the front shows the latest head";
    EXPECT_DOUBLE_EQ(preview->_blocksChild[0]->x(), centringX(2));
}

TEST_F(BlockQueuePreviewTest, TheSlotsFollowTheLayoutAtCreationOnly) {
    useStage(1280, 720);
    auto small = make();
    // At 1280 by 720 the preview moves 10 to the left and the front slot sits at (105, 132).
    EXPECT_EQ(small->x(), -10);
    EXPECT_EQ(small->_blocksParent[2]->x(), 105);
    EXPECT_EQ(small->_blocksParent[2]->y(), 132);
    useStage(1280, 800);
    // Resizing keeps the slots and the position chosen at creation; only a preview made at 800
    // high gets x 0.
    small->handleResize();
    EXPECT_EQ(small->x(), -10);
    EXPECT_EQ(small->positions[2].x, 105);
    auto normal = make();
    EXPECT_EQ(normal->x(), 0);
    EXPECT_EQ(normal->positions[2].y, 86);
}

}  // namespace
}  // namespace bh
