// The ten missions over a small started station (a 2 x 2 core in a ring of corridors), with the
// real requirements, build manager and wave schedule: which game states complete each mission, when
// the checks run, what a completion reports and tells the interface, the score at the station's
// death, and the saved record.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/Settings.h"
#include "gui/MissionListener.h"
#include "progression/GameCenter.h"
#include "progression/MissionManager.h"
#include "support/EconomyFixture.h"
#include "support/LogCapture.h"
#include "world/actors/EnemyManager.h"
#include "world/actors/EnemyManagerState.h"
#include "world/grid/Core.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

using test::kEconomyStation;

// What the interface was told.
struct Told {
    // The mission the interface was told had completed.
    MissionType mission;
    bool newLevel;
    // The defaulted equality lets whole vectors of Told be compared with EXPECT_EQ, so one
    // assertion checks both the order and the newLevel flags.
    bool operator==(const Told&) const = default;
};

// Keeps each completeMission call in the order it arrived and counts updateMissionList calls, so
// tests can check both what the manager reported and how often it asked for the list to be
// redrawn.
class RecordingListener : public MissionListener {
public:
    void completeMission(MissionType mission, bool newLevel) override { completions.push_back({mission, newLevel}); }
    void updateMissionList() override { ++listUpdates; }
    std::vector<Told> completions;
    int listUpdates = 0;
};

// The started station with its missions, the first check armed.
struct Rig {
    Rig() {
        // Eight seconds of the harness start the station; achievement and score reports from that
        // start are then dropped from the shared GameCenter queue, so each test sees only what the
        // missions post.
        h.runSeconds(8);
        GameCenter::queue.clear();
        // The listener is set before reset, so every completion after this point reaches it.
        missions.setGUI(&listener);
        missions.reset();
    }

    Station& station() const { return h.station(); }
    Mission& mission(MissionType type) const { return *missions.getMission(type); }
    void unlock(std::initializer_list<Upgrade> upgrades) {
        // The upgrade flags are indexed by the enum's underlying value.
        for (Upgrade upgrade : upgrades) station().upgrades[static_cast<std::size_t>(upgrade)] = true;
    }
    // The wave schedule after wave `number` (from 0) started, beaten or under way.
    void wave(int number, bool beaten) {
        // Waves count from 0, so wave(27, true) means 28 waves beaten and wave(4, true) means 5.
        h.enemies().state->wave = number;
        // The lastManyWaves case "the 29th wave under way" shows that a wave index past 27 does
        // not complete the mission while this flag is false.
        h.enemies().waveIsCompleted = beaten;
    }
    // The fast-research missions read this age. Their limits are inclusive: 2700 s (45 minutes)
    // completes and 2700.5 s does not; 1920 s (32 minutes) completes and 1921 s does not.
    void age(double seconds) { station().core->age = seconds; }
    // Every crew member gone from a core older than the grace time.
    void lose() {
        station().numMinions = 0;
        // One second past Station::kAliveGrace makes sure the empty station counts as dead rather
        // than still inside its grace time.
        age(Station::kAliveGrace + 1);
    }
    // Completed in earlier games: every mission of these levels.
    void doneBefore(std::initializer_list<int> levels) {
        for (const auto& m : missions.missions) {
            if (std::find(levels.begin(), levels.end(), m->level) != levels.end()) m->completedPreviously = true;
        }
    }
    // Real seconds of the game shown, one frame at a time as the game root hands them over.
    void play(double seconds) {
        // The 1e-9 slack stops floating-point drift in t from adding one more frame. play(3.0)
        // runs exactly 180 frames of 1/60 s, and play(4) runs 240.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) missions.update(1.0 / 60);
    }
    // Reports keep their queue order. The CompletionsOnConsecutiveFrames test shows that this
    // order puts the newest first.
    std::vector<std::string> achievements() const {
        std::vector<std::string> labels;
        for (const GameCenterData& report : GameCenter::queue) {
            if (!report.isScore) labels.push_back(report.label);
        }
        return labels;
    }
    std::vector<GameCenterData> scores() const {
        std::vector<GameCenterData> found;
        for (const GameCenterData& report : GameCenter::queue) {
            if (report.isScore) found.push_back(report);
        }
        return found;
    }

    // Members are built in the order they are declared, so the harness must come before the
    // manager that takes its build, task, resource and enemy objects. The log capture is in place
    // before the manager exists.
    SimHarness h{kEconomyStation};
    test::LogCapture log;
    MissionManager missions{h.build(), h.tasks(), h.resources(), h.enemies()};
    RecordingListener listener;
};

using Arrange = std::function<void(Rig&)>;

// These values go straight into the global Settings::GAME_MODE. Each test that cares about the
// mode sets it after building its Rig.
constexpr int kNormal = 0;
constexpr int kPlus = 1;
constexpr int kZen = 2;
// researchAllMonoliths needs all four of these: three of them plus an upgrade from kOtherFour does
// not complete it. The plus research missions need kOtherFour.
const std::initializer_list<Upgrade> kFirstFour = {Upgrade::betterHarvesters, Upgrade::delaySpawn, Upgrade::minionSpeed,
                                                   Upgrade::weaponRange};
const std::initializer_list<Upgrade> kOtherFour = {Upgrade::instabuilders, Upgrade::minionBoost,
                                                   Upgrade::infiniteMaterials, Upgrade::instantCrew};

// Each case builds a fresh Rig, sets the mode, arranges the state and resets. It then calls
// checkCompleted directly, so the check timer plays no part. The pairs of cases sit on either side
// of each threshold: 140 material completes and 139 does not; the 28th wave (index 27) completes
// the plus wave mission and the 27th does not.
TEST(MissionTable, EachMissionCompletesInItsGameStateAndNotJustOutsideIt) {
    using T = MissionType;
    struct Case {
        const char* name;
        MissionType mission;
        int mode;
        Arrange arrange;
        bool completes;
    };
    const Case cases[] = {
        {"any research, normal", T::researchAnyMonolith, kNormal, [](Rig& w) { w.unlock({Upgrade::minionBoost}); },
         true},
        {"any research, zen", T::researchAnyMonolith, kZen, [](Rig& w) { w.unlock({Upgrade::minionBoost}); }, false},
        {"the first four, plus", T::researchAllMonoliths, kPlus, [](Rig& w) { w.unlock(kFirstFour); }, true},
        {"three of the first four and another", T::researchAllMonoliths, kNormal,
         [](Rig& w) {
             w.unlock({Upgrade::betterHarvesters, Upgrade::delaySpawn, Upgrade::minionSpeed, Upgrade::instantCrew});
         },
         false},
        {"the 28th wave beaten, normal", T::lastManyWaves, kNormal, [](Rig& w) { w.wave(27, true); }, true},
        {"the 28th wave beaten, plus", T::lastManyWaves, kPlus, [](Rig& w) { w.wave(27, true); }, false},
        {"the first four within 2700 s", T::researchAllMonolithsFast, kNormal,
         [](Rig& w) {
             w.unlock(kFirstFour);
             w.age(2700);
         },
         true},
        {"the first four after 2700 s", T::researchAllMonolithsFast, kNormal,
         [](Rig& w) {
             w.unlock(kFirstFour);
             w.age(2700.5);
         },
         false},
        {"the other four, normal", T::researchAllMonolithsPlus, kNormal, [](Rig& w) { w.unlock(kOtherFour); }, true},
        {"the other four, zen", T::researchAllMonolithsPlus, kZen, [](Rig& w) { w.unlock(kOtherFour); }, false},
        {"the 28th wave beaten, plus mode", T::lastManyWavesPlus, kPlus, [](Rig& w) { w.wave(27, true); }, true},
        {"the 27th wave beaten, plus mode", T::lastManyWavesPlus, kPlus, [](Rig& w) { w.wave(26, true); }, false},
        {"the other four within 1920 s", T::researchAllMonolithsFastPlus, kPlus,
         [](Rig& w) {
             w.unlock(kOtherFour);
             w.age(1920);
         },
         true},
        {"the other four after 1920 s", T::researchAllMonolithsFastPlus, kPlus,
         [](Rig& w) {
             w.unlock(kOtherFour);
             w.age(1921);
         },
         false},
        {"the 28th wave beaten without research", T::lastManyWavesNoUpgrade, kPlus, [](Rig& w) { w.wave(27, true); },
         true},
        {"the 28th wave beaten after one research", T::lastManyWavesNoUpgrade, kNormal,
         [](Rig& w) {
             w.wave(27, true);
             w.unlock({Upgrade::weaponRange});
         },
         false},
        {"140 material extracted", T::extractManyResources, kNormal,
         [](Rig& w) { w.station().materialsExtracted = 140; }, true},
        {"139 material extracted", T::extractManyResources, kNormal,
         [](Rig& w) { w.station().materialsExtracted = 139; }, false},
        {"the 10th wave beaten without quarters", T::lastManyWavesNoBarracks, kNormal, [](Rig& w) { w.wave(9, true); },
         true},
        {"the 10th wave beaten after quarters", T::lastManyWavesNoBarracks, kNormal,
         [](Rig& w) {
             w.wave(9, true);
             w.station().hasBuiltBarracks = true;
         },
         false},
        {"the 29th wave under way", T::lastManyWaves, kNormal, [](Rig& w) { w.wave(28, false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig w;
        Settings::GAME_MODE = c.mode;
        c.arrange(w);
        w.missions.reset();
        // Only the one mission's own condition is tested here; nothing is reported to the listener
        // or to GameCenter.
        EXPECT_EQ(w.mission(c.mission).checkCompleted(), c.completes);
    }
}

TEST(MissionTable, TheMissionsComeInTheirOrderWithTheirLevelsAndDescriptions) {
    Rig w;
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "research any monolith"},
        {1, "research all monoliths (normal)"},
        {1, "survive 28 waves (normal)"},
        {1, "research all monoliths in less than 45 minutes (normal)"},
        {2, "research all monoliths (plus)"},
        {2, "survive 28 waves (plus)"},
        {2, "research all monoliths in less than 32 minutes (plus)"},
        {2, "survive 28 waves without researching any monoliths"},
        {2, "extract more than 140 material in one round"},
        {2, "last more than 10 waves without building quarters"},
    };
    // The list holds ten missions in kMissionTypes order. Level 0 has one mission, level 1 has
    // three and level 2 has six.
    ASSERT_EQ(w.missions.missions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Mission& m = *w.missions.missions[i];
        EXPECT_EQ(m.type, kMissionTypes[i]);
        EXPECT_EQ(m.level, expected[i].first) << missionTypeName(m.type);
        EXPECT_EQ(Settings::getMissionDescription(m.type), expected[i].second);
        // The names map both ways, which the saved record needs. An unknown name gives
        // std::nullopt instead of a mission.
        EXPECT_EQ(missionTypeFromName(missionTypeName(m.type)), m.type);
    }
    EXPECT_EQ(missionTypeFromName("researchEverything"), std::nullopt);
}

// Real seconds handed over after a reset, one step at a time, and the completions the interface has
// heard of after each step.
TEST(MissionChecks, TheFirstCheckComesAfterThreeSecondsAndTheNextEverySix) {
    // Each step hands its seconds to the manager in a single update call, then checks how many
    // completions the listener has heard, then runs the optional action.
    struct Step {
        double seconds;
        std::size_t told;
        Arrange then = {};  // after the step
    };
    struct Case {
        const char* name;
        Arrange arrange;  // before the reset
        std::vector<Step> steps;
    };
    const Arrange research = [](Rig& w) { w.unlock({Upgrade::minionSpeed}); };
    // The first check runs once more than 3 s have passed: 2.99 s is too soon, and 3.01 s runs it.
    // The third case runs that check with nothing done, adds research, and the next check follows
    // only after 6 more seconds (8.99 s no, 9.02 s yes). While a check finds a completion, the
    // next frame checks again and takes one completion per frame. Once a frame finds none, the
    // six-second wait starts over.
    const Case cases[] = {
        {"the first check once 3 s have passed", research, {{2.99, 0}, {0.02, 1}}},
        {"3 s exactly is not yet past", research, {{3.0, 0}, {0.001, 1}}},
        {"true after the first check: 6 s later", {}, {{3.01, 0, research}, {5.98, 0}, {0.03, 1}}},
        {"three at once: one per frame",
         [](Rig& w) {
             w.unlock({Upgrade::betterHarvesters, Upgrade::delaySpawn, Upgrade::minionSpeed, Upgrade::weaponRange});
         },
         {{3.01, 1}, {0.001, 2}, {0.001, 3}, {0.001, 3}}},
        {"after the last of them, 6 s again",
         [](Rig& w) { w.unlock({Upgrade::minionSpeed}); },
         {{3.01, 1}, {0.001, 1, [](Rig& w) { w.station().materialsExtracted = 140; }}, {5.99, 1}, {0.02, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig w;
        if (c.arrange) c.arrange(w);
        w.missions.reset();
        double elapsed = 0;
        for (const Step& step : c.steps) {
            // This calls update directly rather than play, so one call can cover several seconds.
            w.missions.update(step.seconds);
            elapsed += step.seconds;
            EXPECT_EQ(w.listener.completions.size(), step.told) << "after " << elapsed << " s";
            if (step.then) step.then(w);
        }
    }
}

// play(3.0) brings the clock to the 3-s mark without passing it. Of the six single frames after
// it, five each report one completion in list order and the last finds nothing. Each completion
// also queues an achievement.
TEST(MissionChecks, CompletionsOnConsecutiveFramesComeInListOrder) {
    Rig w;
    w.unlock(kFirstFour);
    w.unlock(kOtherFour);
    w.missions.reset();
    // All eight upgrades are unlocked, so every research mission qualifies but no wave mission
    // does.
    w.play(3.0);
    for (int frame = 0; frame < 6; ++frame) w.missions.update(1.0 / 60);
    using T = MissionType;
    const std::vector<Told> expected = {{T::researchAnyMonolith, false},
                                        {T::researchAllMonoliths, false},
                                        {T::researchAllMonolithsFast, false},
                                        {T::researchAllMonolithsPlus, false},
                                        {T::researchAllMonolithsFastPlus, false}};
    EXPECT_EQ(w.listener.completions, expected) << "level 1 lacks its waves, so no level completes";
    EXPECT_EQ(w.achievements(),
              (std::vector<std::string>{"researchAllMonolithsFastPlus", "researchAllMonolithsPlus",
                                        "researchAllMonolithsFast", "researchAllMonoliths", "researchAnyMonolith"}))
        << "newest first";
}

// A mission already done in an earlier game is marked completedThisRound at the first check. It is
// logged once with "first check: true" but is neither reported to the listener nor queued as an
// achievement.
TEST(MissionChecks, TheFirstCheckAcknowledgesEarlierCompletionsSilently) {
    Rig w;
    w.mission(MissionType::researchAnyMonolith).completedPreviously = true;
    w.mission(MissionType::researchAllMonoliths).completedPreviously = true;
    w.unlock(kFirstFour);
    w.missions.reset();
    // play(3.05) is 183 frames.
    w.play(3.05);
    // researchAllMonolithsFast was never done: it completes after the two acknowledgements.
    EXPECT_EQ(w.listener.completions, (std::vector<Told>{{MissionType::researchAllMonolithsFast, false}}));
    EXPECT_EQ(w.achievements(), std::vector<std::string>{"researchAllMonolithsFast"});
    EXPECT_TRUE(w.mission(MissionType::researchAnyMonolith).completedThisRound);
    EXPECT_TRUE(w.mission(MissionType::researchAllMonoliths).completedThisRound);
    const auto logged = std::count(w.log.messages.begin(), w.log.messages.end(),
                                   "completed research any monolith - previously completed: true first check: true");
    EXPECT_EQ(logged, 1);
}

// Both missions of level 0 and all three of level 1 are marked done in earlier games. Because the
// first check finds none of them true, they are not acknowledged silently. When they come true at
// a later check, all three are queued as achievements.
TEST(MissionChecks, AnEarlierCompletionThatComesTrueLaterIsReportedAgain) {
    Rig w;
    w.doneBefore({0, 1});
    w.missions.reset();
    w.play(4);  // the first check found nothing
    w.unlock({Upgrade::weaponRange});
    w.unlock(kFirstFour);
    w.play(6);
    w.missions.update(1.0 / 60);
    w.missions.update(1.0 / 60);
    // Level 0 done before is not shown again; levels 1 and 2 are, without the ending.
    EXPECT_EQ(w.listener.completions, (std::vector<Told>{{MissionType::researchAllMonoliths, false},
                                                         {MissionType::researchAllMonolithsFast, false}}));
    EXPECT_EQ(w.achievements(),
              (std::vector<std::string>{"researchAllMonolithsFast", "researchAllMonoliths", "researchAnyMonolith"}));
}

// newLevel is true only when the completion finishes every mission of its level and every level
// below it, and only for levels above 0. Finishing level 1 while level 0 is open, or level 2 while
// level 1 is open, gives false.
TEST(MissionChecks, NewLevelOnlyForTheFirstCompletionThatFinishesALevelAboveZero) {
    using T = MissionType;
    struct Case {
        const char* name;
        Arrange arrange;
        MissionType mission;
        bool newLevel;
    };
    const Case cases[] = {
        {"level 0, the first time", [](Rig& w) { w.unlock({Upgrade::weaponRange}); }, T::researchAnyMonolith, false},
        {"level 0 finishing everything else",
         [](Rig& w) {
             w.doneBefore({1, 2});
             w.unlock({Upgrade::weaponRange});
         },
         T::researchAnyMonolith, false},
        {"the last of level 1",
         [](Rig& w) {
             w.doneBefore({0});
             w.mission(T::researchAllMonoliths).completedPreviously = true;
             w.mission(T::researchAllMonolithsFast).completedPreviously = true;
             w.wave(27, true);
         },
         T::lastManyWaves, true},
        {"the last of level 1 with level 0 open",
         [](Rig& w) {
             w.mission(T::researchAllMonoliths).completedPreviously = true;
             w.mission(T::researchAllMonolithsFast).completedPreviously = true;
             w.wave(27, true);
         },
         T::lastManyWaves, false},
        {"level 2 while level 1 is open",
         [](Rig& w) {
             w.doneBefore({0});
             w.station().materialsExtracted = 140;
         },
         T::extractManyResources, false},
        {"the last of level 2",
         [](Rig& w) {
             w.doneBefore({0, 1, 2});
             w.mission(T::extractManyResources).completedPreviously = false;
             w.station().materialsExtracted = 140;
         },
         T::extractManyResources, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig w;
        c.arrange(w);
        w.missions.reset();
        // Four seconds, 240 frames, cover the first check and the per-frame follow-ups. Previously
        // completed missions use up frames there before the tested one is reached.
        w.play(4);  // the first check: whatever was done before is acknowledged there
        const auto told = std::find_if(w.listener.completions.begin(), w.listener.completions.end(),
                                       [&](const Told& t) { return t.mission == c.mission; });
        ASSERT_NE(told, w.listener.completions.end());
        EXPECT_EQ(told->newLevel, c.newLevel);
        // Completing a mission also marks it as done for later games, which the saved record
        // carries.
        EXPECT_TRUE(w.mission(c.mission).completedPreviously);
    }
}

TEST(MissionChecks, ResearchingTheMonolithsPostsTheCoreAgeRounded) {
    struct Case {
        double age;
        int score;
    };
    // The score is the core's age rounded half up: 100.49 s posts 100 and 100.5 s posts 101.
    // isTime marks it as a time, not a count. Of the completions here only
    // researchAllMonolithsPlus posts a score.
    for (const Case c : {Case{100.49, 100}, Case{100.5, 101}}) {
        Rig w;
        w.unlock(kOtherFour);
        w.age(c.age);
        w.missions.reset();
        w.play(3.1);
        ASSERT_EQ(w.scores().size(), 1U);
        const GameCenterData score = w.scores().front();
        EXPECT_EQ(score.label, "researchAllMonolithsPlus");
        EXPECT_EQ(score.score, c.score);
        EXPECT_TRUE(score.isTime);
    }
}

// Once the station dies, the number of beaten waves (wave index 4 beaten gives 5) goes to the
// board for the game mode, once per game. Zen posts nothing. A station already dead at the first
// check posts nothing either.
TEST(MissionChecks, TheDeathPostsTheBeatenWavesOncePerGame) {
    struct Case {
        const char* name;
        int mode;
        bool deadAtFirstCheck;
        std::vector<std::string> boards;
    };
    const Case cases[] = {
        {"normal", kNormal, false, {"lastManyWaves"}},
        {"plus", kPlus, false, {"lastManyWavesPlus"}},
        {"zen posts nothing", kZen, false, {}},
        {"over when loaded posts nothing", kNormal, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig w;
        Settings::GAME_MODE = c.mode;
        w.wave(4, true);
        if (c.deadAtFirstCheck) w.lose();
        w.missions.reset();
        w.play(4);
        w.lose();
        // 13 s after the loss span two more six-second checks, yet only one score may appear.
        w.play(13);
        std::vector<std::string> boards;
        for (const GameCenterData& score : w.scores()) {
            boards.push_back(score.label);
            EXPECT_EQ(score.score, 5) << "waves 0 to 4 beaten";
            EXPECT_FALSE(score.isTime);
        }
        EXPECT_EQ(boards, c.boards);
        EXPECT_TRUE(w.listener.completions.empty());
    }
}

// Zen mode stops every mission from completing: no listener report, no achievement and no score
// reach the queue, although every research, wave and material condition is met here.
TEST(MissionChecks, NothingCompletesInZen) {
    Rig w;
    Settings::GAME_MODE = kZen;
    w.unlock(kFirstFour);
    w.unlock(kOtherFour);
    w.wave(27, true);
    w.station().materialsExtracted = 500;
    w.missions.reset();
    w.play(20);
    EXPECT_TRUE(w.listener.completions.empty());
    EXPECT_TRUE(GameCenter::queue.empty());
}

// The record maps the name of each completedPreviously mission to 1. completedThisRound is left
// out. The first Rig is destroyed before the second is built, so only the JSON carries the state
// across.
TEST(MissionRecord, SavesTheMissionsEverCompletedAndReadsThemBack) {
    Json saved;
    {
        Rig w;
        w.mission(MissionType::researchAnyMonolith).completedPreviously = true;
        w.mission(MissionType::lastManyWaves).completedPreviously = true;
        w.mission(MissionType::researchAllMonoliths).completedThisRound = true;  // this game only: not saved
        saved = w.missions.serialize();
    }
    EXPECT_EQ(saved, Json::parse(R"({"missions":{"researchAnyMonolith":1,"lastManyWaves":1}})"));

    Rig other;
    other.missions.deserialize(saved);
    for (const auto& m : other.missions.missions) {
        const bool named = m->type == MissionType::researchAnyMonolith || m->type == MissionType::lastManyWaves;
        EXPECT_EQ(m->completedPreviously, named) << missionTypeName(m->type);
        EXPECT_FALSE(m->completedThisRound);
    }
    // Level 1 is still missing two missions, so the completed level is 0.
    EXPECT_EQ(other.missions.getCompletedLevel(), 0);
    // The Rig constructor's reset sends no list update, so the single update counted comes from
    // deserialize.
    EXPECT_EQ(other.listener.listUpdates, 1);
    // Writing the record again after reading it gives the same JSON.
    EXPECT_EQ(other.missions.serialize(), saved);
}

// deserialize takes only the keys of a "missions" object. A record without that key, or with an
// array in its place, or not an object at all, marks nothing. Names that match no mission are
// skipped. The value is never read: 0 and "yes" both count as completed.
TEST(MissionRecord, ReadsOnlyTheNamesOfMissions) {
    struct Case {
        const char* name;
        const char* record;
        int completed;
    };
    const Case cases[] = {
        {"no missions key", R"({"mission":{"researchAnyMonolith":1}})", 0},
        {"not a map", R"({"missions":["researchAnyMonolith"]})", 0},
        {"not a record", R"([1,2])", 0},
        {"unknown names are left alone", R"({"missions":{"researchAnyMonolith":1,"flyToTheMoon":1}})", 1},
        {"the value does not matter", R"({"missions":{"lastManyWaves":0,"extractManyResources":"yes"}})", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig w;
        w.missions.deserialize(Json::parse(c.record));
        const auto completed = std::count_if(w.missions.missions.begin(), w.missions.missions.end(),
                                             [](const auto& m) { return m->completedPreviously; });
        EXPECT_EQ(completed, c.completed);
    }
}

// setAllUncompleted clears both the earlier-game and the this-game flags of every mission. It then
// asks the interface once to redraw the list.
TEST(MissionRecord, ClearingForgetsEverythingAndTellsTheInterface) {
    Rig w;
    w.doneBefore({0, 1, 2});
    for (const auto& m : w.missions.missions) m->completedThisRound = true;
    EXPECT_EQ(w.missions.getCompletedLevel(), 2);
    w.missions.setAllUncompleted();
    EXPECT_EQ(w.missions.serialize(), Json::parse(R"({"missions":{}})"));
    // With no level complete, getCompletedLevel returns -1.
    EXPECT_EQ(w.missions.getCompletedLevel(), -1);
    EXPECT_FALSE(w.missions.getMissionLevelCompleted(0));
    EXPECT_EQ(w.listener.listUpdates, 1);
}

// getCompletedLevel returns the highest level that is complete together with every level below it.
// Given a mission type, it counts that mission as done as well. getFirstIncomplete returns the
// first mission in list order not done in an earlier game, skipping the one it is given, and
// std::nullopt once all ten are done.
TEST(MissionLevels, CompletedLevelFirstIncompleteAndLevelsOfThisGame) {
    Rig w;
    EXPECT_EQ(w.missions.getCompletedLevel(), -1);
    EXPECT_EQ(w.missions.getCompletedLevel(MissionType::researchAnyMonolith), 0) << "counting it as done";
    EXPECT_EQ(w.missions.getFirstIncomplete(), MissionType::researchAnyMonolith);
    EXPECT_EQ(w.missions.getFirstIncomplete(MissionType::researchAnyMonolith), MissionType::researchAllMonoliths);

    w.doneBefore({0, 1});
    EXPECT_EQ(w.missions.getCompletedLevel(), 1);
    EXPECT_EQ(w.missions.getFirstIncomplete(), MissionType::researchAllMonolithsPlus);
    w.doneBefore({2});
    EXPECT_EQ(w.missions.getCompletedLevel(), 2);
    EXPECT_EQ(w.missions.getFirstIncomplete(), std::nullopt);

    // getMissionLevelCompleted looks only at completedThisRound. A level with no missions, such as
    // 3, is always complete because there is nothing left to do.
    EXPECT_FALSE(w.missions.getMissionLevelCompleted(0)) << "done before, not in this game";
    w.mission(MissionType::researchAnyMonolith).completedThisRound = true;
    EXPECT_TRUE(w.missions.getMissionLevelCompleted(0));
    EXPECT_TRUE(w.missions.getMissionLevelCompleted(3)) << "a level without missions";
}

}  // namespace
}  // namespace bh
