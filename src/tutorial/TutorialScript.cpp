/*
 * Describes the tutorial tree as data and turns it into steps. Each Line has a name, a message, an
 * optional finish list, a ready list, substeps, and swipe, picker and room outline hints; makeStep
 * builds a TutorialStep from it, recursively. createSteps fills the root in a fixed order: the
 * pause, the mode messages, the game-over step and the upgrade messages. The warnings and lessons
 * follow only with lessons on, then the monolith hint unless a monolith exists, then the rotate
 * reminder with lessons on. need and all wrap requirement kinds into makers, and makeAll turns
 * those into each step's lists.
 */
#include "tutorial/TutorialScript.h"

#include <utility>

#include "core/Resource.h"
#include "core/Settings.h"
#include "core/Upgrade.h"
#include "gui/MessageBar.h"
#include "tutorial/EndGameStep.h"
#include "tutorial/requirements/Delay.h"
#include "tutorial/requirements/EnemyCount.h"
#include "tutorial/requirements/EnemySpawnEnabled.h"
#include "tutorial/requirements/EnemyWave.h"
#include "tutorial/requirements/HasRoom.h"
#include "tutorial/requirements/HasRotated.h"
#include "tutorial/requirements/MaterialsLow.h"
#include "tutorial/requirements/MinionCount.h"
#include "tutorial/requirements/MissingRoom.h"
#include "tutorial/requirements/ResourceCount.h"
#include "tutorial/requirements/ResourceCountInRoom.h"
#include "tutorial/requirements/RoomCount.h"
#include "tutorial/requirements/SpawnWarning.h"
#include "tutorial/requirements/StartBuildRoom.h"
#include "tutorial/requirements/TaskCount.h"
#include "tutorial/requirements/UnlockUpgrade.h"
#include "tutorial/requirements/WaitForSubsteps.h"
#include "world/grid/BuildManager.h"

namespace bh {
namespace {

using Line = TutorialScript::Line;
using Makers = std::vector<RequirementMaker>;

// Values of Settings::GAME_MODE; any other value is the normal game, whose opening depends on
// whether the lessons are on.
constexpr int kPlusMode = 1;
constexpr int kZenMode = 2;

// The flags of the requirements, by what they mean here.
constexpr bool kGlobal = true;              // Delay: on the tutorial's clock, not the step's age
constexpr bool kBelow = true;               // at most the count, not at least
constexpr bool kBiggerThan = true;          // at least the threshold, not at most
constexpr bool kBefore = true;              // EnemyWave: the wave started is at most the number
constexpr bool kCountCompleted = true;      // EnemyWave: only while the latest wave is beaten
constexpr bool kCompleted = true;           // HasRoom: a finished room
constexpr bool kPlacedOrCompleted = false;  // HasRoom: any placed room
constexpr bool kIgnoreUnlockedOnInit = true;

// Takes its arguments by value and passes them to requirement<Kind>, giving one maker.
template <class Kind, class... Args>
RequirementMaker need(Args... args) {
    return requirement<Kind>(args...);
}

// Gathers makers into one list; a call with no makers gives an empty list.
template <class... Maker>
Makers all(Maker... makers) {
    return Makers{makers...};
}

// A step that waits until its substeps are done.
Makers substepsDone() { return all(need<WaitForSubsteps>()); }

// The three messages of a "you have run out of ..." warning, after 30 s of play, while the station
// lacks the room that makes the resource.
Line outOfWarning(const char* name, Resource resource, CellType maker, std::vector<Line> messages) {
    // All three ready conditions must hold together. The step has no message of its own and shows
    // only through its substeps.
    return {.name = name,
            .done = substepsDone(),
            .ready = all(need<Delay>(30.0, kGlobal), need<ResourceCount>(resource, 0), need<MissingRoom>(maker)),
            .substeps = std::move(messages)};
}

// Shared by the material and energy warnings as their third message (T4.3, T5.3).
const char* const kRegainResources =
    "you can regain resources by tapping a room and selecting disassemble/cancel in the upper left.";

// The corridor lesson's text with "brown" in the corridor colour.
std::string brownTileText() {
    // The text is built on each call, so each new tree uses the colour Settings::COLOR_FLOOR holds
    // then.
    return MessageBar::colorize(
        "place it adjacent to the brown tile. the outline turns white when in a valid position.", "brown",
        Settings::COLOR_FLOOR);
}

// The triggered warnings: ready only when something is wrong.
std::vector<Line> warnings() {
    // None of the nine warnings has a message of its own; each speaks only through its substeps.
    std::vector<Line> lines;
    // T1 is ready while the wave started is at most 1 and SpawnWarning holds. It ends only when
    // its substeps are done and at most 0 enemies remain. T1.3 needs at least one minion on
    // weapons as well as a finished weapons room.
    lines.push_back({.name = "T1",
                     .done = all(need<WaitForSubsteps>(), need<EnemyCount>(0, kBelow)),
                     .ready = all(need<EnemyWave>(1, kBefore), need<SpawnWarning>()),
                     .substeps = {
                         {.name = "T1.1", .message = "that sound means attack is imminent."},
                         {.name = "T1.2",
                          .message = "hurry up and build a weapons room to defend yourself.",
                          .done = all(need<HasRoom>(CellType::weapon, kCompleted))},
                         {.name = "T1.3",
                          .message = "drag minions from their current tasks to defense to protect yourself.",
                          .done = all(need<TaskCount>(TaskType::weapons, 1, kBiggerThan),
                                      need<HasRoom>(CellType::weapon, kCompleted))},
                     }});
    // T2 is ready as soon as MaterialsLow(5) holds, at any wave, and ends with its two substeps.
    lines.push_back(
        {.name = "T2",
         .done = substepsDone(),
         .ready = all(need<MaterialsLow>(5)),
         .substeps = {
             {.name = "T2.1", .message = "you are about to deplete your materials."},
             {.name = "T2.2", .message = "build another extractor adjacent to a fresh particle field immediately."},
         }});
    // Going by the flags, one check asks for wave 0 or later and the other for wave 0 or earlier.
    // Both count only while the latest wave is beaten, so T3 is ready just when wave 0 is beaten.
    lines.push_back(
        {.name = "T3",
         .done = substepsDone(),
         .ready = all(need<EnemyWave>(0, false, kCountCompleted), need<EnemyWave>(0, kBefore, kCountCompleted)),
         .substeps = {
             {.name = "T3.1", .message = "it seems they were harmless scouts, but you have been discovered now."},
             {.name = "T3.2", .message = "the next wave will not be as harmless."},
         }});
    // T4 checks material at 0 with no extractor, T5 energy at 0 with no reactor. Each ends after
    // its three substeps.
    lines.push_back(outOfWarning("T4", Resource::material, CellType::harvester,
                                 {{.name = "T4.1", .message = "you have run out of material."},
                                  {.name = "T4.2", .message = "make sure you build an extractor early on."},
                                  {.name = "T4.3", .message = kRegainResources}}));
    lines.push_back(outOfWarning("T5", Resource::energy, CellType::reactor,
                                 {{.name = "T5.1", .message = "you have run out of energy."},
                                  {.name = "T5.2", .message = "make sure you build a reactor early on."},
                                  {.name = "T5.3", .message = kRegainResources}}));
    lines.push_back(outOfWarning(
        "T6", Resource::food, CellType::garden,
        {{.name = "T6.1", .message = "you have run out of food."},
         {.name = "T6.2", .message = "you need gardens to grow sludge that can be processed into food."}}));
    // T6 and T7 both test food at 0. T6 waits for a missing garden and T7 for a missing kitchen,
    // so a station with neither room can have both ready.
    lines.push_back(outOfWarning("T7", Resource::food, CellType::kitchen,
                                 {{.name = "T7.1", .message = "you have run out of food."},
                                  {.name = "T7.2", .message = "you need a kitchen to process sludge into food"}}));
    // T8 is the food warning for when both food rooms are finished, where neither T6 nor T7 can be
    // ready. It adds a supply task count of 0 to the 30 s clock and the empty food store.
    lines.push_back(
        {.name = "T8",
         .done = substepsDone(),
         .ready = all(need<Delay>(30.0, kGlobal), need<ResourceCount>(Resource::food, 0),
                      need<HasRoom>(CellType::garden, kCompleted), need<HasRoom>(CellType::kitchen, kCompleted),
                      need<TaskCount>(TaskType::supply, 0)),
         .substeps = {
             {.name = "T8.1", .message = "you have run out of food."},
             {.name = "T8.2", .message = "assign minions to food service to have sludge processed into food."},
         }});
    // RoomCount(1) together with RoomCount(1, kBelow) pins the station at exactly one room.
    // MissingRoom(floor) makes that room something other than a corridor. T9.2 ends when at most 0
    // rooms remain, that is, once the room is taken away.
    lines.push_back(
        {.name = "T9",
         .done = substepsDone(),
         .ready = all(need<RoomCount>(1), need<RoomCount>(1, kBelow), need<MissingRoom>(CellType::floor)),
         .substeps = {
             {.name = "T9.1", .message = "you will need to start with a corridor so you can expand your station."},
             {.name = "T9.2",
              .message = "tap the room you just built and then pick disassemble/cancel in the upper left corner.",
              .done = all(need<RoomCount>(0, kBelow))},
         }});
    return lines;
}

// The corridor, the crew's first job and the hint to expand.
std::vector<Line> firstLessons() {
    // T10 ends as soon as any corridor is placed, even unconfirmed, whichever substep is up. T10.3
    // ends when a corridor build is started, and T10.3 and T10.4 outline the tutorial room.
    std::vector<Line> lines;
    lines.push_back(
        {.name = "T10",
         .done = all(need<HasRoom>(CellType::floor, kPlacedOrCompleted)),
         .substeps = {
             {.name = "T10.1",
              .message = "a good corridor network is the backbone of every station.",
              .picker = CellType::floor},
             {.name = "T10.2",
              .message = "rooms can only connect to corridors, not other rooms.",
              .picker = CellType::floor},
             {.name = "T10.3",
              .message = "drag a corridor from the menu above onto your station.",
              .done = all(need<StartBuildRoom>(CellType::floor)),
              .picker = CellType::floor,
              .outlineTutorialRoom = true},
             {.name = "T10.4", .message = brownTileText(), .picker = CellType::floor, .outlineTutorialRoom = true},
             {.name = "T10.5",
              .message = "once you are satisfied, tap the room to confirm.",
              .done = all(need<Delay>(-1.0))},
         }});
    const TaskType idle = TaskType::idle;
    const TaskType construction = TaskType::construction;
    // T11 is ready while at least one minion idles, no wave past 0 has started and at most 2
    // minions exist. T11.3 ends at one minion on construction and the whole line at two. Each
    // substep shows the swipe from idle to construction.
    lines.push_back(
        {.name = "T11",
         .done = all(need<TaskCount>(construction, 2, kBiggerThan)),
         .ready = all(need<TaskCount>(idle, 1, kBiggerThan), need<EnemyWave>(0, kBefore), need<MinionCount>(2, kBelow)),
         .substeps = {
             {.name = "T11.1",
              .message = "to start building, assign some minions to do construction.",
              .swipeFrom = idle,
              .swipeTo = construction},
             {.name = "T11.2",
              .message = "your minions are the white things jumping around on your station.",
              .swipeFrom = idle,
              .swipeTo = construction},
             {.name = "T11.3",
              .message = "drag them from their current idle task to construction at the bottom of the screen.",
              .done = all(need<TaskCount>(construction, 1, kBiggerThan)),
              .swipeFrom = idle,
              .swipeTo = construction},
             {.name = "T11.4",
              .message = "good job, now do the same for the remaining minion.",
              .done = all(need<Delay>(-1.0)),
              .swipeFrom = idle,
              .swipeTo = construction},
         }});
    // T12 has only a message and a ready list of at most 2 rooms. With no done list, makeStep
    // gives it no finish list.
    lines.push_back({.name = "T12",
                     .message = "remember: if you start feeling cramped, expand your station with more corridors.",
                     .ready = all(need<RoomCount>(2, kBelow))});
    return lines;
}

// The reactor and the extractor, the enemy, idle minions.
std::vector<Line> resourceLessons() {
    std::vector<Line> lines;
    // T13.1 has no message and waits 2 s of its own age as a pause. T13 ends once a reactor is
    // finished. T13.5 nests placement: the started build ends T13.5.1, and any placed reactor ends
    // T13.5.
    lines.push_back(
        {.name = "T13",
         .done = all(need<HasRoom>(CellType::reactor, kCompleted)),
         .substeps = {
             {.name = "T13.1", .done = all(need<Delay>(2.0))},
             {.name = "T13.2", .message = "your station will need a steady supply of resources."},
             {.name = "T13.3", .message = "we have some emergency rations, but these won't last long."},
             {.name = "T13.4", .message = "start by building a reactor to generate energy."},
             {.name = "T13.5",
              .done = all(need<HasRoom>(CellType::reactor, kPlacedOrCompleted)),
              .substeps =
                  {
                      {.name = "T13.5.1",
                       .message = "drag a reactor from the menu above and connect it to your station.",
                       .done = all(need<StartBuildRoom>(CellType::reactor))},
                      {.name = "T13.5.2",
                       .message = "place the reactor adjacent but not overlapping. tap it to confirm.",
                       .done = all(need<Delay>(-1.0))},
                  }},
             {.name = "T13.6", .message = "your minions will carry resources to rooms to build them."},
             {.name = "T13.7", .message = "the counters in the lower right decrease as things are used for the build."},
         }});
    // T14 follows the pattern of T13 for the extractor. T14.3 ends once an extractor is placed,
    // and T14.3.3 waits for HasRotated(1).
    lines.push_back(
        {.name = "T14",
         .done = all(need<HasRoom>(CellType::harvester, kCompleted)),
         .substeps = {
             {.name = "T14.1", .done = all(need<Delay>(2.0))},
             {.name = "T14.2", .message = "as well as energy you will need materials."},
             {.name = "T14.3",
              .done = all(need<HasRoom>(CellType::harvester, kPlacedOrCompleted)),
              .substeps =
                  {
                      {.name = "T14.3.1",
                       .message = "place an extractor adjacent to your station and a particle field.",
                       .done = all(need<StartBuildRoom>(CellType::harvester))},
                      {.name = "T14.3.2", .message = "the particle fields are the strange undulating pink things."},
                      {.name = "T14.3.3",
                       .message = "to rotate a room, use the right mouse button.",
                       .done = all(need<HasRotated>(1))},
                  }},
         }});
    // T15 is ready before any wave past 0 starts and only while EnemySpawnEnabled holds. It ends
    // with its three messages.
    lines.push_back(
        {.name = "T15",
         .done = substepsDone(),
         .ready = all(need<EnemyWave>(0, kBefore), need<EnemySpawnEnabled>()),
         .substeps = {
             {.name = "T15.1", .message = "you are not alone in this place."},
             {.name = "T15.2", .message = "when the bar at the bottom of the screen is full you will be attacked."},
             {.name = "T15.3", .message = "by then it is wise to have a weapons room."},
         }});
    // T16 has no ready list and no message of its own, and ends with its two substeps.
    lines.push_back(
        {.name = "T16",
         .done = substepsDone(),
         .substeps = {
             {.name = "T16.1", .message = "as their tasks are completed you will see your minions lie down."},
             {.name = "T16.2", .message = "this means they are idle, waiting for something to do."},
         }});
    return lines;
}

// Food, self-sufficiency, quarters and the repeated assignment.
std::vector<Line> foodLessons() {
    std::vector<Line> lines;
    // T17 ends when both the garden and the kitchen are finished, whichever of its three messages
    // is showing.
    lines.push_back(
        {.name = "T17",
         .done = all(need<HasRoom>(CellType::garden, kCompleted), need<HasRoom>(CellType::kitchen, kCompleted)),
         .substeps = {
             {.name = "T17.1",
              .message = "now that you have energy and materials covered, one resource remains. food."},
             {.name = "T17.2", .message = "food is produced by first growing sludge in the gardens."},
             {.name = "T17.3", .message = "then bringing the sludge to the kitchen where it is turned into food."},
         }});
    const TaskType construction = TaskType::construction;
    const TaskType supply = TaskType::supply;
    // T18 is ready only with no enemies, no wave past 1, both food rooms finished, no minion on
    // supply and at least one rawfood. It ends once the kitchen holds at least one food. The swipe
    // runs from construction to supply.
    lines.push_back(
        {.name = "T18",
         .done = all(need<ResourceCountInRoom>(Resource::food, CellType::kitchen, 1, kBiggerThan)),
         .ready = all(need<EnemyCount>(0, kBelow), need<EnemyWave>(1, kBefore),
                      need<HasRoom>(CellType::garden, kCompleted), need<HasRoom>(CellType::kitchen, kCompleted),
                      need<TaskCount>(supply, 0), need<ResourceCount>(Resource::rawfood, 1, kBiggerThan)),
         .substeps = {
             {.name = "T18.1", .done = all(need<Delay>(2.0))},
             {.name = "T18.2",
              .message = "it is time to move sludge from the gardens into the kitchen.",
              .swipeFrom = construction,
              .swipeTo = supply},
             {.name = "T18.3",
              .message =
                  "in the bottom of the screen you can see a list of tasks. below this you can see your minions.",
              .swipeFrom = construction,
              .swipeTo = supply},
             {.name = "T18.4",
              .message = "assign a minion by dragging it from its current task to food service.",
              .done = all(need<Delay>(-1.0)),
              .swipeFrom = construction,
              .swipeTo = supply},
         }});
    // T19 is ready when all four producer rooms are finished, with no enemies and no wave past 1.
    // It shows one message after a 3 s pause.
    lines.push_back(
        {.name = "T19",
         .done = substepsDone(),
         .ready = all(need<EnemyCount>(0, kBelow), need<EnemyWave>(1, kBefore),
                      need<HasRoom>(CellType::garden, kCompleted), need<HasRoom>(CellType::kitchen, kCompleted),
                      need<HasRoom>(CellType::reactor, kCompleted), need<HasRoom>(CellType::harvester, kCompleted)),
         .substeps = {
             {.name = "T19.1", .done = all(need<Delay>(3.0))},
             {.name = "T19.2", .message = "good job. you are now self sufficient."},
         }});
    // EnemyWave(1) has no before flag, so T20 is ready at wave 1 or later. It also needs a
    // finished barrack, at most 2 minions and a supply task count of 0, and it ends on
    // MinionCount(3).
    lines.push_back(
        {.name = "T20",
         .done = all(need<MinionCount>(3)),
         .ready = all(need<EnemyCount>(0, kBelow), need<EnemyWave>(1), need<HasRoom>(CellType::barrack, kCompleted),
                      need<MinionCount>(2, kBelow), need<TaskCount>(supply, 0)),
         .substeps = {
             {.name = "T20.1", .done = all(need<Delay>(3.0))},
             {.name = "T20.2", .message = "your quarters will need food to produce minions."},
             {.name = "T20.3", .message = "assign a minion to food service and it will bring food to the quarters."},
             {.name = "T20.4", .message = "lost minions will be replaced as you supply the quarters with food."},
         }});
    // T21 is ready at wave 2 or later with no enemies and at most 4 minions. It shows one message
    // after a 3 s pause.
    lines.push_back(
        {.name = "T21",
         .done = substepsDone(),
         .ready = all(need<EnemyCount>(0, kBelow), need<EnemyWave>(2), need<MinionCount>(4, kBelow)),
         .substeps = {
             {.name = "T21.1", .done = all(need<Delay>(3.0))},
             {.name = "T21.2",
              .message = "to quickly order your minions you can click a task to repeat your last task assignment."},
         }});
    return lines;
}

// Whether the station already holds an uncovered monolith.
bool hasUncoveredMonolith(BuildManager& build) {
    // Builds one HasRoom on its own, with only the build manager in its context, and tests it once
    // while the tree is built.
    HasRoom monolith(CellType::monolith, kPlacedOrCompleted);
    monolith.init({.build = &build});
    return monolith.test();
}

}  // namespace

// R1 is the root's first child: one second on the tutorial's clock, with no message.
TutorialScript::Line TutorialScript::pause() { return {.name = "R1", .done = all(need<Delay>(1.0, kGlobal))}; }

// Zen returns its three messages whatever the flags are. New game+ adds P2 only when the tutorial
// option is set. Otherwise W1 greets while the station has at most 0 rooms and W0 waits 8 s
// silently; both finish after 8 s on the tutorial's clock.
std::vector<TutorialScript::Line> TutorialScript::modeSteps(int mode, bool tutorialOption, bool lessons) {
    if (mode == kZenMode) {
        return {{.name = "Z1", .message = "you are playing in zen mode."},
                {.name = "Z2", .message = "there will be no enemies to bother you."},
                {.name = "Z3", .message = "however, achievements are not available in this mode."}};
    }
    if (mode == kPlusMode) {
        std::vector<Line> lines = {{.name = "P1", .message = "you are playing new game+."}};
        if (tutorialOption)
            lines.push_back({.name = "P2", .message = "the tutorial is not available in this game mode"});
        return lines;
    }
    if (lessons) {
        return {{.name = "W1",
                 .message = "welcome.",
                 .done = all(need<Delay>(8.0, kGlobal)),
                 .ready = all(need<RoomCount>(0, kBelow))}};
    }
    return {{.name = "W0", .done = all(need<Delay>(8.0, kGlobal))}};
}

// U1 to U4 each pass kIgnoreUnlockedOnInit to UnlockUpgrade. None has a finish list.
std::vector<TutorialScript::Line> TutorialScript::upgradeSteps() {
    auto upgrade = [](const char* name, const char* message, Upgrade unlocked) {
        return Line{
            .name = name, .message = message, .ready = all(need<UnlockUpgrade>(unlocked, kIgnoreUnlockedOnInit))};
    };
    return {upgrade("U1", "the monolith trembles. your weapons reach further.", Upgrade::weaponRange),
            upgrade("U2", "the monolith trembles. minions move faster.", Upgrade::minionSpeed),
            upgrade("U3", "the monolith trembles. extractors are more efficient.", Upgrade::betterHarvesters),
            upgrade("U4", "the monolith trembles. the enemy is delayed.", Upgrade::delaySpawn)};
}

// The order is warnings, then first, resource and food lessons. Each part is copied out of the
// braced list before its lines are moved.
std::vector<TutorialScript::Line> TutorialScript::lessons() {
    std::vector<Line> lines = warnings();
    for (std::vector<Line> part : {firstLessons(), resourceLessons(), foodLessons()}) {
        for (Line& line : part) lines.push_back(std::move(line));
    }
    return lines;
}

// M1 is ready once any monolith is placed. It shows one message after a 3 s pause.
TutorialScript::Line TutorialScript::monolithHint() {
    return {.name = "M1",
            .done = substepsDone(),
            .ready = all(need<HasRoom>(CellType::monolith, kPlacedOrCompleted)),
            .substeps = {
                {.name = "M1.1", .done = all(need<Delay>(3.0))},
                {.name = "M1.2",
                 .message = "you have uncovered a monolith, have your minions research it to unlock its secrets."},
            }};
}

// T22 is ready after 240 s on the tutorial's clock and finishes on HasRotated(2).
TutorialScript::Line TutorialScript::rotateReminder() {
    return {.name = "T22",
            .message = "to rotate a room, press the right mouse button.",
            .done = all(need<HasRotated>(2)),
            .ready = all(need<Delay>(240.0, kGlobal))};
}

// A line without a done list gets nullopt, not an empty list; the ready list is made even when
// empty. Substeps are built depth first and share the tutorial room, but only lines with
// outlineTutorialRoom keep it. setSwipe is called for every line, with whatever swipe values the
// line holds.
std::unique_ptr<TutorialStep> TutorialScript::makeStep(const Line& line, Room* tutorialRoom) {
    auto step = std::make_unique<TutorialStep>(
        line.message, line.done ? std::optional<RequirementList>(makeAll(*line.done)) : std::nullopt,
        makeAll(line.ready));
    step->name = line.name;
    step->setSwipe(line.swipeFrom, line.swipeTo);
    step->highlightRoomType = line.picker;
    if (line.outlineTutorialRoom) step->highlightRoom = tutorialRoom;
    for (const Line& substep : line.substeps) step->add(makeStep(substep, tutorialRoom));
    return step;
}

std::unique_ptr<TutorialStep> TutorialScript::createSteps(BuildManager& build) {
    auto root = std::make_unique<TutorialStep>();
    root->name = "root";
    // Looked up once per tree and shared by every step that outlines the tutorial room.
    Room* tutorialRoom = build.getTutorialRoom();
    auto add = [&](const Line& line) { root->add(makeStep(line, tutorialRoom)); };

    const int mode = Settings::GAME_MODE;
    // Only new game+ turns the lessons off, so zen with the tutorial option gets its zen messages
    // and the lessons too.
    const bool lessonsOn = Settings::TUTORIAL_ENABLED && mode != kPlusMode;
    add(pause());
    for (const Line& line : modeSteps(mode, Settings::TUTORIAL_ENABLED, lessonsOn)) add(line);
    // The game-over step is added directly rather than from a Line, and is named through the
    // reference add returns.
    root->add(std::make_unique<EndGameStep>()).name = "R2";
    for (const Line& line : upgradeSteps()) add(line);
    if (lessonsOn) {
        for (const Line& line : lessons()) add(line);
    }
    // Tested once per tree, so a tree built while a monolith is already present gets no hint.
    if (!hasUncoveredMonolith(build)) add(monolithHint());
    // The rotate reminder comes last and only with the lessons on.
    if (lessonsOn) add(rotateReminder());
    return root;
}

}  // namespace bh
