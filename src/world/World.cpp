/*
 * Registers the world's saved classes, builds the managers around one build manager and runs the
 * frame in a fixed order. The task, resource and enemy managers are built after the build manager
 * and take it by reference. step reads the station once, then handles the loss, logical
 * validation, movement, the waves and visual validation; delay and delaytoggle carry the refresh
 * rhythm from frame to frame.
 */
#include "world/World.h"

#include "core/ServiceRegistry.h"
#include "core/WorldArena.h"
#include "platform/Assert.h"
#include "save/ClassRegistry.h"
#include "world/WorldClock.h"
#include "world/actors/EnemyManager.h"
#include "world/actors/EnemyPyramid.h"
#include "world/actors/EnemyScout.h"
#include "world/actors/EnemyWorm.h"
#include "world/actors/InstaBuilder.h"
#include "world/actors/Minion.h"
#include "world/actors/Shooter.h"
#include "world/actors/SpawnItem.h"
#include "world/actors/Spawner.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/GridManager.h"
#include "world/grid/Inventory.h"
#include "world/grid/MonolithRoom.h"
#include "world/grid/ResourceCell.h"
#include "world/grid/ResourceManager.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/BarrackModule.h"
#include "world/modules/GardenModule.h"
#include "world/modules/HarvesterModule.h"
#include "world/modules/KitchenModule.h"
#include "world/modules/MonolithModule.h"
#include "world/modules/ReactorModule.h"
#include "world/modules/WeaponModule.h"
#include "world/tasks/ConstructionTask.h"
#include "world/tasks/IdleTask.h"
#include "world/tasks/InstantConstructionTask.h"
#include "world/tasks/ReactorTask.h"
#include "world/tasks/ResearchTask.h"
#include "world/tasks/SupplyKitchenTask.h"
#include "world/tasks/TaskManager.h"
#include "world/tasks/WeaponTask.h"

namespace bh {

namespace {

template <class T>
void registerClass() {
    // Keyed by the class's kClassPath; an entry already present for that path is kept, not
    // replaced.
    if (!ClassRegistry::contains(T::kClassPath)) ClassRegistry::add<T>(T::kClassPath);
}

}  // namespace

void World::install() {
    // The station model.
    registerClass<Station>();
    registerClass<Cell>();
    registerClass<ResourceCell>();
    registerClass<Room>();
    registerClass<Core>();
    registerClass<MonolithRoom>();
    registerClass<Inventory>();
    // The crew, its spawn queue and its jobs.
    registerClass<Spawner>();
    registerClass<SpawnItem>();
    registerClass<Minion>();
    registerClass<InstaBuilder>();
    registerClass<Shooter>();
    registerClass<IdleTask>();
    registerClass<ReactorTask>();
    registerClass<SupplyKitchenTask>();
    registerClass<ConstructionTask>();
    registerClass<InstantConstructionTask>();
    registerClass<WeaponTask>();
    registerClass<ResearchTask>();
    // The enemies.
    registerClass<EnemyScout>();
    registerClass<EnemyWorm>();
    registerClass<EnemyPyramid>();
    // What completed rooms do.
    registerClass<ReactorModule>();
    registerClass<GardenModule>();
    registerClass<KitchenModule>();
    registerClass<HarvesterModule>();
    registerClass<BarrackModule>();
    registerClass<WeaponModule>();
    registerClass<MonolithModule>();
}

World::World(WorldEffects& effects, WorldClock& clock) : clock_(clock) {
    install();
    // The path finding of every station the build manager holds ages on the world's clock.
    build_ = std::make_unique<BuildManager>(effects, &clock.clock());
    tasks_ = std::make_unique<TaskManager>(*build_);
    resources_ = std::make_unique<ResourceManager>(*build_);
    enemies_ = std::make_unique<EnemyManager>(*build_, clock.tweens());
}

World::~World() {
    // The opposite of construction: the managers made over the build manager go before it.
    enemies_.reset();
    resources_.reset();
    tasks_.reset();
    build_.reset();
}

Station& World::station() const { return *build_->station; }

void World::reset() {
    ServiceRegistry::resetForNewGame();
    // Only the crew is forgotten here; the station and the waves are replaced by startStation or
    // resumeStation.
    tasks_->forgetCrew();
    delay = 0;
}

void World::startStation(const std::string& levelName) {
    // A null station makes the build manager take its own station, which createStation then fills
    // from the level.
    build_->reset(nullptr);
    GridManager::createStation(station(), levelName);
    enemies_->reset(nullptr);
    resources_->update();
}

void World::resumeStation(Station& loaded, const Json* wavesRecord) {
    build_->reset(&loaded);
    enemies_->reset(wavesRecord);
    resources_->update();
}

double World::runFrame(const Frame& frame) {
    Hooks none;
    return runFrame(frame, none);
}

double World::runFrame(const Frame& frame, Hooks& hooks) {
    clock_.beforeFrame();
    const double moved = step(frame, hooks);
    clock_.afterFrame();
    return moved;
}

double World::step(const Frame& frame) {
    Hooks none;
    return step(frame, none);
}

double World::step(const Frame& frame, Hooks& hooks) {
    Station& world = station();
    // Checks that the core is still held by the world arena before anything reads the station.
    BH_ASSERT(world.core == nullptr || WorldArena::holds(world.core), "a frame on a station of a freed world");
    // A dead station runs at speed 0 from here on, which stops move and also gives the waves a dt
    // of 0.
    const double gameSpeed = world.alive() ? frame.gameSpeed : stopForTheLoss();
    const bool logicalValidated = validateLogical(world);
    // Paused, even beforeMoving is skipped and the frame reports 0 seconds moved.
    const double moved = hooks.paused() ? 0 : move(world, gameSpeed, frame.frameUnits, hooks);
    // After the station moved; paused, the waves only silence their ambience.
    if (frame.waves) enemies_->update(gameSpeed * frame.frameUnits, hooks.paused());
    // logicalValidated lets the visual step still run the build's follow-up when only the logical
    // state changed.
    validateVisual(world, logicalValidated, hooks);
    return moved;
}

double World::stopForTheLoss() {
    build_->set_selected(nullptr);
    build_->hideRoom();
    return 0;
}

double World::move(Station& station, double gameSpeed, double frameUnits, Hooks& hooks) {
    hooks.beforeMoving(frameUnits);
    // For example, a gameSpeed of 1/60 over 2 frame units moves the station 1/30 s of game time.
    const double dt = gameSpeed * frameUnits;
    // beforeMoving has already run, so the hook sees frozen frames too; the negated test also
    // treats a NaN dt as no movement.
    if (!(dt > 0)) return 0;
    // delay grows only while time moves, so a frozen game never refreshes its totals.
    delay += frameUnits;
    // Strictly above: at 1 unit per frame the refresh comes on the 61st moving frame.
    if (delay > REFRESH_FRAMES) {
        refreshTotals();
        hooks.totalsRefreshed();
    }
    station.update(dt);
    hooks.afterMoving(dt, frameUnits);
    return dt;
}

bool World::validateLogical(Station& station) {
    // Already valid: nothing runs, and false keeps validateVisual from running the follow-up.
    if (station.validLogical) return false;
    tasks_->update();
    station.refreshWeaponRangeCells();
    station.validate(true);
    return true;
}

// Resource totals and job totals take turns, so each is recomputed about every two seconds.
void World::refreshTotals() {
    if (delaytoggle) {
        resources_->update();
    } else {
        tasks_->update();
    }
    // Set to 0 rather than reduced, so the overshoot of a long frame is dropped: a delay of 63
    // starts again at 0.
    delay = 0;
    delaytoggle = !delaytoggle;
}

void World::validateVisual(Station& station, bool logicalValidated, Hooks& hooks) {
    if (!station.validVisual) {
        build_->preview();
        hooks.redrawStation();
        station.validate(false);
        build_->afterValidationUpdate();
    } else if (logicalValidated) {
        build_->afterValidationUpdate();
    }
}

}  // namespace bh
