// Every kind of requirement at the edges of its rule, on a small started station: a 2 x 2 core in a
// ring of corridors with a material field below it, its crew of two idle minions and the start
// stock (15 energy, 10 material, 8 food) in. Each case arranges the game, binds a fresh
// requirement, possibly changes the game once more, and tests it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "core/WorldArena.h"
#include "support/EconomyFixture.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/requirements/Delay.h"
#include "tutorial/requirements/EnemyCount.h"
#include "tutorial/requirements/EnemySpawnEnabled.h"
#include "tutorial/requirements/EnemyWave.h"
#include "tutorial/requirements/GameMode.h"
#include "tutorial/requirements/GameOver.h"
#include "tutorial/requirements/HasRoom.h"
#include "tutorial/requirements/HasRotated.h"
#include "tutorial/requirements/MaterialsExtracted.h"
#include "tutorial/requirements/MaterialsLow.h"
#include "tutorial/requirements/MinionCount.h"
#include "tutorial/requirements/MissingRoom.h"
#include "tutorial/requirements/NoBarracks.h"
#include "tutorial/requirements/NoUpgrades.h"
#include "tutorial/requirements/RequirementMaker.h"
#include "tutorial/requirements/ResourceCount.h"
#include "tutorial/requirements/ResourceCountInRoom.h"
#include "tutorial/requirements/RoomCount.h"
#include "tutorial/requirements/SpawnWarning.h"
#include "tutorial/requirements/StartBuildRoom.h"
#include "tutorial/requirements/StationAge.h"
#include "tutorial/requirements/TaskCount.h"
#include "tutorial/requirements/UnlockAnyUpgrade.h"
#include "tutorial/requirements/UnlockUpgrade.h"
#include "tutorial/requirements/WaitForSubsteps.h"
#include "world/actors/EnemyManager.h"
#include "world/actors/EnemyScout.h"
#include "world/actors/Minion.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/Inventory.h"
#include "world/grid/ResourceCell.h"
#include "world/grid/ResourceManager.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/HarvesterModule.h"
#include "world/tasks/BaseTask.h"
#include "world/tasks/TaskManager.h"

namespace bh {
namespace {

using test::buildRoom;
using test::kEconomyStation;
using test::placeRoom;

// The started station with the tutorial and a step to own the requirement.
struct Rig {
    // Eight simulated seconds get the station started, with the crew idle and the start stock in,
    // before any case arranges the game; every test builds its own rig, so nothing carries over.
    Rig() { h.runSeconds(8); }

    Station& station() const { return h.station(); }
    EnemyManager& enemies() const { return h.enemies(); }
    // Designated fields name each manager a requirement may read; every pointer refers into this
    // rig, so a context stays valid only while the rig lives, and callers may blank any field, as
    // the binding tests do.
    RequirementContext context() {
        return {.step = &step,
                .tutorial = &tutorial,
                .build = &h.build(),
                .tasks = &h.tasks(),
                .resources = &h.resources(),
                .enemies = &h.enemies()};
    }
    // Free places beside the corridor ring: right, top, left; one touching the material field.
    Room* place(CellType type) { return placeRoom(h, type, 7, 6); }
    // placeRoom leaves the room unbuilt while buildRoom also finishes it; 7,7 is the place
    // touching the material field and 5,3 lies at the top, so two rooms can stand at once.
    Room* built(CellType type) { return buildRoom(h, type, 7, 6); }
    Room* builtByTheField(CellType type) { return buildRoom(h, type, 7, 7); }
    Room* builtAtTheTop(CellType type) { return buildRoom(h, type, 5, 3); }
    // The reference cast throws std::bad_cast if the room's module is not a HarvesterModule.
    HarvesterModule& extractorModule(Room& room) const { return dynamic_cast<HarvesterModule&>(*room.module); }
    // The controllable crew and the time since the core was made, as the loss reads them.
    void lose() {
        station().numMinions = 0;
        station().core->age = Station::kAliveGrace + 1;
    }
    // A minion moved to construction when every placed room is already built: it keeps the job and
    // waits for work without a target.
    void builderBetweenTargets() {
        // Finishing the corridor outright leaves no unbuilt room, so the minion moved to
        // construction holds the job with nothing to build, the waiting state the TaskCount rows
        // count.
        built(CellType::floor);
        h.tasks().update();
        // Moves one minion from idle to construction; the assert fails the test and leaves this
        // function at once if none can be moved.
        ASSERT_TRUE(h.assign(TaskType::construction, TaskType::idle));
        h.runSeconds(1);
        // After a second of play exactly one construction minion must be inactive; otherwise the
        // rows using this would not test a waiting builder.
        int waiting = 0;
        for (const Minion* minion : h.minions()) {
            if (minion->task->type == TaskType::construction && !minion->task->active()) ++waiting;
        }
        ASSERT_EQ(waiting, 1);
    }
    // The upgrade's research completed (the flag the station keeps).
    void unlock(Upgrade upgrade) { station().upgrades[static_cast<std::size_t>(upgrade)] = true; }
    // The wave schedule as it stands after `wave` started, beaten or still under way.
    void wave(int number, bool beaten) {
        // Writes only the two fields the wave requirements read; no enemies are spawned.
        enemies().state->wave = number;
        enemies().waveIsCompleted = beaten;
    }

    // Declared before tutorial, and members are built in declaration order, so h exists when the
    // tutorial is given its build, task, resource and enemy managers.
    SimHarness h{kEconomyStation};
    TutorialManager tutorial{h.build(), h.tasks(), h.resources(), h.enemies()};
    // The step that owns the requirement; its age and substeps are what Delay and WaitForSubsteps
    // read here.
    TutorialStep step;
};

using Arrange = std::function<void(Rig&)>;

// One row of the table: a maker for a fresh requirement, the game arranged before binding, the
// expected result, and optional changes made after binding, so a case can show what a requirement
// captures when bound.
struct Case {
    const char* name;
    // Called once per test to make a new requirement, so no state is shared between instances.
    RequirementMaker requirement;
    Arrange before;  // the game when the requirement is bound
    // The result expected from test() after both arrangements.
    bool holds;
    Arrange after = {};  // changes after binding
};

// The arrangement for cases that test the rig as started.
void nothing(Rig&) {}

const CellType kWeapon = CellType::weapon;
// Named flags so each row reads as its rule; each stands for passing true to that argument.
constexpr bool kBelow = true;
constexpr bool kBiggerThan = true;
constexpr bool kBefore = true;
constexpr bool kCountCompleted = true;
constexpr bool kGlobal = true;

// Row names become test names through the instantiation below, so each must be unique and use only
// letters, digits and underscores. The started rig fixes the numbers: 15 energy in stock makes at
// least 15 hold and at least 16 fail; a resource with no total reads -1, so weapon at most 0 holds
// and at least 0 fails; a field value of 5.9 counts as at a threshold of 5 while 6 is above it;
// two idle minions meet at most 2 but not at most 1.
const Case kCases[] = {
    // The step's substeps.
    {"WaitForSubsteps_Empty", requirement<WaitForSubsteps>(), nothing, true},
    {"WaitForSubsteps_OneLeft", requirement<WaitForSubsteps>(),
     [](Rig& w) { w.step.add(std::make_unique<TutorialStep>("left")); }, false},

    // Upgrades, with and without ignoring those unlocked when bound.
    {"UnlockUpgrade_Locked", requirement<UnlockUpgrade>(Upgrade::weaponRange, false), nothing, false},
    {"UnlockUpgrade_Unlocked", requirement<UnlockUpgrade>(Upgrade::weaponRange, false),
     [](Rig& w) { w.unlock(Upgrade::weaponRange); }, true},
    {"UnlockUpgrade_AnotherUnlocked", requirement<UnlockUpgrade>(Upgrade::weaponRange, false),
     [](Rig& w) { w.unlock(Upgrade::minionSpeed); }, false},
    {"UnlockUpgrade_UnlockedBeforeBindingIgnored", requirement<UnlockUpgrade>(Upgrade::delaySpawn, true),
     [](Rig& w) { w.unlock(Upgrade::delaySpawn); }, false},
    {"UnlockUpgrade_UnlockedAfterBindingCounts", requirement<UnlockUpgrade>(Upgrade::delaySpawn, true), nothing, true,
     [](Rig& w) { w.unlock(Upgrade::delaySpawn); }},
    {"UnlockUpgrade_ShortFlagList", requirement<UnlockUpgrade>(Upgrade::instantCrew, false),
     [](Rig& w) { w.station().upgrades = {true}; }, false},
    {"UnlockAnyUpgrade_None", requirement<UnlockAnyUpgrade>(false), nothing, false},
    {"UnlockAnyUpgrade_One", requirement<UnlockAnyUpgrade>(false), [](Rig& w) { w.unlock(Upgrade::minionBoost); },
     true},
    {"UnlockAnyUpgrade_UnlockedBeforeBindingIgnored", requirement<UnlockAnyUpgrade>(true),
     [](Rig& w) { w.unlock(Upgrade::minionBoost); }, false, [](Rig& w) { w.unlock(Upgrade::weaponRange); }},
    {"UnlockAnyUpgrade_UnlockedAfterBindingCounts", requirement<UnlockAnyUpgrade>(true), nothing, true,
     [](Rig& w) { w.unlock(Upgrade::weaponRange); }},
    {"NoUpgrades_None", requirement<NoUpgrades>(), nothing, true},
    {"NoUpgrades_One", requirement<NoUpgrades>(), [](Rig& w) { w.unlock(Upgrade::instabuilders); }, false},

    // Minions on a job, active and inactive; at most without biggerThan, at least with it.
    {"TaskCount_TwoIdleAtMostTwo", requirement<TaskCount>(TaskType::idle, 2), nothing, true},
    {"TaskCount_TwoIdleAtMostOne", requirement<TaskCount>(TaskType::idle, 1), nothing, false},
    {"TaskCount_TwoIdleAtLeastTwo", requirement<TaskCount>(TaskType::idle, 2, kBiggerThan), nothing, true},
    {"TaskCount_TwoIdleAtLeastThree", requirement<TaskCount>(TaskType::idle, 3, kBiggerThan), nothing, false},
    {"TaskCount_OneBuilderAtLeastOne", requirement<TaskCount>(TaskType::construction, 1, kBiggerThan),
     [](Rig& w) {
         // An unbuilt corridor gives construction work, unlike builderBetweenTargets, where the
         // room is already finished.
         w.place(CellType::floor);
         // Updated before assigning and again after, so the job totals the requirement reads
         // include the new builder.
         w.h.tasks().update();
         // The assert fails the case at once if no idle minion can be moved to construction.
         ASSERT_TRUE(w.h.assign(TaskType::construction, TaskType::idle));
         w.h.tasks().update();
     },
     true},
    {"TaskCount_NoBuilderAtLeastOne", requirement<TaskCount>(TaskType::construction, 1, kBiggerThan), nothing, false},
    {"TaskCount_WaitingBuilderAtLeastOne", requirement<TaskCount>(TaskType::construction, 1, kBiggerThan),
     [](Rig& w) { w.builderBetweenTargets(); }, true},
    {"TaskCount_WaitingBuilderAtMostZero", requirement<TaskCount>(TaskType::construction, 0),
     [](Rig& w) { w.builderBetweenTargets(); }, false},

    // The core's age: trueBefore up to the bound, else from it.
    {"StationAge_BeforeAtTheBound", requirement<StationAge>(2700.0, true), [](Rig& w) { w.station().core->age = 2700; },
     true},
    {"StationAge_BeforeJustAfter", requirement<StationAge>(2700.0, true),
     [](Rig& w) { w.station().core->age = 2700.01; }, false},
    {"StationAge_AtTheBound", requirement<StationAge>(2700.0), [](Rig& w) { w.station().core->age = 2700; }, true},
    {"StationAge_JustBefore", requirement<StationAge>(2700.0), [](Rig& w) { w.station().core->age = 2699.99; }, false},

    // The piece being placed.
    {"StartBuildRoom_NoPiece", requirement<StartBuildRoom>(CellType::floor), nothing, false},
    {"StartBuildRoom_CorridorPiece", requirement<StartBuildRoom>(CellType::floor),
     [](Rig& w) { w.h.build().showRoom(CellType::floor); }, true},
    {"StartBuildRoom_ReactorPiece", requirement<StartBuildRoom>(CellType::floor),
     [](Rig& w) { w.h.build().showRoom(CellType::reactor); }, false},

    // The next wave in 18 s is not yet announced; in less it is.
    {"SpawnWarning_18sLeft", requirement<SpawnWarning>(), [](Rig& w) { w.enemies().state->cooldown = 18.0; }, false},
    {"SpawnWarning_17_99sLeft", requirement<SpawnWarning>(), [](Rig& w) { w.enemies().state->cooldown = 17.99; }, true},
    {"SpawnWarning_NewGame", requirement<SpawnWarning>(), nothing, false},

    // Placed rooms count finished or not.
    {"RoomCount_NoneAtLeastOne", requirement<RoomCount>(1), nothing, false},
    {"RoomCount_UnbuiltAtLeastOne", requirement<RoomCount>(1), [](Rig& w) { w.place(CellType::floor); }, true},
    {"RoomCount_UnbuiltAtMostZero", requirement<RoomCount>(0, kBelow), [](Rig& w) { w.place(CellType::floor); }, false},
    {"RoomCount_NoneAtMostZero", requirement<RoomCount>(0, kBelow), nothing, true},

    // Stock in finished, owned rooms of a type.
    {"ResourceCountInRoom_FinishedKitchenWithFood",
     requirement<ResourceCountInRoom>(Resource::food, CellType::kitchen, 1, kBiggerThan),
     [](Rig& w) { w.built(CellType::kitchen)->inventory->resources[static_cast<int>(Resource::food)] = 1; }, true},
    {"ResourceCountInRoom_UnbuiltKitchenWithDeliveries",
     requirement<ResourceCountInRoom>(Resource::food, CellType::kitchen, 1, kBiggerThan),
     [](Rig& w) { w.place(CellType::kitchen)->inventory->resources[static_cast<int>(Resource::food)] = 3; }, false},
    {"ResourceCountInRoom_UnownedKitchen",
     requirement<ResourceCountInRoom>(Resource::food, CellType::kitchen, 1, kBiggerThan),
     [](Rig& w) {
         // Finished and stocked with 5 food, then its entrance marked as enemy; the case expects
         // the food of an unowned room not to count.
         Room* kitchen = w.built(CellType::kitchen);
         kitchen->inventory->resources[static_cast<int>(Resource::food)] = 5;
         kitchen->entrance->enemy = true;
     },
     false},
    {"ResourceCountInRoom_TwoKitchensAddUp", requirement<ResourceCountInRoom>(Resource::food, CellType::kitchen, 2),
     [](Rig& w) {
         // Both finished, right of the ring and at the top, so two kitchens count at once.
         Room* first = w.built(CellType::kitchen);
         Room* second = w.builtAtTheTop(CellType::kitchen);
         // 1 and 2 food add up to 3, which breaks at most 2; counted per room, neither would.
         first->inventory->resources[static_cast<int>(Resource::food)] = 1;
         second->inventory->resources[static_cast<int>(Resource::food)] = 2;
     },
     false},

    // Station totals; a resource without a total reads -1.
    {"ResourceCount_EnergyAtLeastStock", requirement<ResourceCount>(Resource::energy, 15, kBiggerThan), nothing, true},
    {"ResourceCount_EnergyAtLeastMore", requirement<ResourceCount>(Resource::energy, 16, kBiggerThan), nothing, false},
    {"ResourceCount_EnergyAtMostStock", requirement<ResourceCount>(Resource::energy, 15), nothing, true},
    {"ResourceCount_EnergyAtMostLess", requirement<ResourceCount>(Resource::energy, 14), nothing, false},
    {"ResourceCount_WeaponAtMostZero", requirement<ResourceCount>(Resource::weapon, 0), nothing, true},
    {"ResourceCount_WeaponAtLeastZero", requirement<ResourceCount>(Resource::weapon, 0, kBiggerThan), nothing, false},

    {"NoBarracks_NeverBuilt", requirement<NoBarracks>(), nothing, true},
    {"NoBarracks_QuartersFinished", requirement<NoBarracks>(), [](Rig& w) { w.built(CellType::barrack); }, false},

    // Rooms of a type: HasRoom only in the station's own territory, MissingRoom anywhere.
    {"MissingRoom_None", requirement<MissingRoom>(kWeapon), nothing, true},
    {"MissingRoom_UnbuiltUnowned", requirement<MissingRoom>(kWeapon),
     [](Rig& w) { w.place(kWeapon)->entrance->enemy = true; }, false},
    {"HasRoom_FinishedUnowned", requirement<HasRoom>(kWeapon, false),
     [](Rig& w) { w.built(kWeapon)->entrance->enemy = true; }, false},
    {"HasRoom_UnbuiltAnyState", requirement<HasRoom>(kWeapon, false), [](Rig& w) { w.place(kWeapon); }, true},
    {"HasRoom_UnbuiltOnlyCompleted", requirement<HasRoom>(kWeapon, true), [](Rig& w) { w.place(kWeapon); }, false},
    {"HasRoom_FinishedOnlyCompleted", requirement<HasRoom>(kWeapon, true), [](Rig& w) { w.built(kWeapon); }, true},
    {"HasRoom_MonolithReachedByTheCore", requirement<HasRoom>(CellType::monolith, false), nothing, true},

    // Minions on the station.
    {"MinionCount_TwoAtLeastTwo", requirement<MinionCount>(2), nothing, true},
    {"MinionCount_TwoAtLeastThree", requirement<MinionCount>(3), nothing, false},
    {"MinionCount_TwoAtMostTwo", requirement<MinionCount>(2, kBelow), nothing, true},
    {"MinionCount_TwoAtMostOne", requirement<MinionCount>(1, kBelow), nothing, false},

    // Extractors and what their fields hold.
    {"MaterialsLow_NoExtractor", requirement<MaterialsLow>(1000), nothing, false},
    {"MaterialsLow_UnbuiltExtractor", requirement<MaterialsLow>(1000),
     [](Rig& w) { placeRoom(w.h, CellType::harvester, 7, 7); }, false},
    {"MaterialsLow_FieldAboveThreshold", requirement<MaterialsLow>(5),
     [](Rig& w) { w.extractorModule(*w.builtByTheField(CellType::harvester)).source->_value = 6; }, false},
    {"MaterialsLow_FieldAtThreshold", requirement<MaterialsLow>(5),
     [](Rig& w) { w.extractorModule(*w.builtByTheField(CellType::harvester)).source->_value = 5.9; }, true},
    {"MaterialsLow_ExtractorWithoutField", requirement<MaterialsLow>(-1000),
     [](Rig& w) { w.extractorModule(*w.builtByTheField(CellType::harvester)).source = nullptr; }, true},

    {"MaterialsExtracted_BeforeAtTheCount", requirement<MaterialsExtracted>(140, true),
     [](Rig& w) { w.station().materialsExtracted = 140; }, false},
    {"MaterialsExtracted_BeforeJustUnder", requirement<MaterialsExtracted>(140, true),
     [](Rig& w) { w.station().materialsExtracted = 139; }, true},
    {"MaterialsExtracted_AtTheCount", requirement<MaterialsExtracted>(140, false),
     [](Rig& w) { w.station().materialsExtracted = 140; }, true},

    // The tutorial's rotation count.
    {"HasRotated_None", requirement<HasRotated>(), nothing, false},
    {"HasRotated_OneOfTwo", requirement<HasRotated>(2), [](Rig& w) { w.tutorial.handleInputRotate(); }, false},
    {"HasRotated_TwoOfTwo", requirement<HasRotated>(2),
     [](Rig& w) {
         // Each call adds one rotation, reaching the 2 the requirement waits for.
         w.tutorial.handleInputRotate();
         w.tutorial.handleInputRotate();
     },
     true},

    {"GameOver_Alive", requirement<GameOver>(), nothing, false},
    {"GameOver_Lost", requirement<GameOver>(), [](Rig& w) { w.lose(); }, true},

    {"GameMode_Same", requirement<GameMode>(2), [](Rig&) { Settings::GAME_MODE = 2; }, true},
    {"GameMode_Other", requirement<GameMode>(2), nothing, false},
    {"GameMode_OtherModesInOther", requirement<GameMode>(2, true), nothing, true},
    {"GameMode_OtherModesInSame", requirement<GameMode>(2, true), [](Rig&) { Settings::GAME_MODE = 2; }, false},

    // Waves before the first (-1, counted as beaten): the forms with before hold, the others not.
    {"EnemyWave_NoneYet", requirement<EnemyWave>(0), nothing, false},
    {"EnemyWave_NoneYetBefore", requirement<EnemyWave>(0, kBefore), nothing, true},
    {"EnemyWave_NoneYetCountCompleted", requirement<EnemyWave>(0, false, kCountCompleted), nothing, false},
    {"EnemyWave_NoneYetBeforeCountCompleted", requirement<EnemyWave>(0, kBefore, kCountCompleted), nothing, true},
    // The 28th wave (number 27) beaten, and then the next under way.
    {"EnemyWave_27thBeatenCountCompleted", requirement<EnemyWave>(27, false, kCountCompleted),
     [](Rig& w) { w.wave(27, true); }, true},
    {"EnemyWave_28thUnderWayCountCompleted", requirement<EnemyWave>(27, false, kCountCompleted),
     [](Rig& w) { w.wave(28, false); }, false},
    {"EnemyWave_28thUnderWayCompletedWave", requirement<EnemyWave>(27), [](Rig& w) { w.wave(28, false); }, true},
    {"EnemyWave_27thUnderWayCompletedWave", requirement<EnemyWave>(27), [](Rig& w) { w.wave(27, false); }, false},
    {"EnemyWave_SecondUnderWayBefore", requirement<EnemyWave>(1, kBefore), [](Rig& w) { w.wave(1, false); }, true},
    {"EnemyWave_ThirdBeatenBefore", requirement<EnemyWave>(1, kBefore), [](Rig& w) { w.wave(2, true); }, false},
    {"EnemyWave_ScoutsUnderWayBeforeCountCompleted", requirement<EnemyWave>(0, kBefore, kCountCompleted),
     [](Rig& w) { w.wave(0, false); }, false},

    {"EnemySpawnEnabled_NewGame", requirement<EnemySpawnEnabled>(), nothing, false},
    {"EnemySpawnEnabled_Started", requirement<EnemySpawnEnabled>(), [](Rig& w) { w.enemies().state->enabled = true; },
     true},

    {"EnemyCount_NoneAtMostZero", requirement<EnemyCount>(0, kBelow), nothing, true},
    {"EnemyCount_OneAtMostZero", requirement<EnemyCount>(0, kBelow),
     [](Rig& w) { w.station().addEnemy(WorldArena::make<EnemyScout>(-6, -7)); }, false},
    {"EnemyCount_OneAtLeastOne", requirement<EnemyCount>(1),
     [](Rig& w) { w.station().addEnemy(WorldArena::make<EnemyScout>(-6, -7)); }, true},

    // Delays: strictly past the bound, on the step's age or the tutorial's clock; negative never.
    {"Delay_ZeroAtZero", requirement<Delay>(0.0), nothing, false},
    {"Delay_ZeroJustAfter", requirement<Delay>(0.0), [](Rig& w) { w.step.age = 0.001; }, true},
    {"Delay_NegativeNever", requirement<Delay>(-1.0), [](Rig& w) { w.step.age = 1e9; }, false},
    {"Delay_StepAgeAtTheBound", requirement<Delay>(5.0), [](Rig& w) { w.step.age = 5; }, false},
    {"Delay_GlobalAtTheBound", requirement<Delay>(5.0, kGlobal), [](Rig& w) { w.tutorial.time = 5; }, false},
    {"Delay_GlobalJustAfter", requirement<Delay>(5.0, kGlobal), [](Rig& w) { w.tutorial.time = 5.01; }, true},
    {"Delay_GlobalIgnoresAge", requirement<Delay>(5.0, kGlobal), [](Rig& w) { w.step.age = 100; }, false},
};

// Lets gtest print a case by its name in failure messages rather than as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class RequirementTest : public ::testing::TestWithParam<Case> {};

TEST_P(RequirementTest, HoldsExactlyWithinItsBounds) {
    const Case& c = GetParam();
    // Each case gets its own rig, started anew.
    Rig world;
    // Resources are updated before and after arranging, so the station totals reflect the
    // arrangement when the requirement binds.
    world.h.resources().update();
    c.before(world);
    world.h.resources().update();
    // A fresh requirement per case, so no state carries over from another row.
    std::unique_ptr<Requirement> requirement = c.requirement();
    // Binding sits between before and after, which separates the rows where an upgrade unlocked
    // before binding is ignored from those where one unlocked after binding counts.
    requirement->init(world.context());
    // after is optional; an empty std::function means nothing changes after binding.
    if (c.after) c.after(world);
    EXPECT_EQ(requirement->test(), c.holds);
    // The second call must agree with the first, so test must not change what it reads.
    EXPECT_EQ(requirement->test(), c.holds) << "a test changes nothing";
}

// Instances are named by each case's name instead of its index.
INSTANTIATE_TEST_SUITE_P(Kinds, RequirementTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// A station replaced by a load is followed without binding again: the station is read through the
// build manager at every test.
TEST(RequirementBindingTest, ANewStationIsFollowedWithoutBindingAgain) {
    Rig world;
    HasRoom corridor(CellType::floor, false);
    corridor.init(world.context());
    // An unbuilt corridor is enough, since HasRoom is asked for any state.
    world.place(CellType::floor);
    // ASSERT stops here if the placed corridor is not seen, since the later check would then prove
    // nothing.
    ASSERT_TRUE(corridor.test());
    // newGame replaces the station holding the corridor; the requirement, not bound again, must
    // now read the new station through the build manager and find none.
    world.h.newGame();
    EXPECT_FALSE(corridor.test());
}

// A job count reads the totals it was bound to: another manager's count never reaches it.
TEST(RequirementBindingTest, TaskCountReadsTheJobTotalsItIsBoundTo) {
    Rig world;  // two idle minions
    BuildManager elsewhere;
    TaskManager emptyTotals(elsewhere);  // counts an empty station, after the rig's last count
    const struct {
        const char* what;
        TaskManager* tasks;
        bool holds;
    } cases[] = {
        {"the game's totals", &world.h.tasks(), true},
        {"another station's totals", &emptyTotals, false},
        {"no totals", nullptr, false},
    };
    // A new requirement each row, since binding fixes the totals it reads.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TaskCount twoIdle(TaskType::idle, 2, kBiggerThan);
        RequirementContext context = world.context();
        // Starts from the rig's full context each row, so only the task totals differ.
        context.tasks = c.tasks;
        twoIdle.init(context);
        // Two idle minions meet at least 2 only through the game's totals; an empty station's
        // totals and no totals at all must both read as not holding.
        EXPECT_EQ(twoIdle.test(), c.holds);
    }
}

// The missions bind their requirements without a step or a tutorial.
TEST(RequirementBindingTest, MissionsBindWithoutStepOrTutorial) {
    // A fresh rig with the wave state as started, so only the later wave call decides.
    Rig world;
    // Wave 27 beaten, counted as completed, the same rule as the table's 27thBeatenCountCompleted
    // row.
    EnemyWave beaten(27, false, true);
    // Only build, resources and enemies are given; step and tutorial stay null through the
    // designated initialisers.
    beaten.init({.build = &world.h.build(), .resources = &world.h.resources(), .enemies = &world.h.enemies()});
    // Set after binding, so the result comes from reading the wave at test time.
    world.wave(27, true);
    EXPECT_TRUE(beaten.test());
    // context() returns what was bound, so the null step and tutorial are seen as given.
    EXPECT_EQ(beaten.context().step, nullptr);
    EXPECT_EQ(beaten.context().tutorial, nullptr);
}

}  // namespace
}  // namespace bh
