// The wave director: the countdown and wave-size formulas, the first wave's events, the countdown
// that stands still while a worm lives, the warning, the arrival sounds, the ambience, the menu and
// the freeze, and the saved wave state.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/EnemyEvent.h"
#include "core/Settings.h"
#include "core/WorldArena.h"
#include "platform/JsonText.h"
#include "save/LoadError.h"
#include "support/FreshServices.h"
#include "support/SimHarness.h"
#include "world/actors/EnemyManager.h"
#include "world/actors/EnemyPyramid.h"
#include "world/actors/EnemyScout.h"
#include "world/actors/EnemyWorm.h"
#include "world/grid/Core.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

TEST(EnemyManagerTest, TheCountdownAfterEachWave) {
    test::FreshServices services;
    const struct {
        double delay;
        int wave;
        double seconds;
    } cases[] = {
        {240, -1, 150}, {240, 0, 240}, {240, 1, 230}, {240, 21, 30}, {240, 22, 21},  {240, 40, 21},
        {270, -1, 150}, {270, 0, 270}, {270, 24, 30}, {270, 25, 21}, {270, 100, 21},
    };
    for (const auto& c : cases) {
        Settings::ENEMY_SPAWN_DELAY = c.delay;
        EXPECT_EQ(EnemyManager::calculateCooldown(c.wave), c.seconds) << c.delay << " wave " << c.wave;
    }
}

TEST(EnemyManagerTest, TheEnemiesOfEachWaveByMode) {
    test::FreshServices services;
    const struct {
        int wave;
        int normal;
        int plus;
    } cases[] = {{-1, 0, 0}, {0, 2, 2}, {1, 1, 2}, {2, 2, 3}, {3, 2, 4}, {4, 3, 5}, {5, 3, 6}, {10, 6, 11}};
    for (const auto& c : cases) {
        Settings::GAME_MODE = 0;
        EXPECT_EQ(EnemyManager::getWaveEnemyCount(c.wave), c.normal) << "normal wave " << c.wave;
        Settings::GAME_MODE = 1;
        EXPECT_EQ(EnemyManager::getWaveEnemyCount(c.wave), c.plus) << "plus wave " << c.wave;
        Settings::GAME_MODE = 2;
        EXPECT_EQ(EnemyManager::getWaveEnemyCount(c.wave), c.normal) << "zen wave " << c.wave;
    }
}

const std::vector<std::string> kWaveLevel = {
    "###...........", "#5#...........", "###...........", "...#######....", "...#.CC..#....",
    "...#.CC..#....", "...#######....", "..........###.", "..........#7#.", "..........###.",
};

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class WaveTest : public ::testing::Test {
protected:
    explicit WaveTest(int mode = 0) : h_(kWaveLevel, options(mode)), waves_(h_.enemies()) {}
    static SimHarness::Options options(int mode) {
        SimHarness::Options o;
        o.mode = mode;
        return o;
    }
    // The schedule runs, `seconds` before the wave after `wave`.
    void countingDown(int wave, double seconds) {
        waves_.state->enabled = true;
        waves_.state->wave = wave;
        waves_.state->cooldown = seconds;
    }
    // Frames until the wave after the current one has spawned.
    int untilNextWave(double maxSeconds = 10) {
        const int next = waves_.get_wave() + 1;
        return h_.runUntil([&] { return waves_.get_wave() == next; }, maxSeconds);
    }
    std::vector<EnemyWorm*> worms() const {
        std::vector<EnemyWorm*> found;
        for (Enemy* enemy : h_.station().enemies) {
            if (auto* worm = dynamic_cast<EnemyWorm*>(enemy)) found.push_back(worm);
        }
        return found;
    }
    std::vector<int> framesOf(Sfx sfx) const {
        std::vector<int> frames;
        for (const SimHarness::Sound& sound : h_.sounds()) {
            if (sound.sfx == sfx) frames.push_back(sound.frame);
        }
        return frames;
    }
    SimHarness h_;
    EnemyManager& waves_;
};

// Wave 0 counts as beaten the moment it spawns: its completion (with its log line) comes before
// its start, and listeners of the start already see its two scouts, coming from within a hair of
// (-1, -1) on the ring of half the station's diagonal. The next countdown (240 s) runs while they
// fly.
TEST_F(WaveTest, TheFirstWaveCompletesBeforeItStarts) {
    countingDown(-1, 0.5);
    std::vector<std::string> order;
    for (const char* type : {EnemyEvent::WAVE_COMPLETE, EnemyEvent::WAVE_START}) {
        waves_.addEventListener(type, [&](pf::Event& e) {
            const std::string& last = h_.log().empty() ? std::string() : h_.log().back();
            order.push_back(e.type() + " after \"" + last.substr(last.find(": ") + 2) + "\" with " +
                            std::to_string(h_.station().enemies.size()) + " enemies, completed " +
                            std::to_string(waves_.get_completedWave()));
        });
    }
    untilNextWave();
    EXPECT_EQ(order, (std::vector<std::string>{
                         "gameevent_wave_complete after \"completed wave: 0\" with 2 enemies, completed 0",
                         "gameevent_wave_start after \"completed wave: 0\" with 2 enemies, completed 0",
                     }));
    EXPECT_TRUE(endsWith(h_.log().back(), ": completed wave: 0"));
    ASSERT_EQ(h_.station().enemies.size(), 2u);
    for (Enemy* enemy : h_.station().enemies) {
        const auto& scout = dynamic_cast<const EnemyScout&>(*enemy);
        EXPECT_NEAR(std::hypot(scout.x, scout.y), h_.station().maxDistance / 2, 0.1);
        EXPECT_LT(scout.x, 0);
        EXPECT_NEAR(scout.x / scout.y, 1, 0.05);
    }
    EXPECT_TRUE(framesOf(Sfx::flyer_wave_complete).empty()) << "the scouts still fly";
    EXPECT_EQ(waves_.get_cooldown(), 240);
    h_.runSeconds(1);
    EXPECT_NEAR(waves_.get_cooldown(), 239, 1e-6) << "the scouts do not hold the countdown";
}

// The countdown stands still while an enemy other than a scout lives.
TEST_F(WaveTest, TheCountdownStandsStillWhileACountableEnemyLives) {
    const struct {
        const char* kind;
        bool holds;
    } cases[] = {{"scout", false}, {"worm", true}, {"pyramid", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        countingDown(3, 100);
        Enemy* enemy = std::string(c.kind) == "scout"  ? static_cast<Enemy*>(WorldArena::make<EnemyScout>(40, 40))
                       : std::string(c.kind) == "worm" ? static_cast<Enemy*>(WorldArena::make<EnemyWorm>(40, 40))
                                                       : static_cast<Enemy*>(WorldArena::make<EnemyPyramid>(40, 40));
        h_.station().addEnemy(enemy);
        h_.run(60);
        EXPECT_EQ(waves_.get_cooldown() == 100, c.holds);
        enemy->takeDamage(1);
        h_.run(60);
        EXPECT_LT(waves_.get_cooldown(), 100);
    }
}

// A worm wave: the countdown that follows (230 s after wave 1) starts only once the worm is dead,
// with the completion sound; until then the completed wave is the one before.
TEST_F(WaveTest, AWormWaveIsBeatenWhenItsLastWormDies) {
    countingDown(0, 0.2);
    untilNextWave();
    ASSERT_EQ(worms().size(), 1u);
    EXPECT_EQ(waves_.get_completedWave(), 0);
    h_.runSeconds(3);
    EXPECT_EQ(waves_.get_cooldown(), 230);
    EXPECT_EQ(waves_.get_progress(), 0);
    std::vector<std::string> announced;
    for (const char* type : {EnemyEvent::WAVE_COMPLETE, EnemyEvent::WAVE_START}) {
        waves_.addEventListener(type, [&](pf::Event& e) { announced.push_back(e.type()); });
    }
    worms().front()->takeDamage(1);
    h_.frame();
    EXPECT_EQ(waves_.get_completedWave(), 1);
    EXPECT_EQ(announced, std::vector<std::string>{EnemyEvent::WAVE_COMPLETE});
    EXPECT_EQ(framesOf(Sfx::flyer_wave_complete), std::vector<int>{h_.frameNumber()});
    h_.runSeconds(23);
    EXPECT_NEAR(waves_.get_cooldown(), 207, 0.02);
    EXPECT_NEAR(waves_.get_progress(), 0.1, 0.001);
}

// While no countable enemy lives every change of the enemy count completes the wave again; wave
// 0's sound and fade come only when its last scout is gone.
TEST_F(WaveTest, EachChangeOfTheCountCompletesAgainAndTheScoutsEndWithTheLastOne) {
    countingDown(-1, 0.1);
    untilNextWave();
    const auto completions = [&] {
        return std::count(h_.events().begin(), h_.events().end(), std::string(EnemyEvent::WAVE_COMPLETE));
    };
    EXPECT_EQ(completions(), 1);
    h_.frame();
    EXPECT_EQ(completions(), 1) << "the scouts' own arrival is no change of the count";
    std::vector<Enemy*> scouts = h_.station().enemies;
    scouts[0]->takeDamage(1);
    h_.frame();
    EXPECT_EQ(completions(), 2);
    EXPECT_TRUE(framesOf(Sfx::flyer_wave_complete).empty());
    scouts[1]->takeDamage(1);
    h_.frame();
    EXPECT_EQ(completions(), 3);
    EXPECT_EQ(framesOf(Sfx::flyer_wave_complete).size(), 1u);
}

// The warning comes once per wave, when fewer than 20 s remain: a sound and a red flash of two
// up-and-down legs of 0.5 s on the real-time clock, back at 0 after 2 s.
TEST_F(WaveTest, TheWarningSoundsAndFlashesOncePerWave) {
    countingDown(4, 20.5);
    h_.runSeconds(0.4);
    EXPECT_TRUE(framesOf(Sfx::flyer_warning).empty());
    h_.runSeconds(0.2);
    ASSERT_EQ(framesOf(Sfx::flyer_warning).size(), 1u);
    double brightest = 0;
    for (int f = 0; f < 60; ++f) {
        h_.frame();
        brightest = std::max(brightest, waves_.colorWarningIntensity);
    }
    EXPECT_GT(brightest, 0.95);
    h_.runSeconds(1.1);
    EXPECT_EQ(waves_.colorWarningIntensity, 0);
    // A countable enemy pauses the countdown; afterwards it resumes without a second warning.
    auto* pyramid = WorldArena::make<EnemyPyramid>(40, 40);
    h_.station().addEnemy(pyramid);
    h_.runSeconds(1);
    pyramid->takeDamage(1);
    h_.runSeconds(1);
    EXPECT_EQ(framesOf(Sfx::flyer_warning).size(), 1u);
    untilNextWave(20);
    EXPECT_FALSE(waves_.state->warned);
}

// One arrival sound per enemy: the first in the frame after the spawn, the others 0.35 s apart.
class PlusWaveTest : public WaveTest {
protected:
    PlusWaveTest() : WaveTest(1) {}
};

TEST_F(PlusWaveTest, AWaveOfFiveWormsArrivesWithFiveSoundsSpaced035SecondsApart) {
    countingDown(3, 0.05);
    std::vector<double> ring;
    waves_.addEventListener(EnemyEvent::WAVE_START, [&](pf::Event&) {
        for (EnemyWorm* worm : worms()) ring.push_back(std::hypot(worm->x, worm->y));
    });
    const int spawnedAfter = untilNextWave();
    const int spawnFrame = h_.frameNumber();
    ASSERT_GT(spawnedAfter, 0);
    ASSERT_EQ(worms().size(), 5u) << "plus mode, wave 4";
    h_.runSeconds(2);
    const std::vector<int> frames = framesOf(Sfx::flyer_spawn);
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0], spawnFrame + 1);
    for (std::size_t k = 1; k < frames.size(); ++k) {
        EXPECT_GE(frames[k] - frames[k - 1], 21) << k;
        EXPECT_LE(frames[k] - frames[k - 1], 22) << k;
    }
    ASSERT_EQ(ring.size(), 5u);
    for (const double distance : ring) EXPECT_NEAR(distance, h_.station().maxDistance / 2, 1e-9);
}

// The ambience rises over 1 s when a worm wave spawns and fades over 2 s when it is beaten; a menu
// frame only silences it, and changes nothing else.
TEST_F(WaveTest, TheAmbienceFollowsTheWormsAndAMenuOnlySilencesIt) {
    countingDown(2, 0.05);
    untilNextWave();
    h_.runSeconds(0.5);
    EXPECT_GT(waves_.ambienceVolume, 0.1);
    EXPECT_LT(waves_.ambienceVolume, 0.5);
    h_.runSeconds(0.6);
    EXPECT_EQ(waves_.ambienceVolume, 1);
    EXPECT_EQ(h_.effects().entries.back().kind, RecordingWorldEffects::Kind::ambience);
    EXPECT_EQ(h_.effects().entries.back().value, 1);

    const EnemyManagerState before = *waves_.state;
    const double roomCheck = waves_.roomCountCooldown;
    h_.effects().clear();
    waves_.update(5, true);
    EXPECT_EQ(h_.effects().lines(), std::vector<std::string>{"ambience 0"});
    EXPECT_EQ(waves_.state->cooldown, before.cooldown);
    EXPECT_EQ(waves_.roomCountCooldown, roomCheck);
    waves_.update(0, false);
    EXPECT_EQ(waves_.state->cooldown, before.cooldown) << "a frozen frame holds the countdown";
    EXPECT_EQ(waves_.roomCountCooldown, roomCheck);

    for (EnemyWorm* worm : worms()) worm->takeDamage(1);
    h_.runSeconds(1);
    EXPECT_GT(waves_.ambienceVolume, 0.1);
    EXPECT_LT(waves_.ambienceVolume, 0.5);
    h_.runSeconds(1.1);
    EXPECT_EQ(waves_.ambienceVolume, 0);
}

// After a load with worms of the current wave alive, that wave counts as completed until the next
// spawn, but the countdown still waits for the worms; a state whose countdown is already over
// spawns the next wave in the first frame without a countable enemy.
TEST_F(WaveTest, ALoadedGameResumesItsWave) {
    countingDown(0, 0.05);
    untilNextWave();
    ASSERT_EQ(worms().size(), 1u);
    EXPECT_EQ(waves_.get_completedWave(), 0);
    h_.saveAndLoad();
    EXPECT_EQ(waves_.get_wave(), 1);
    EXPECT_EQ(waves_.get_completedWave(), 1);
    EXPECT_EQ(waves_.numCountableEnemies, 1);
    h_.runSeconds(1);
    EXPECT_EQ(waves_.get_cooldown(), 230);
    h_.runSeconds(0.2);
    EXPECT_NEAR(waves_.ambienceVolume, 1, 1e-9) << "worms alive: the ambience is back at once";

    const Json overdue = {{"wave", 5}, {"cooldown", -3}, {"enabled", true}, {"warned", true}};
    for (EnemyWorm* worm : worms()) worm->takeDamage(1);
    h_.frame();
    waves_.reset(&overdue);
    h_.frame();
    EXPECT_EQ(waves_.get_wave(), 6);
    EXPECT_EQ(worms().size(), 4u);
}

// The saved record: its keys in order, a missing key read as 0 or false (a record without "wave"
// is wave 0, not -1), and a broken record refused with the manager left as it was.
TEST_F(WaveTest, TheSavedWaveStateAndItsMissingKeys) {
    EXPECT_EQ(pf::JsonText::write(waves_.serialize()), R"({"wave":-1,"cooldown":150,"enabled":false,"warned":false})");
    const struct {
        const char* record;
        int wave;
        double cooldown;
        bool enabled;
        bool warned;
    } cases[] = {
        {R"({"wave":7,"cooldown":12.5,"enabled":true,"warned":true})", 7, 12.5, true, true},
        {R"({"cooldown":12.5,"enabled":true})", 0, 12.5, true, false},
        {R"({})", 0, 0, false, false},
        {R"({"wave":-1,"cooldown":150,"enabled":false,"warned":false,"extra":1})", -1, 150, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const Json record = *pf::JsonText::parseOrdered(c.record);
        waves_.reset(&record);
        EXPECT_EQ(waves_.get_wave(), c.wave);
        EXPECT_EQ(waves_.get_cooldown(), c.cooldown);
        EXPECT_EQ(waves_.get_enabled(), c.enabled);
        EXPECT_EQ(waves_.state->warned, c.warned);
        EXPECT_TRUE(waves_.waveIsCompleted);
        const Json again = waves_.serialize();
        waves_.reset(&again);
        EXPECT_EQ(waves_.serialize(), again) << "a round trip keeps the state";
    }
    const Json kept = waves_.serialize();
    for (const char* broken : {R"({"wave":"7"})", R"({"wave":-2})", R"({"wave":10001})", R"({"enabled":1})",
                               R"({"cooldown":"soon"})", R"([])"}) {
        SCOPED_TRACE(broken);
        const Json record = *pf::JsonText::parseOrdered(broken);
        EXPECT_THROW(waves_.reset(&record), LoadError);
        EXPECT_EQ(waves_.serialize(), kept);
    }
}

// Waves are enabled at the first check once six rooms beyond those the station was made with are
// complete; a base room that is not complete yet (the core in its first two seconds) does not
// count, while it is still subtracted.
TEST_F(WaveTest, SixCompleteRoomsBeyondTheBaseOnesEnableTheWaves) {
    Station& station = h_.station();
    ASSERT_FALSE(station.core->constructed());
    for (int k = 0; k < 6; ++k) h_.complete(h_.placeSomewhere(CellType::reactor));
    waves_.roomCountCooldown = -1;
    waves_.update(0, false);
    EXPECT_FALSE(waves_.get_enabled()) << "the core is not complete yet";
    EXPECT_EQ(waves_.roomCountCooldown, 5);
    h_.runUntil([&] { return station.core->constructed(); }, 3);
    waves_.roomCountCooldown = -1;
    waves_.update(0, false);
    EXPECT_TRUE(waves_.get_enabled());
}

}  // namespace
}  // namespace bh
