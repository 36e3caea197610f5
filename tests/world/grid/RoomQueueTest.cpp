/*
 * Checks RoomQueue, which keeps a short list of upcoming piece shapes numbered 0 to 6, refills it
 * through an injected draw function, and turns a shape into a fresh four-cell Room piece.
 * ScriptedDraws feeds exact shape choices, so a refill can be traced draw by draw. Loops over
 * seeded pf::Random check the rules that must hold for any draw. The tests cover the first fill,
 * the retry limit of a refill, next(), how returnRoom reorders and trims the list, and the cell
 * geometry that getRoomShape and getRoom build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <set>
#include <vector>

#include "platform/Random.h"
#include "support/StationModelTestSupport.h"
#include "world/grid/Cell.h"
#include "world/grid/GridManager.h"
#include "world/grid/Room.h"
#include "world/grid/RoomQueue.h"

namespace bh {
namespace {

// Draws that yield the given shapes, in order (for a choice among `choices` shapes), then 0.
class ScriptedDraws {
public:
    // Each shape becomes the midpoint of its slice of [0,1). With 7 choices, shape 3 becomes 3.5 /
    // 7 = 0.5, well away from the slice edges at 3/7 and 4/7.
    ScriptedDraws(std::vector<int> shapes, int choices) {
        for (int shape : shapes) values_.push_back((shape + 0.5) / choices);
    }
    // The lambda captures this, so the ScriptedDraws must outlive every use of the returned draw.
    // Once the script runs out, each draw returns 0.0, which the tests read as shape 0, and it
    // still counts in calls.
    RoomQueue::Draw draw() {
        return [this] {
            ++calls;
            if (values_.empty()) return 0.0;
            const double value = values_.front();
            values_.pop_front();
            return value;
        };
    }
    // Counts every draw, including those made after the script is used up, so a test can check
    // exactly how many draws a refill spent.
    int calls = 0;

private:
    std::deque<double> values_;
};

class RoomQueueTest : public StationModelTest {
protected:
    // A piece as the queue would return it after it was shown or placed.
    Room* pieceOf(int shape, bool finished) {
        // Only the piece is kept and the temporary queue is dropped, so these tests rely on the
        // piece not depending on the queue's contents.
        Room* piece = RoomQueue().getRoomShape(shape);
        // A progress of 1.0 makes the piece count as finished, and returnRoom then only trims the
        // list instead of reinserting the shape.
        if (finished) piece->constructionProgress = 1.0;
        return piece;
    }
};

// Across 50 seeds, the constructor's fill puts shape 3 first and fills the list to four, taking
// the rest from all seven shapes.
TEST_F(RoomQueueTest, FreshResetStartsWithShape3) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        pf::Random random(seed);
        RoomQueue queue([&] { return random.next(); });
        ASSERT_EQ(queue.shapes.size(), 4u);
        EXPECT_EQ(queue.shapes.front(), 3);
        for (int shape : queue.shapes) EXPECT_TRUE(shape >= 0 && shape <= 6);
    }
}

TEST_F(RoomQueueTest, DrawingSkipsShapesAlreadyQueued) {
    // Trace: the leading 3 costs no draw. The first refill draws 3 (already queued), then 0, so 2
    // draws. The second draws 0, 3, then 1, so 3 draws. The third draws 0, 1, then 2, so 3 draws.
    // That makes 8 calls in all.
    ScriptedDraws draws({3, 0, 0, 3, 1, 0, 1, 2}, 7);
    RoomQueue queue(draws.draw());
    EXPECT_EQ(queue.shapes, (std::vector<int>{3, 0, 1, 2}));
    EXPECT_EQ(draws.calls, 8);
}

// After reset(false), the first fill never draws beyond shape 5. The square only becomes possible
// in later refills, and over 200 seeds at least one of them must draw it.
TEST_F(RoomQueueTest, ResumedResetNeverDrawsTheSquareInItsFirstFill) {
    bool squareLaterDrawn = false;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        pf::Random random(seed);
        RoomQueue queue([&] { return random.next(); });
        // Replaces the constructor's fill, so the list checked below comes from the reset(false)
        // rule alone.
        queue.reset(false);
        ASSERT_EQ(queue.shapes.size(), 4u);
        for (int shape : queue.shapes) EXPECT_TRUE(shape >= 0 && shape <= 5) << "seed " << seed;
        for (int i = 0; i < 4; ++i) {
            // Each next drops the head and draws one shape onto the back, so the back is the
            // newest draw.
            queue.next();
            if (queue.shapes.back() == RoomQueue::kSquareShape) squareLaterDrawn = true;
        }
    }
    EXPECT_TRUE(squareLaterDrawn) << "later refills draw from every shape";
}

TEST_F(RoomQueueTest, DrawingGivesUpAfterSixRepeatsAndQueuesTheLastCandidate) {
    // The scripted six 3s use up the whole retry limit of the first refill, and the sixth
    // candidate is queued even though it repeats. The following refills get only 0s: 0 is new
    // once, then it repeats until the limit, which gives [3, 3, 0, 0].
    ScriptedDraws draws({3, 3, 3, 3, 3, 3}, 7);
    RoomQueue queue(draws.draw());  // reset(true): [3] then refills
    // The first refill spent six draws on shape 3 and queued the repeat; later refills got 0s.
    ASSERT_GE(queue.shapes.size(), 2u);
    EXPECT_EQ(queue.shapes[0], 3);
    EXPECT_EQ(queue.shapes[1], 3);
    EXPECT_EQ(queue.shapes.size(), 4u);

    // Here the first refill draws 3 (a repeat), then 5 (new), so it stops after two draws.
    ScriptedDraws early({3, 5}, 7);
    RoomQueue stopping(early.draw());
    EXPECT_EQ(stopping.shapes[1], 5) << "a new shape ends the drawing at once";
}

TEST_F(RoomQueueTest, RefillDrawCountIsLimited) {
    // An empty script means every draw returns 0.0.
    ScriptedDraws draws({}, 7);  // every draw yields shape 0
    RoomQueue queue(draws.draw());
    // [3] + 0 (1 draw) + 0 repeated (6 draws) twice.
    EXPECT_EQ(queue.shapes, (std::vector<int>{3, 0, 0, 0}));
    // One draw queues the first 0. Each of the two following refills spends the full retry limit
    // on repeats of 0.
    EXPECT_EQ(draws.calls, 1 + RoomQueue::RETRY_LIMIT * 2);
}

// The default queue's draws are not scripted, so only the three survivors of the dropped head are
// checked, not the newly drawn tail.
TEST_F(RoomQueueTest, NextDropsTheHeadAndRefills) {
    RoomQueue queue;
    queue.shapes = {1, 2, 4, 5};
    queue.next();
    ASSERT_EQ(queue.shapes.size(), 4u);
    EXPECT_EQ((std::vector<int>(queue.shapes.begin(), queue.shapes.begin() + 3)), (std::vector<int>{2, 4, 5}));

    // next on an empty list has no head to drop, yet it still refills the list to four.
    queue.shapes.clear();
    queue.next();
    EXPECT_EQ(queue.shapes.size(), 4u) << "next on an empty list still refills";
}

// For an unfinished piece, the cases fit this rule: insert the shape behind the first two entries,
// then drop every later repeat of any shape. For example, {0,1,2,5} becomes {0,1,5,2,5}, then
// {0,1,5,2}. Likewise {1,1,2,2} becomes {1,1,3,2,2}, then {1,3,2}. A finished piece inserts
// nothing. It only cuts a list longer than eight down to its first eight entries, keeping the
// repeats.
TEST_F(RoomQueueTest, ReturningAPiece) {
    struct Case {
        const char* name;
        std::vector<int> before;
        int shape;
        bool finished;
        std::vector<int> after;
    };
    const std::vector<Case> cases = {
        {"not queued: behind the first two", {0, 1, 2, 4}, 5, false, {0, 1, 5, 2, 4}},
        {"already the head", {5, 1, 2, 4}, 5, false, {5, 1, 2, 4}},
        {"already second", {0, 5, 2, 4}, 5, false, {0, 5, 2, 4}},
        {"queued later: moves forward", {0, 1, 2, 5}, 5, false, {0, 1, 5, 2}},
        {"empty list", {}, 5, false, {5}},
        {"one entry", {0}, 5, false, {0, 5}},
        {"older repeats go too", {1, 1, 2, 2}, 3, false, {1, 3, 2}},
        {"finished piece changes nothing", {0, 1, 2, 4}, 5, true, {0, 1, 2, 4}},
        {"finished piece trims a long list", {0, 1, 2, 3, 4, 5, 6, 0, 1, 2}, 5, true, {0, 1, 2, 3, 4, 5, 6, 0}},
    };
    for (const Case& c : cases) {
        RoomQueue queue;
        queue.shapes = c.before;
        // Each case starts from a fresh queue whose list is overwritten directly, so the
        // constructor's draws play no part.
        queue.returnRoom(*pieceOf(c.shape, c.finished));
        EXPECT_EQ(queue.shapes, c.after) << c.name;
    }
}

// Three rounds of returning all seven shapes, from 6 down to 0. Because repeats are always
// removed, the list ends with each shape exactly once, which makes seven entries, within
// kMaxLength.
TEST_F(RoomQueueTest, RepeatedReturnsKeepEveryShapeOnce) {
    RoomQueue queue;
    queue.shapes = {0, 1, 2, 3};
    for (int round = 0; round < 3; ++round) {
        for (int shape = 6; shape >= 0; --shape) queue.returnRoom(*pieceOf(shape, false));
    }
    EXPECT_LE(queue.shapes.size(), static_cast<std::size_t>(RoomQueue::kMaxLength));
    EXPECT_EQ(std::set<int>(queue.shapes.begin(), queue.shapes.end()).size(), queue.shapes.size());
    EXPECT_EQ(queue.shapes.size(), 7u);
}

// Each piece places its four floor cells at the kShapes positions in table order, with no offset.
// A side is linked exactly when another cell of the piece lies next to it, and every other side is
// a possible door.
TEST_F(RoomQueueTest, PiecesFollowTheShapeTable) {
    RoomQueue queue;
    for (int shape = 0; shape < RoomQueue::kShapeCount; ++shape) {
        const Room* piece = queue.getRoomShape(shape);
        EXPECT_EQ(piece->shape, shape);
        EXPECT_EQ(piece->offsetX, 0);
        EXPECT_EQ(piece->offsetY, 0);
        ASSERT_EQ(piece->numCells(), 4) << "shape " << shape;
        for (int i = 0; i < 4; ++i) {
            const Cell* cell = piece->cellsOrdered()[static_cast<std::size_t>(i)];
            const CellPos expected = RoomQueue::kShapes[static_cast<std::size_t>(shape)][static_cast<std::size_t>(i)];
            EXPECT_EQ(cell->getPosition(), expected) << "shape " << shape << " cell " << i;
            EXPECT_EQ(cell->type, CellType::floor);
            // Inner sides are passages; every other side may become a door.
            for (const Direction d : kDirections) {
                // A side is inner when the piece itself has a cell one step in that direction.
                const bool inner = piece->get(d.from(cell->getPosition())) != nullptr;
                EXPECT_EQ(cell->links[d], inner);
                EXPECT_EQ(cell->potentialDoors[d], !inner);
            }
        }
    }
    // For shape 5, the averaged centre is x 0 and y 1.5, which is the mean of y = 0, 1, 2 and 3.
    const Room* bar = queue.getRoomShape(5);
    EXPECT_DOUBLE_EQ(bar->avgCenterX, 0.0);
    EXPECT_DOUBLE_EQ(bar->avgCenterY, 1.5);
}

TEST_F(RoomQueueTest, UnknownShapesAndEmptyQueue) {
    RoomQueue queue;
    // Shapes outside 0 to 6 give an empty piece rather than failing.
    EXPECT_EQ(queue.getRoomShape(7)->numCells(), 0);
    EXPECT_EQ(queue.getRoomShape(-1)->numCells(), 0);

    queue.shapes.clear();
    // With nothing queued, getRoom falls back to shape 0 and still gives four cells.
    const Room* piece = queue.getRoom();
    EXPECT_EQ(piece->shape, 0);
    EXPECT_EQ(piece->numCells(), 4);
}

// getRoom does not remove the head: each call builds a separate new piece of the head shape and
// leaves the list as it was.
TEST_F(RoomQueueTest, EveryGetRoomMakesANewPieceOfTheHead) {
    RoomQueue queue;
    queue.shapes = {4, 1, 2, 0};
    Room* first = queue.getRoom();
    Room* second = queue.getRoom();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->shape, 4);
    EXPECT_EQ(second->shape, 4);
    EXPECT_EQ(queue.shapes, (std::vector<int>{4, 1, 2, 0}));
}

}  // namespace
}  // namespace bh
