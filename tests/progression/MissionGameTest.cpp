// The missions in the whole program: a completion in game shows the missions list over the paused
// game, saves, and unlocks plus and zen in the menu; a completion that finishes a mission level
// for the first time plays the ending, and the home button leads back to the menu and the music.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "core/GameEvent.h"
#include "core/Settings.h"
#include "gui/GUIManager.h"
#include "gui/MainMenu.h"
#include "platform/JsonText.h"
#include "platform/KeyValueStore.h"
#include "progression/GameCenter.h"
#include "progression/MissionManager.h"
#include "progression/SaveManager.h"
#include "shell/Game.h"
#include "support/InterfaceHarness.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Core.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

using test::InterfaceHarness;

class MissionGameTest : public ::testing::Test {
protected:
    MissionManager& missions() const { return *ui_.game().missions; }
    Station& station() const { return *ui_.game().build->station; }
    MissionDisplay& list() const { return *ui_.gui()._missions; }
    EndingCinematic& ending() const { return *ui_.gui()._ending; }
    double coreAge() const { return station().core->age; }
    // The monolith research of these upgrades completed.
    void research(std::initializer_list<Upgrade> upgrades) const {
        for (Upgrade upgrade : upgrades) station().upgrades[static_cast<std::size_t>(upgrade)] = true;
    }
    // A new game whose player completed the first missions of levels 0 and 1 in earlier games, a few
    // seconds in, then every monolith researched at once: researchAllMonoliths finishes level 1.
    void researchEveryMonolithWithLevelOneAlmostDone() {
        ui_.startNewGame();
        for (MissionType done :
             {MissionType::researchAnyMonolith, MissionType::lastManyWaves, MissionType::researchAllMonolithsFast}) {
            missions().getMission(done)->completedPreviously = true;
        }
        ui_.advance(4);
        research({Upgrade::betterHarvesters, Upgrade::delaySpawn, Upgrade::minionSpeed, Upgrade::weaponRange});
    }
    int played(Sfx sfx) const { return static_cast<int>(std::count(ui_.sounds.begin(), ui_.sounds.end(), sfx)); }
    // The missions record as the store holds it.
    nlohmann::ordered_json storedMissions() const {
        const nlohmann::ordered_json text = SaveManager::data().get("missions");
        if (!text.is_string()) return {};
        return pf::JsonText::parseOrdered(text.get<std::string>()).value_or(nlohmann::ordered_json{});
    }

    InterfaceHarness ui_;
};

TEST_F(MissionGameTest, AResearchedMonolithCompletesTheFirstLevelAndUnlocksPlusAndZen) {
    ui_.startNewGame();
    ui_.advance(4);
    ASSERT_FALSE(ui_.gui().get_inMenu());
    research({Upgrade::minionSpeed});

    // At the next check (6 s after the first) the list comes over the game, which stops.
    ASSERT_TRUE(ui_.until([&] { return !list().get_isHidden(); }, 7));
    EXPECT_TRUE(ui_.gui().get_inMenu());
    EXPECT_TRUE(list().fade().visible());
    EXPECT_TRUE(missions().getMission(MissionType::researchAnyMonolith)->completedPreviously);
    EXPECT_EQ(storedMissions(), nlohmann::ordered_json::parse(R"({"missions":{"researchAnyMonolith":1}})"))
        << "saved at once";
    ASSERT_FALSE(GameCenter::queue.empty());
    EXPECT_EQ(GameCenter::queue.front().label, "researchAnyMonolith");
    const double paused = coreAge();
    ui_.advance(3.2);
    EXPECT_EQ(played(Sfx::mission_complete), 1);
    ui_.advance(8.5);
    EXPECT_EQ(coreAge(), paused) << "the game stands still under the list";
    ui_.advance(0.6);  // it fades out from 11 s to 12 s
    EXPECT_TRUE(list().get_isHidden());
    EXPECT_TRUE(ending().get_isHidden()) << "level 0 brings no ending";
    EXPECT_FALSE(ui_.gui().get_inMenu());
    ui_.advance(1);
    EXPECT_GT(coreAge(), paused + 0.5) << "and runs again";

    // Back in the menu, plus and zen can be chosen.
    ui_.keyDown(pf::Key::Escape);
    ui_.untilMenuShows();
    EXPECT_TRUE(ui_.menu()._missions->get_isShowing() || ui_.menu()._missions->state == GUIBase::SHOWTRANSITION);
    ui_.clickOn("menu/menu/new game");
    ui_.advance(1.6);
    EXPECT_TRUE(ui_.menu().pickGameType->getIndex(1)->get_enabled());
    EXPECT_TRUE(ui_.menu().pickGameType->getIndex(2)->get_enabled());
    ui_.clickOn("menu/pickGameType/plus");
    ui_.advance(0.5);
    ui_.clickOn("menu/newGameConfirm/yes");
    EXPECT_EQ(ui_.gameEvents.back(), GameEvent::NEW_GAME_PLUS);
    EXPECT_EQ(Settings::GAME_MODE, 1);
    ui_.untilInGame();
    ui_.advance(4);
    EXPECT_EQ(played(Sfx::mission_complete), 1) << "the plus game acknowledges level 0 in silence";
    EXPECT_TRUE(list().get_isHidden());
}

TEST_F(MissionGameTest, AMissionCompletedInTheSecondOfTheLastSaveIsSavedOnceThatSecondHasPassed) {
    ui_.startNewGame();
    ui_.advance(4);  // past the first check
    ui_.advance(1.1);
    SaveManager::save();
    const nlohmann::ordered_json none = nlohmann::ordered_json::parse(R"({"missions":{}})");
    ASSERT_EQ(storedMissions(), none);

    research({Upgrade::minionSpeed});
    missions().check();  // completes in the same second: its own save is refused
    EXPECT_TRUE(missions().getMission(MissionType::researchAnyMonolith)->completedPreviously);
    EXPECT_EQ(storedMissions(), none);
    ui_.advance(1.1);
    EXPECT_EQ(storedMissions(), nlohmann::ordered_json::parse(R"({"missions":{"researchAnyMonolith":1}})"));
}

TEST_F(MissionGameTest, FinishingALevelPlaysTheEndingAndHomeLeadsBackToTheMusic) {
    researchEveryMonolithWithLevelOneAlmostDone();
    ASSERT_TRUE(ui_.until([&] { return !list().get_isHidden(); }, 7));
    // researchAnyMonolith was done before: acknowledged; researchAllMonoliths finishes level 1.
    ASSERT_TRUE(ui_.until([&] { return !ending().get_isHidden(); }, 12));
    ui_.frame(2);  // the instant hides end
    EXPECT_TRUE(ui_.gui().get_inMenu());
    EXPECT_TRUE(ui_.menu().get_isHidden());
    EXPECT_TRUE(ui_.gui().roomtype->get_isHidden()) << "no game panels over the ending";
    ui_.advance(1.1);
    EXPECT_TRUE(ending().get_isShowing());
    EXPECT_EQ(played(Sfx::ending), 1);
    EXPECT_EQ(SoundManager::currentTrack(), std::nullopt) << "the music fades out";
    EXPECT_TRUE(ui_.as<GUIBase>("home").get_isShowing()) << "the way back";
    ui_.advance(35);
    EXPECT_DOUBLE_EQ(ending().text().alpha(), 1);
    EXPECT_TRUE(ui_.isVisibleOnScreen("ending/text"));

    ui_.clickOn("home");
    EXPECT_EQ(ui_.gameEvents.back(), GameEvent::MENU);
    ui_.untilMenuShows();
    ui_.advance(0.5);
    EXPECT_TRUE(ending().get_isHidden());
    EXPECT_EQ(SoundManager::currentTrack(), Music::normal) << "the music again";
    EXPECT_EQ(missions().getCompletedLevel(), 1);
}

// The four monoliths researched at once: researchAllMonoliths finishes level 1 and plays the ending,
// and researchAllMonolithsFast, done in an earlier game and true at the same moment, waits its turn,
// because the missions stand still while the list, the ending and the menu are up. Resuming from the
// menu continues the same game (no fresh first check to acknowledge it in silence), so it completes
// once the menu has faded: its list comes over the game, without an ending, exactly once.
TEST_F(MissionGameTest, AfterTheEndingResumeShowsTheWaitingCompletionOnceWithoutAnEnding) {
    researchEveryMonolithWithLevelOneAlmostDone();
    ASSERT_TRUE(ui_.until([&] { return !ending().get_isHidden(); }, 20));
    EXPECT_FALSE(missions().getMission(MissionType::researchAllMonolithsFast)->completedThisRound) << "still waiting";
    ui_.advance(37);
    ui_.clickOn("home");
    ui_.untilMenuShows();
    EXPECT_TRUE(ending().get_isHidden());
    ASSERT_EQ(played(Sfx::mission_complete), 1);

    ui_.clickOn("menu/menu/resume game");
    ASSERT_TRUE(ui_.until([&] { return ui_.menu().get_isHidden(); }, 2));
    EXPECT_FALSE(list().get_isHidden()) << "the waiting completion, on the first frame of the game";
    EXPECT_TRUE(ui_.gui().get_inMenu());
    ASSERT_FALSE(GameCenter::queue.empty());
    EXPECT_EQ(GameCenter::queue.front().label, "researchAllMonolithsFast") << "reported again";
    EXPECT_TRUE(missions().getMission(MissionType::researchAllMonolithsFast)->completedThisRound);
    const double paused = coreAge();
    ui_.advance(11.5);
    EXPECT_EQ(coreAge(), paused) << "the game stands still under the list";
    ui_.advance(0.7);  // it fades out from 11 s to 12 s
    EXPECT_TRUE(list().get_isHidden());
    EXPECT_TRUE(ending().get_isHidden()) << "a mission done before finishes no level";
    EXPECT_FALSE(ui_.gui().get_inMenu());
    EXPECT_EQ(played(Sfx::mission_complete), 2);
    EXPECT_EQ(played(Sfx::ending), 1);

    // Everything is acknowledged now: the next checks, and another home and resume, stay quiet.
    ui_.advance(13);
    ui_.clickOn("home");
    ui_.untilMenuShows();
    ui_.clickOn("menu/menu/resume game");
    ui_.untilInGame();
    ui_.advance(13);
    EXPECT_TRUE(list().get_isHidden());
    EXPECT_FALSE(ui_.gui().get_inMenu());
    EXPECT_GT(coreAge(), paused + 20) << "the game runs";
    EXPECT_EQ(played(Sfx::mission_complete), 2);
}

TEST_F(MissionGameTest, TheMissionsCompletedInEarlierRunsAreReadAtStart) {
    ui_.startNewGame();
    research({Upgrade::weaponRange});
    ASSERT_TRUE(ui_.until([&] { return missions().getCompletedLevel() == 0; }, 10));

    // The next run of the program finds them in the store, even without a game it could resume.
    missions().setAllUncompleted();
    SaveManager::loadMissions();
    EXPECT_EQ(missions().getCompletedLevel(), 0);
}

TEST_F(MissionGameTest, AMissionsRecordStoredAsAValueReadsAsItsTextDoes) {
    ui_.startNewGame();
    const char* record = R"({"missions":{"researchAnyMonolith":1,"lastManyWaves":1}})";
    for (const nlohmann::ordered_json& stored :
         {nlohmann::ordered_json(record), nlohmann::ordered_json::parse(record)}) {
        SCOPED_TRACE(stored.dump());
        missions().setAllUncompleted();
        SaveManager::data().set("missions", stored);
        SaveManager::loadMissions();
        EXPECT_TRUE(missions().getMission(MissionType::researchAnyMonolith)->completedPreviously);
        EXPECT_TRUE(missions().getMission(MissionType::lastManyWaves)->completedPreviously);
        EXPECT_FALSE(missions().getMission(MissionType::researchAllMonolithsFast)->completedPreviously);
    }
}

}  // namespace
}  // namespace bh
