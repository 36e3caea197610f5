// The tutorial in the whole program: what a new game of each mode says in the message bar, the
// corridor lesson's pulse and outline, the game-over text, the warnings that take over from a lesson
// a player ignores, and the rotations the tutorial counts.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "core/MessageBarEvent.h"
#include "core/Settings.h"
#include "gui/GUIManager.h"
#include "input/InputEvent.h"
#include "input/InputManager.h"
#include "renderers/RenderManager.h"
#include "shell/Game.h"
#include "support/InterfaceHarness.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialTexts.h"
#include "world/actors/EnemyManager.h"
#include "world/actors/Minion.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Core.h"
#include "world/grid/Inventory.h"
#include "world/grid/ResourceCell.h"
#include "world/grid/ResourceManager.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/HarvesterModule.h"
#include "world/tasks/TaskManager.h"

namespace bh {
namespace {

using test::InterfaceHarness;
using test::tutorialText;
using test::tutorialTexts;

// Each test drives the whole program through the harness: newGame goes through the menu as the
// main menu would, the message bar is read from the GUI's tutorial panel, and toMenu returns home
// so that a loop can start a fresh game for its next case.
class TutorialInGameTest : public ::testing::Test {
protected:
    MessageBar& bar() { return *ui_.gui().tutorial->bar; }
    Game& game() { return ui_.game(); }
    Station& station() { return *game().build->station; }

    // A new game of the mode, as the main menu starts it.
    void newGame(const char* type) {
        // Waiting for the menu first lets a loop that has just called toMenu start each case from
        // the same place; the game has begun once untilInGame returns.
        ui_.untilMenuShows();
        GameEvent event(type);
        game().handleNewGame(event);
        ui_.untilInGame();
    }
    // Ends a case through the same handler the home button uses, so the next newGame finds the
    // menu again.
    void toMenu() {
        GameEvent menu(GameEvent::MENU);
        game().handleHome(menu);
    }
    // Frames until the bar shows `text` at rest.
    bool untilShowing(const std::string& text, double maxSeconds = 40) {
        // Checked once per frame of the harness, for up to maxSeconds of play.
        const bool shown = ui_.until([&] { return bar().get_isShowing() && bar().get_message() == text; }, maxSeconds);
        // On a timeout the log names both the awaited text and what the bar reads instead, which
        // shows where the tutorial stopped; returning false lets callers ASSERT on it.
        if (!shown) ADD_FAILURE() << "not shown: \"" << text << "\"; the bar reads \"" << bar().get_message() << "\"";
        return shown;
    }
    // Every text the bar showed from now on, in order.
    std::vector<std::string>& recordShown() {
        // Only texts shown after this call are recorded; the listener is keyed by this fixture.
        bar().addEventListener(
            MessageBarEvent::SHOW, [this](pf::Event&) { shown_.push_back(bar().get_message()); }, 0,
            pf::ListenerKey(this));
        // A reference to the member, so the caller sees texts added as later frames run; callers
        // that record again clear it themselves.
        return shown_;
    }

    // No input script here: every step is driven by the test's own calls.
    InterfaceHarness ui_{{.width = 1280, .height = 800, .shippedLevels = true}};

private:
    std::vector<std::string> shown_;
};

TEST_F(TutorialInGameTest, ANewNormalGameWelcomesThenPulsesTheCorridorAndOutlinesWhereItGoes) {
    newGame(GameEvent::NEW_GAME);
    // Recording starts once the game is under way, so the expected list begins with the welcome.
    std::vector<std::string>& shown = recordShown();
    ASSERT_TRUE(untilShowing(tutorialText("W1")));
    ASSERT_TRUE(untilShowing(tutorialText("T10.1")));
    // The band pulses as soon as T10.1 shows, but the outline waits for T10.3.
    EXPECT_FALSE(ui_.gui().roomtype->highlight->graphics().fills().empty()) << "the corridor pulses in the band";
    EXPECT_EQ(game().tutorial->highlightRoom, nullptr);
    ASSERT_TRUE(untilShowing(tutorialText("T10.3")));
    const Room* outlined = game().tutorial->highlightRoom;
    ASSERT_NE(outlined, nullptr) << "the place for the corridor is outlined";
    EXPECT_EQ(outlined->offsetX, BuildManager::kTutorialOffsetX);
    EXPECT_EQ(shown, tutorialTexts({"W1", "T10.1", "T10.2", "T10.3"}));
}

TEST_F(TutorialInGameTest, ANewZenGameTellsOfItsModeAndThenTeaches) {
    newGame(GameEvent::NEW_GAME_ZEN);
    std::vector<std::string>& shown = recordShown();
    // 60 s rather than 40, since three mode messages come before the first lesson.
    ASSERT_TRUE(untilShowing(tutorialText("T10.1"), 60));
    EXPECT_EQ(shown, tutorialTexts({"Z1", "Z2", "Z3", "T10.1"}));
}

TEST_F(TutorialInGameTest, ANewPlusGameTellsOfItsModeAndThatItHasNoTutorial) {
    // The second message is expected only with the tutorial option on; with it off the bar shows
    // the mode message alone.
    for (bool option : {false, true}) {
        Settings::TUTORIAL_ENABLED = option;
        newGame(GameEvent::NEW_GAME_PLUS);
        std::vector<std::string>& shown = recordShown();
        // Cleared because the vector still holds the texts of the previous pass.
        shown.clear();
        ui_.advance(20);
        std::vector<std::string> expected = {tutorialText("P1")};
        if (option) expected.push_back(tutorialText("P2"));
        EXPECT_EQ(shown, expected) << "tutorial option " << option;
        // Once the messages are done nothing follows, so the bar has gone.
        EXPECT_FALSE(bar().get_isShowing());
        toMenu();
    }
}

struct LossCase {
    double coreAge;
    int completedWave;
    const char* text;
};

TEST_F(TutorialInGameTest, AfterTheLossTheBarTellsHowLongTheStationLasted) {
    // Minutes are the core's age rounded to the nearest whole: 30 s gives 1, 150 s gives 3, 29 s
    // gives 0. Waves are the completed index plus one: -1 gives 0 waves, 0 gives "1 wave" in the
    // singular, 1 gives 2 waves.
    const LossCase cases[] = {
        {30, -1, "game over. you survived for 1 minute (0 waves)."},
        {150, 0, "game over. you survived for 3 minutes (1 wave)."},
        {29, 1, "game over. you survived for 0 minutes (2 waves)."},
    };
    for (const LossCase& c : cases) {
        newGame(GameEvent::NEW_GAME);
        // The crew must be in before it can be lost.
        ASSERT_TRUE(ui_.until([&] { return station().minions.size() == 2; }, 20));
        // Age and wave are set before the damage, so the loss text is built from them.
        station().core->age = c.coreAge;
        game().enemies->state->wave = c.completedWave;
        for (Minion* minion : station().minions) minion->takeDamage(1);
        EXPECT_TRUE(untilShowing(c.text));
        // The loss text stays rather than sliding away like a lesson.
        ui_.advance(5);
        EXPECT_EQ(bar().get_message(), c.text) << "it stays";
        toMenu();
    }
}

// A player who ignores the lessons: each warning (and an upgrade's news) takes over when its trouble
// comes, and the lesson returns once the warning is done.
struct Beat {
    std::string text;
    // Left empty when the beat ends by itself.
    std::function<void(InterfaceHarness&)> then = {};  // what the player does once it shows
};

struct WarningCase {
    const char* name;
    std::function<void(InterfaceHarness&)> setup;  // what the player did before the lesson
    std::string lesson;                            // the lesson under way
    // What brings the warning on once the lesson is showing.
    std::function<void(InterfaceHarness&)> trouble;
    // The warning's texts in order, each awaited before its action runs.
    std::vector<Beat> beats;
};

void noAction(InterfaceHarness&) {}

void placeACorridor(InterfaceHarness& h) { ASSERT_NE(h.placeRoom(CellType::floor), nullptr); }

void emptyTheStock(InterfaceHarness& h) {
    Inventory& stock = *h.game().build->station->core->inventory;
    // Removes exactly what the core holds, leaving zero material.
    stock.remove(Resource::material, stock.get(Resource::material));
    // Updated at once so the shortage is seen without waiting for the next frame.
    h.game().resources->update();
}

// The wave is announced (less than 18 s to go) but held there, so no enemy comes.
void announceAWave(InterfaceHarness& h) {
    h.game().enemies->state->cooldown = 17.9;
    h.game().enemies->state->enabled = false;
}

// A finished extractor whose field is nearly mined out (or that has none).
void drainAnExtractor(InterfaceHarness& h) {
    Room* extractor = h.placeRoom(CellType::harvester);
    ASSERT_NE(extractor, nullptr);
    // Full progress plus completeConstruction finishes the room at once, with no crew working on
    // it.
    extractor->constructionProgress = 1;
    extractor->completeConstruction();
    auto& module = dynamic_cast<HarvesterModule&>(*extractor->module);
    // 3 material is under the 5 that keeps the materials warning away.
    if (module.source != nullptr) module.source->_value = 3;
}

void researchWeaponRange(InterfaceHarness& h) {
    // The upgrade list is indexed by the Upgrade value.
    h.game().build->station->upgrades[static_cast<std::size_t>(Upgrade::weaponRange)] = true;
}

void buildAWeaponsRoom(InterfaceHarness& h) {
    Room* weapons = h.placeRoom(CellType::weapon);
    ASSERT_NE(weapons, nullptr);
    weapons->constructionProgress = 1;
    weapons->completeConstruction();
}

void sendADefender(InterfaceHarness& h) {
    auto& defender = dynamic_cast<Minion&>(*h.game().build->station->minions.front());
    // The update puts the defender in the weapons task now, so the warning sees it this frame.
    defender.setTask(h.game().tasks->getTaskInstance(TaskType::weapons, defender));
    h.game().tasks->update();
}

TEST_F(TutorialInGameTest, WarningsTakeOverFromAnIgnoredLessonWhichThenResumes) {
    const WarningCase cases[] = {
        {"out of material",
         noAction,
         tutorialText("T10.3"),
         emptyTheStock,
         {{tutorialText("T4.1")}, {tutorialText("T4.2")}, {tutorialText("T4.3")}}},
        {"materials low",
         placeACorridor,
         tutorialText("T11.1"),
         drainAnExtractor,
         {{tutorialText("T2.1")}, {tutorialText("T2.2")}}},
        {"an upgrade researched", noAction, tutorialText("T10.3"), researchWeaponRange, {{tutorialText("U1")}}},
        // With a corridor placed: a weapons room alone would bring the lesson on corridors first.
        {"attack imminent",
         placeACorridor,
         tutorialText("T11.1"),
         announceAWave,
         {{tutorialText("T1.1")}, {tutorialText("T1.2"), buildAWeaponsRoom}, {tutorialText("T1.3"), sendADefender}}},
    };
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(c.name);
        newGame(GameEvent::NEW_GAME);
        // Every case begins at the corridor lesson, then its setup may move it on to its own
        // lesson.
        ASSERT_TRUE(untilShowing(tutorialText("T10.3")));
        c.setup(ui_);
        ASSERT_TRUE(untilShowing(c.lesson));
        // Recording starts only once the lesson shows, so the expected list opens with the first
        // warning text.
        std::vector<std::string>& shown = recordShown();
        shown.clear();
        c.trouble(ui_);
        std::vector<std::string> expected;
        for (const Beat& beat : c.beats) {
            ASSERT_TRUE(untilShowing(beat.text));
            expected.push_back(beat.text);
            // The action answers the text just shown, which lets the warning go on to its next
            // text.
            if (beat.then) beat.then(ui_);
        }
        // Up to 60 s for the warning to finish and the interrupted lesson to show again.
        ASSERT_TRUE(untilShowing(c.lesson, 60));
        expected.push_back(c.lesson);
        EXPECT_EQ(shown, expected);
        toMenu();
    }
}

TEST_F(TutorialInGameTest, EveryRotationOfAPieceIsCountedAndANewGameStartsTheCountAgain) {
    newGame(GameEvent::NEW_GAME);
    // A piece must be in hand for the space key to rotate it.
    game().build->showRoom(CellType::floor);
    for (int i = 0; i < 3; ++i) {
        ui_.keyDown(' ');
        // Two frames after each key let the rotation register before the next press.
        ui_.frame(2);
    }
    EXPECT_EQ(game().tutorial->rotationCount, 3);
    EXPECT_GT(game().tutorial->time, 0);
    toMenu();
    newGame(GameEvent::NEW_GAME);
    EXPECT_EQ(game().tutorial->rotationCount, 0);
    // The clock restarts with the game: under 2 s after the new start, where it was above 0
    // before.
    EXPECT_LT(game().tutorial->time, 2);
}

}  // namespace
}  // namespace bh
