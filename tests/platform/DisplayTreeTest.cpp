/*
 * Exercises the pf display tree: child ordering and reparenting, rejection of invalid operations,
 * containment, link cleanup when objects are destroyed, stage lookup, property storage, local and
 * world transforms, AddedToStage, the resize walk and bounds. The objects are stack locals linked
 * into trees, so the destruction test relies on scope order. Results are read back through
 * children(), parent(), stage() and the coordinate conversions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Shape.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

namespace pf {
namespace {

// Copies the children range into a vector of pointers, so a whole child order compares in one
// expectation.
std::vector<const DisplayObject*> childrenOf(const DisplayObjectContainer& container) {
    return {container.children().begin(), container.children().end()};
}

TEST(DisplayTreeTest, AddChildAppendsOnTopAndMovesExistingChildren) {
    Sprite parent, other;
    Shape a, b, c;
    parent.addChild(a);
    parent.addChild(b);
    parent.addChild(c);
    EXPECT_EQ(childrenOf(parent), (std::vector<const DisplayObject*>{&a, &b, &c}));

    parent.addChild(a);  // re-adding brings it to the top
    EXPECT_EQ(childrenOf(parent), (std::vector<const DisplayObject*>{&b, &c, &a}));
    // From b, c, a: a is taken out first, leaving b, c, and is then inserted at 0, giving a, b, c.
    parent.addChildAt(a, 0);
    EXPECT_EQ(childrenOf(parent), (std::vector<const DisplayObject*>{&a, &b, &c}));
    // Taking c out of a, b, c leaves a, b; inserting it at 1 gives a, c, b.
    parent.addChildAt(c, 1);
    EXPECT_EQ(childrenOf(parent), (std::vector<const DisplayObject*>{&a, &c, &b}));

    other.addChild(c);  // taken from its old parent
    EXPECT_EQ(c.parent(), &other);
    EXPECT_EQ(childrenOf(parent), (std::vector<const DisplayObject*>{&a, &b}));
    EXPECT_EQ(parent.getChildIndex(b), 1);
    EXPECT_EQ(&parent.getChildAt(0), &a);
}

TEST(DisplayTreeTest, InvalidTreeOperationsThrowAndChangeNothing) {
    Stage stage(10, 10);
    Sprite top, middle, bottom;
    Shape stray;
    stage.addChild(top);
    top.addChild(middle);
    middle.addChild(bottom);

    EXPECT_THROW(bottom.addChild(top), std::invalid_argument);  // an ancestor below itself
    EXPECT_THROW(top.addChild(top), std::invalid_argument);
    EXPECT_THROW(top.addChild(stage), std::invalid_argument);
    // top holds only middle, so a new child fits at index 0 or 1; both 2 and -1 are out of range.
    EXPECT_THROW(top.addChildAt(stray, 2), std::out_of_range);
    EXPECT_THROW(top.addChildAt(stray, -1), std::out_of_range);
    EXPECT_THROW(top.addChildAt(middle, 1), std::out_of_range);  // only index 0 left once it moves
    EXPECT_THROW(top.removeChild(stray), std::invalid_argument);
    EXPECT_THROW(top.getChildAt(1), std::out_of_range);
    // bottom is a grandchild of top, not a child, so it has no index there.
    EXPECT_THROW(top.getChildIndex(bottom), std::invalid_argument);
    EXPECT_EQ(top.parent(), &stage);
    EXPECT_EQ(childrenOf(top), std::vector<const DisplayObject*>{&middle});
    EXPECT_EQ(stray.parent(), nullptr);
}

TEST(DisplayTreeTest, ContainsCoversItselfAndDescendants) {
    Sprite top, middle, side;
    Shape leaf;
    top.addChild(middle);
    middle.addChild(leaf);
    EXPECT_TRUE(top.contains(top));
    EXPECT_TRUE(top.contains(leaf));
    EXPECT_FALSE(middle.contains(top));
    EXPECT_FALSE(top.contains(side));
    top.removeChildren();
    EXPECT_EQ(top.numChildren(), 0);
    EXPECT_EQ(middle.parent(), nullptr);
    EXPECT_FALSE(top.contains(leaf));
}

// Destroying a child removes it from its parent, and destroying a parent clears its children's
// parent links, so the orphan can join another parent afterwards.
TEST(DisplayTreeTest, DestructionLeavesNoDanglingLinks) {
    Sprite parent;
    Shape kept;
    {
        Shape temporary;
        parent.addChild(temporary);
        parent.addChild(kept);
    }
    EXPECT_EQ(childrenOf(parent), std::vector<const DisplayObject*>{&kept});

    Shape orphan;
    {
        Sprite shortLived;
        shortLived.addChild(orphan);
    }
    EXPECT_EQ(orphan.parent(), nullptr);
    EXPECT_EQ(orphan.stage(), nullptr);
    parent.addChild(orphan);
    EXPECT_EQ(orphan.parent(), &parent);
}

TEST(DisplayTreeTest, StageIsFoundThroughAncestors) {
    Stage stage(10, 10);
    Sprite root, panel;
    root.addChild(panel);
    EXPECT_EQ(panel.stage(), nullptr);
    stage.addChild(root);
    EXPECT_EQ(panel.stage(), &stage);
    EXPECT_EQ(stage.stage(), &stage);
}

TEST(DisplayTreeTest, RotationIsNormalisedOtherPropertiesReadBackExactly) {
    struct Case {
        double set;
        double read;
    };
    // Rotation reads back in the range above -180 up to 180: -180 becomes 180, 190 becomes -170,
    // 540 becomes 180 and 720.25 becomes 0.25.
    const Case cases[] = {{45.5, 45.5}, {180, 180}, {-180, 180},    {190, -170},       {-190, 170},
                          {360, 0},     {540, 180}, {720.25, 0.25}, {-179.75, -179.75}};
    Shape shape;
    for (const Case& c : cases) {
        shape.setRotation(c.set);
        EXPECT_EQ(shape.rotation(), c.read) << "set " << c.set;
    }
    // 0.1 + 0.2 is not exactly 0.3, so exact equality shows these setters store the double
    // unchanged.
    const double odd = 0.1 + 0.2;
    shape.setScaleX(odd);
    shape.setScaleY(odd * 0.5);
    shape.setX(odd);
    shape.setAlpha(odd);
    EXPECT_EQ(shape.scaleX(), odd);
    EXPECT_EQ(shape.scaleY(), odd * 0.5);
    EXPECT_EQ(shape.x(), odd);
    EXPECT_EQ(shape.alpha(), odd);
}

TEST(DisplayTreeTest, LocalMatrixScalesThenRotatesThenTranslates) {
    Shape shape;
    shape.setX(10);
    shape.setY(20);
    shape.setScaleX(2);
    shape.setScaleY(3);
    shape.setRotation(90);
    // (1, 0) scales to (2, 0), rotates 90 degrees to (0, 2) and moves to (10, 22); (0, 1) scales
    // to (0, 3), rotates to (-3, 0) and moves to (7, 20).
    const Point p = shape.localToGlobal({1, 0});
    const Point q = shape.localToGlobal({0, 1});
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 22);
    EXPECT_EQ(q.x, 7);
    EXPECT_EQ(q.y, 20);
}

// A rotated child under a parent scaled unevenly: the world transform is sheared.
TEST(DisplayTreeTest, SkewedWorldTransformRoundTrips) {
    Stage stage(1280, 720);
    Sprite root, wrapper, rotated;
    stage.addChild(root);
    root.addChild(wrapper);
    wrapper.addChild(rotated);
    root.setScaleX(2);  // the screen scale
    root.setScaleY(2);
    wrapper.setX(300);
    wrapper.setY(200);
    wrapper.setScaleX(1.5);  // zoom, and half of it vertically
    wrapper.setScaleY(0.75);
    rotated.setRotation(45);

    const double h = std::sqrt(0.5);
    const Point global = rotated.localToGlobal({10, 0});
    // (10, 0) rotates to (10h, 10h); the wrapper scales it to (15h, 7.5h) and adds (300, 200); the
    // root then doubles both coordinates.
    EXPECT_NEAR(global.x, 2 * (300 + 1.5 * 10 * h), 1e-9);
    EXPECT_NEAR(global.y, 2 * (200 + 0.75 * 10 * h), 1e-9);

    // globalToLocal inverts the whole sheared transform, so far points come back within 1e-9 as
    // well as near ones.
    for (Point p : {Point{0, 0}, Point{10, 0}, Point{-7.25, 33.5}, Point{1000, -2000}}) {
        const Point back = rotated.globalToLocal(rotated.localToGlobal(p));
        EXPECT_NEAR(back.x, p.x, 1e-9);
        EXPECT_NEAR(back.y, p.y, 1e-9);
    }
    // A point on the stage's vertical axis does not map to a vertical line in the child's space.
    const Point a = rotated.globalToLocal({600, 0});
    const Point b = rotated.globalToLocal({600, 100});
    EXPECT_GT(std::abs(a.x - b.x), 1);
    EXPECT_GT(std::abs(a.y - b.y), 1);
}

TEST(DisplayTreeTest, AddedToStageReachesTheNewSubtreeOnce) {
    Stage stage(10, 10);
    Sprite root, main, child;
    std::vector<std::string> heard;
    main.addEventListener(EventType::AddedToStage, [&](Event& event) {
        heard.push_back("main");
        EXPECT_EQ(event.target(), &main);
    });
    child.addEventListener(EventType::AddedToStage, [&](Event&) { heard.push_back("child"); });
    main.addChild(child);
    root.addChild(main);
    // root is not on a stage yet, so building the subtree fires nothing.
    EXPECT_TRUE(heard.empty());

    stage.addChild(root);
    EXPECT_EQ(heard, (std::vector<std::string>{"main", "child"}));
    root.addChild(main);  // moved while on the stage
    // The move keeps main on the stage, so no second AddedToStage fires.
    EXPECT_EQ(heard.size(), 2u);
}

// Appends its name to a shared log on each resize; the log is held by reference, so the vector
// must outlive every Recorder.
struct Recorder : Sprite {
    Recorder(std::string label, std::vector<std::string>& heard) : name(std::move(label)), log(heard) {}
    void onStageResize() override { log.push_back(name); }
    std::string name;
    std::vector<std::string>& log;
};

TEST(DisplayTreeTest, ResizeWalkVisitsParentsBeforeChildrenInChildOrder) {
    std::vector<std::string> log;
    Stage stage(10, 10);
    Recorder a("a", log), a1("a1", log), a2("a2", log), b("b", log), late("late", log);
    stage.addChild(a);
    stage.addChild(b);
    a.addChild(a1);
    a.addChild(a2);
    // A hook that adds a child while the walk is under way: the walk reaches it too.
    struct Adder : Recorder {
        using Recorder::Recorder;
        Recorder* toAdd = nullptr;
        // Logs first, then adds late to itself; late appearing last in the log shows the walk
        // reads children only after each hook returns.
        void onStageResize() override {
            Recorder::onStageResize();
            if (toAdd != nullptr) addChild(*toAdd);
        }
    } adder("adder", log);
    adder.toAdd = &late;
    b.addChild(adder);
    stage.walkResize();
    // Depth-first order: each parent comes before its children, siblings follow child order, and
    // b's subtree follows all of a's.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a1", "a2", "b", "adder", "late"}));
}

TEST(DisplayTreeTest, BoundsCoverVisibleDrawingInTheRequestedSpace) {
    Stage stage(100, 100);
    Sprite panel;
    Shape box, hidden;
    stage.addChild(panel);
    panel.addChild(box);
    panel.addChild(hidden);
    panel.setX(50);
    panel.setScaleX(2);
    box.setX(5);
    box.graphics().beginFill(0xFF0000);
    // A negative height still yields a box from y -4 to 0, as the bounds below show.
    box.graphics().drawRect(0, 0, 10, -4);
    hidden.graphics().beginFill(0xFF0000);
    hidden.graphics().drawRect(0, 0, 500, 500);
    hidden.setVisible(false);

    // With no target space, the bounds are in panel's own space: box's x of 5 counts, panel's own
    // offset and scale do not, and the hidden shape adds nothing.
    const Rect own = panel.getBounds();
    EXPECT_EQ(own.x, 5);
    EXPECT_EQ(own.y, -4);
    EXPECT_EQ(own.width, 10);
    EXPECT_EQ(own.height, 4);
    const Rect onStage = panel.getBounds(&stage);
    // On the stage, x is 50 + 2 × 5 = 60 and width is 2 × 10 = 20.
    EXPECT_EQ(onStage.x, 60);
    EXPECT_EQ(onStage.width, 20);
    // An empty sprite has zero-size bounds.
    const Rect nothing = Sprite().getBounds();
    EXPECT_EQ(nothing.width, 0);
    EXPECT_EQ(nothing.height, 0);
}

}  // namespace
}  // namespace pf
