#include "world/World.h"

#include "actors/EnemyPyramid.h"
#include "actors/EnemyScout.h"
#include "actors/EnemyWorm.h"
#include "actors/InstaBuilder.h"
#include "actors/Minion.h"
#include "actors/Shooter.h"
#include "actors/SpawnItem.h"
#include "actors/Spawner.h"
#include "grid/Cell.h"
#include "grid/Core.h"
#include "grid/Inventory.h"
#include "grid/MonolithRoom.h"
#include "grid/ResourceCell.h"
#include "grid/Room.h"
#include "grid/Station.h"
#include "modules/BarrackModule.h"
#include "modules/GardenModule.h"
#include "modules/HarvesterModule.h"
#include "modules/KitchenModule.h"
#include "modules/MonolithModule.h"
#include "modules/ReactorModule.h"
#include "modules/WeaponModule.h"
#include "save/ClassRegistry.h"
#include "tasks/ConstructionTask.h"
#include "tasks/IdleTask.h"
#include "tasks/InstantConstructionTask.h"
#include "tasks/ReactorTask.h"
#include "tasks/ResearchTask.h"
#include "tasks/SupplyKitchenTask.h"
#include "tasks/WeaponTask.h"

namespace bh {

namespace {

template <class T>
void registerClass() {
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

}  // namespace bh
