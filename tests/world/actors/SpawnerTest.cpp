// The spawn queue: items count down in order, at most one arrives per frame, and the items behind
// an arrival wait that frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/WorldArena.h"
#include "support/SimHarness.h"
#include "world/actors/Minion.h"
#include "world/actors/SpawnItem.h"
#include "world/actors/Spawner.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/Inventory.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

const std::vector<std::string> kSmall = {
    ".....", ".###.", ".#C#.", ".###.", ".....",
};

// A new station's start: the core completes after 2 s, the two minions arrive at 4.0 and 4.6 s,
// and the 33 units of stock arrive one per spawn, each arrival holding the items behind it back a
// frame, so the last food comes about 34 frames after its nominal 6.85 s.
TEST(SpawnerTest, TheStartCrewAndStockArriveOneAfterAnother) {
    SimHarness h(kSmall);
    Core& core = *h.station().core;
    ASSERT_EQ(h.spawner().queue.size(), 35u);
    const int completed = h.runUntil([&] { return core.constructed(); }, 3);
    EXPECT_EQ(completed, 121) << "more than 2 s have run out only after the 121st frame";

    std::vector<int> minionFrames;
    std::vector<int> stockFrames;
    std::size_t crew = 0;
    int stock = 0;
    while (h.frameNumber() < 600) {
        h.frame();
        if (h.station().minions.size() > crew) minionFrames.push_back(h.frameNumber());
        crew = h.station().minions.size();
        const int held = core.inventory->get(Resource::material) + core.inventory->get(Resource::energy) +
                         core.inventory->get(Resource::food);
        if (held > stock) stockFrames.push_back(h.frameNumber());
        stock = held;
    }
    ASSERT_EQ(minionFrames.size(), 2u);
    EXPECT_NEAR(minionFrames[0] / 60.0, 4.0, 2.5 / 60);
    EXPECT_NEAR(minionFrames[1] / 60.0, 4.6, 2.5 / 60);
    ASSERT_EQ(stockFrames.size(), 33u) << "one unit per arrival";
    for (std::size_t k = 1; k < stockFrames.size(); ++k) {
        EXPECT_GE(stockFrames[k] - stockFrames[k - 1], 2) << "every arrival holds the next back a frame";
    }
    EXPECT_NEAR(stockFrames.back() - 6.85 * 60, 34, 3);
    EXPECT_LE(stockFrames.back(), 7.5 * 60);
    EXPECT_EQ(core.inventory->get(Resource::material), 10);
    EXPECT_EQ(core.inventory->get(Resource::energy), 15);
    EXPECT_EQ(core.inventory->get(Resource::food), 8);
    EXPECT_EQ(h.ledger().total(ResourceFlow::spawned, Resource::energy), 15);
    EXPECT_EQ(h.effects().count(Sfx::minion_resource_drop), 33);
    EXPECT_EQ(h.effects().count(Sfx::minion_spawn), 2);
    EXPECT_TRUE(h.station().alive());
}

// Countdown order: an item arrives once its delay is below 0 (strictly); two that run out together
// arrive in consecutive updates in queue order; one queued below 0 arrives in the next update
// unless an item ahead of it arrives then.
TEST(SpawnerTest, ItemsCountDownInOrderAndArriveOnePerUpdate) {
    struct Case {
        const char* what;
        std::vector<double> delays;
        std::vector<int> arrivalUpdate;  // by queue position, updates of 0.25 s
    };
    const Case cases[] = {
        {"exactly 0 is not yet", {0.25}, {2}},
        {"two together arrive one after the other", {0.5, 0.5}, {3, 4}},
        {"the one behind waits a frame and is not counted down meanwhile", {0.5, 0.6}, {3, 4}},
        {"below 0 arrives next", {-1}, {1}},
        {"below 0 behind an arrival waits", {0.1, -1}, {1, 2}},
    };
    for (const Case& c : cases) {
        SimHarness h(kSmall);
        Spawner& spawner = h.spawner();
        spawner.queue.clear();
        Room* core = h.station().core;
        std::vector<SpawnItem*> items;
        for (const double delay : c.delays) {
            spawner.spawnResource(core, Resource::energy, delay);
            items.push_back(spawner.queue.back());
        }
        std::vector<int> arrived(items.size(), 0);
        for (int update = 1; update <= 8; ++update) {
            spawner.update(0.25);
            for (std::size_t k = 0; k < items.size(); ++k) {
                const bool queued =
                    std::find(spawner.queue.begin(), spawner.queue.end(), items[k]) != spawner.queue.end();
                if (!queued && arrived[k] == 0) arrived[k] = update;
            }
        }
        EXPECT_EQ(arrived, c.arrivalUpdate) << c.what;
    }
    SimHarness h(kSmall);
    Spawner& spawner = h.spawner();
    spawner.queue.clear();
    spawner.spawnResource(h.station().core, Resource::energy, 0.5);
    spawner.spawnResource(h.station().core, Resource::energy, 0.6);
    spawner.update(0.25);
    spawner.update(0.3);  // the first arrives; the second keeps 0.35
    ASSERT_EQ(spawner.queue.size(), 1u);
    EXPECT_DOUBLE_EQ(spawner.queue.front()->delay, 0.6 - 0.25);
}

// Zero offsets keep the minion's own random offset; others replace it.
TEST(SpawnerTest, OffsetsOfQueuedMinions) {
    SimHarness h(kSmall);
    Spawner& spawner = h.spawner();
    spawner.queue.clear();
    Cell* cell = h.station().core->doorstep;
    spawner.spawnMinion(cell, 0);
    spawner.spawnMinionWithOffset(cell, 0, 0.15, 0);
    spawner.update(0.1);
    spawner.update(0.1);
    const std::vector<Minion*> crew = h.minions();
    ASSERT_EQ(crew.size(), 2u);
    EXPECT_NE(crew[0]->_offsetX, 0.0);
    EXPECT_EQ(crew[1]->_offsetX, 0.15);
    EXPECT_EQ(crew[1]->_offsetY, 0.0);
    EXPECT_DOUBLE_EQ(crew[1]->x, cell->x + 0.15);
    EXPECT_EQ(crew[1]->currentCell, cell);
    EXPECT_EQ(h.station().numMinions, 2) << "counted at once";
    EXPECT_EQ(h.effects().ofKind(RecordingWorldEffects::Kind::risingRain).size(), 2u);
}

}  // namespace
}  // namespace bh
