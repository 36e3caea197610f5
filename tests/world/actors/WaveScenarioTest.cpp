// Whole games with enemy waves: six completed rooms bring the waves on their schedule (never in
// zen), armed defenders kill a worm, a worm kills unarmed minions, and a station with no
// controllable minion left is lost and stands still, its wave countdown with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/EnemyEvent.h"
#include "support/SimHarness.h"
#include "world/actors/EnemyManager.h"
#include "world/actors/EnemyScout.h"
#include "world/actors/EnemyWorm.h"
#include "world/actors/Minion.h"
#include "world/actors/Shooter.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/tasks/WeaponTask.h"

namespace bh {
namespace {

std::vector<EnemyWorm*> wormsOf(const Station& station) {
    std::vector<EnemyWorm*> worms;
    for (Enemy* enemy : station.enemies) {
        if (auto* worm = dynamic_cast<EnemyWorm*>(enemy)) worms.push_back(worm);
    }
    return worms;
}

int played(const SimHarness& h, Sfx sfx) {
    return static_cast<int>(std::count_if(h.sounds().begin(), h.sounds().end(),
                                          [&](const SimHarness::Sound& sound) { return sound.sfx == sfx; }));
}

// On each shipped map: six rooms completed beyond the start enable the waves at the next check
// (within 5 s), the scouts come 150 s later (warned 20 s ahead), and the first worm wave 240 s
// after them. Zen never enables.
TEST(WaveScenarioTest, SixCompletedRoomsBringTheWavesOnScheduleExceptInZen) {
    const struct {
        const char* map;
        int mode;
        int firstWorms;
    } cases[] = {{"map", 0, 1}, {"map_plus", 1, 2}, {"map_zen", 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        SimHarness::Options options;
        options.mode = c.mode;
        SimHarness h(c.map, options);
        EnemyManager& waves = h.enemies();
        h.runSeconds(8);
        const CellType types[] = {CellType::reactor, CellType::garden, CellType::kitchen,
                                  CellType::barrack, CellType::weapon, CellType::reactor};
        for (const CellType type : types) {
            Room* room = h.placeSomewhere(type);
            ASSERT_NE(room, nullptr);
            h.complete(room);
        }
        if (c.mode == 2) {
            h.runSeconds(200);
            EXPECT_FALSE(waves.get_enabled());
            EXPECT_EQ(waves.get_wave(), -1);
            EXPECT_TRUE(h.station().enemies.empty());
            EXPECT_EQ(played(h, Sfx::flyer_warning), 0);
            continue;
        }
        const int toEnable = h.runUntil([&] { return waves.get_enabled(); }, 6);
        EXPECT_LE(toEnable, 5 * 60 + 1);
        const int enabledAt = h.frameNumber();

        const int toScouts = h.runUntil([&] { return waves.get_wave() == 0; }, 151);
        EXPECT_NEAR((h.frameNumber() - enabledAt) / 60.0, 150, 0.05);
        ASSERT_GT(toScouts, 0);
        EXPECT_EQ(played(h, Sfx::flyer_warning), 1);
        EXPECT_EQ(h.station().enemies.size(), 2u);
        const std::vector<std::string>& events = h.events();
        const auto start = std::find(events.begin(), events.end(), std::string(EnemyEvent::WAVE_START));
        const auto complete = std::find(events.begin(), events.end(), std::string(EnemyEvent::WAVE_COMPLETE));
        EXPECT_LT(complete - events.begin(), start - events.begin()) << "wave 0 completes before it starts";
        EXPECT_EQ(std::count_if(h.log().begin(), h.log().end(),
                                [](const std::string& line) { return line.ends_with(": completed wave: 0"); }),
                  1);

        const int scoutsAt = h.frameNumber();
        h.runUntil([&] { return waves.get_wave() == 1; }, 241);
        EXPECT_NEAR((h.frameNumber() - scoutsAt) / 60.0, 240, 0.05) << "the scouts do not hold the countdown";
        EXPECT_EQ(static_cast<int>(wormsOf(h.station()).size()), c.firstWorms);
        EXPECT_EQ(waves.get_completedWave(), 0);
    }
}

// Corridors around a core, with room around them for the worms to come in.
const std::vector<std::string> kYard = {
    "....................", "....................", "....................", "......#########.....",
    "......#########.....", "......###CC####.....", "......###CC####.....", "......#########.....",
    "......#########.....", "....................", "....................", "....................",
};

// The waves run from the first frame, the next one (wave `wave` + 1) due in `seconds`.
void forceWave(SimHarness& h, int wave, double seconds) {
    EnemyManager& waves = h.enemies();
    waves.state->enabled = true;
    waves.state->wave = wave;
    waves.state->cooldown = seconds;
}

// Two defenders in a weapons room beside the worm's way to the crew are armed there and shoot the
// worm down; they need six hits of 0.2 for its one health.
TEST(WaveScenarioTest, TwoArmedDefendersBesideAWormsPathKillIt) {
    SimHarness h(kYard);
    h.runSeconds(5);  // the start crew is in, by the core
    ASSERT_EQ(h.minions().size(), 2u);
    Room* weapons = h.placeSomewhere(CellType::weapon);
    ASSERT_NE(weapons, nullptr);
    h.complete(weapons);
    std::vector<Minion*> defenders;
    for (int k = 0; k < 2; ++k) {
        Minion* defender = h.addMinion(h.station().core->doorstep);
        h.setJob(*defender, BaseTask::make<WeaponTask>(defender, &h.station()));
        defenders.push_back(defender);
    }
    h.runUntil([&] { return defenders[0]->armed && defenders[1]->armed; }, 30);
    EXPECT_EQ(played(h, Sfx::minion_pickup_weapon), 2);
    forceWave(h, 0, 0.1);
    h.runUntil([&] { return !wormsOf(h.station()).empty(); }, 1);
    ASSERT_EQ(wormsOf(h.station()).size(), 1u);
    const int firesBefore = played(h, Sfx::minion_fire);
    const int frames = h.runUntil([&] { return h.enemies().get_completedWave() == 1; }, 60);
    ASSERT_GT(frames, 0);
    EXPECT_GE(played(h, Sfx::minion_fire) - firesBefore, 6);
    EXPECT_EQ(played(h, Sfx::flyer_die), 1);
    EXPECT_EQ(played(h, Sfx::flyer_wave_complete), 1);
    for (Minion* defender : defenders) EXPECT_TRUE(defender->isAlive());
    EXPECT_TRUE(h.station().alive());
    const double countdown = h.enemies().get_cooldown();
    h.runSeconds(1);
    EXPECT_NEAR(h.enemies().get_cooldown(), countdown - 1, 0.02) << "the countdown runs again";
}

// A worm hunts the unarmed crew down one by one; with no controllable minion left the station is
// lost and everything stands still: the worm, the crew count, the wave state.
TEST(WaveScenarioTest, AWormKillsTheUnarmedCrewAndTheLostStationFreezes) {
    SimHarness h(kYard);
    h.runSeconds(5);
    for (int k = 0; k < 2; ++k) h.addMinion(h.station().core->doorstep);
    ASSERT_EQ(h.minions().size(), 4u);
    forceWave(h, 0, 0.1);
    const int frames = h.runUntil([&] { return !h.station().alive(); }, 120);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(played(h, Sfx::minion_die), 4);
    EXPECT_GE(played(h, Sfx::flyer_fire), 4 * 4) << "at least four hits of 0.25 each";
    ASSERT_EQ(wormsOf(h.station()).size(), 1u);

    const EnemyWorm& worm = *wormsOf(h.station()).front();
    const double x = worm.x;
    const double y = worm.y;
    const double age = h.station().core->age;
    const EnemyManagerState waves = *h.enemies().state;
    const double gameTime = h.gameSeconds();
    h.run(120);
    EXPECT_EQ(worm.x, x);
    EXPECT_EQ(worm.y, y);
    EXPECT_EQ(h.station().core->age, age);
    EXPECT_EQ(h.gameSeconds(), gameTime);
    EXPECT_EQ(h.enemies().state->cooldown, waves.cooldown);
    EXPECT_EQ(h.enemies().get_wave(), waves.wave);
}

// Lost while a countdown runs (only scouts fly): the countdown stands still too.
TEST(WaveScenarioTest, ALossHoldsARunningCountdown) {
    SimHarness h(kYard);
    h.runSeconds(5);
    forceWave(h, -1, 0.1);
    h.runUntil([&] { return h.enemies().get_wave() == 0; }, 1);
    h.runSeconds(1);
    for (Minion* minion : h.minions()) h.kill(*minion);
    h.runUntil([&] { return !h.station().alive(); }, 1);
    const double countdown = h.enemies().get_cooldown();
    const std::vector<Enemy*> scouts = h.station().enemies;
    ASSERT_EQ(scouts.size(), 2u);
    const double x = scouts[0]->x;
    h.runSeconds(5);
    EXPECT_EQ(h.enemies().get_cooldown(), countdown);
    EXPECT_EQ(scouts[0]->x, x);
    EXPECT_EQ(h.station().enemies.size(), 2u);
}

}  // namespace
}  // namespace bh
