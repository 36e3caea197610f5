// The crew that upgrades bring: instant builders and an instant crew, queued at the monolith that
// granted them and arriving through the spawn queue.

#include <gtest/gtest.h>

#include <vector>

#include "core/Settings.h"
#include "support/SimHarness.h"
#include "world/actors/Minion.h"
#include "world/grid/Cell.h"
#include "world/grid/MonolithRoom.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

// The instabuilders (4) and instantCrew (7) monoliths, each amid corridor cells, beside a small
// core.
const std::vector<std::string> kMonoliths = {
    "###......", "#4#......", "###......", "...###...", "...#C#...", "...###...", "......###", "......#7#", "......###",
};

MonolithRoom* monolithOf(SimHarness& h, Upgrade upgrade) {
    for (Room* room : h.station().rooms) {
        auto* monolith = dynamic_cast<MonolithRoom*>(room);
        if (monolith != nullptr && monolith->upgrade == upgrade) return monolith;
    }
    return nullptr;
}

TEST(UpgradeCrewTest, CrewUpgradesBringTheirCrewToWalkableCellsOfTheMonolith) {
    struct Case {
        Upgrade upgrade;
        std::vector<double> delays;  // after the unlock
        bool controllable;
        Sfx sound;
    };
    const Case cases[] = {
        {Upgrade::instabuilders, {1.6, 2.1333, 2.6, 3.0}, false, Sfx::instabuilder_spawn},
        {Upgrade::instantCrew, {1.6, 2.1333, 2.6, 3.0, 3.3333, 3.6}, true, Sfx::minion_spawn},
    };
    for (const Case& c : cases) {
        SimHarness h(kMonoliths);
        h.runSeconds(8);  // the start crew is in
        const std::size_t startCrew = h.minions().size();
        const int crewCount = h.station().numMinions;
        MonolithRoom* monolith = monolithOf(h, c.upgrade);
        ASSERT_NE(monolith, nullptr);
        const int unlockedAt = h.frameNumber();
        h.unlock(c.upgrade);
        EXPECT_TRUE(h.station().upgrades[static_cast<std::size_t>(c.upgrade)]);
        const std::string logged = "got upgrade: " + std::string(upgradeName(c.upgrade));
        EXPECT_TRUE(h.log().back().ends_with(": " + logged)) << h.log().back();

        std::vector<double> arrivals;
        std::size_t crew = startCrew;
        while (h.frameNumber() < unlockedAt + 5 * 60) {
            h.frame();
            if (h.minions().size() > crew) arrivals.push_back((h.frameNumber() - unlockedAt) / 60.0);
            crew = h.minions().size();
        }
        ASSERT_EQ(arrivals.size(), c.delays.size()) << upgradeName(c.upgrade);
        for (std::size_t k = 0; k < arrivals.size(); ++k) {
            EXPECT_GE(arrivals[k], c.delays[k] - 0.001) << upgradeName(c.upgrade) << " " << k;
            // Every earlier arrival held this one back a frame.
            EXPECT_LE(arrivals[k], c.delays[k] + (k + 2) / 60.0) << upgradeName(c.upgrade) << " " << k;
        }
        const std::vector<Minion*> all = h.minions();
        for (std::size_t k = startCrew; k < all.size(); ++k) {
            EXPECT_EQ(all[k]->controllable(), c.controllable);
            EXPECT_TRUE(monolith->contains(all[k]->currentCell));
            EXPECT_TRUE(all[k]->currentCell->walkable);
        }
        EXPECT_EQ(h.station().numMinions, crewCount + (c.controllable ? static_cast<int>(c.delays.size()) : 0));
        EXPECT_EQ(h.effects().count(c.sound), static_cast<int>(c.delays.size()) + (c.controllable ? 2 : 0));
    }
}

// The station does not look at the flag: a second unlock brings the crew again.
TEST(UpgradeCrewTest, ASecondUnlockBringsTheCrewAgain) {
    SimHarness h(kMonoliths);
    h.runSeconds(8);
    h.unlock(Upgrade::instantCrew);
    h.unlock(Upgrade::instantCrew);
    h.runSeconds(5);
    EXPECT_EQ(h.minions().size(), 2u + 12u);
}

}  // namespace
}  // namespace bh
