/*
 * Wires the crew into the station model. registerCrewClasses adds fifteen classes to
 * ClassRegistry, each under its own kClassPath: five actor classes, seven task classes and three
 * enemy classes. installCrew runs that registration first and then gives StationHooks and
 * CrewHooks three factory lambdas. The spawn queue maker builds a Spawner for a station through
 * WorldArena. The idle and instant job makers build an IdleTask or an InstantConstructionTask
 * through BaseTask::make, bound to the minion and the station they are given.
 */
#include "tasks/CrewSetup.h"

#include "actors/CrewHooks.h"
#include "actors/EnemyPyramid.h"
#include "actors/EnemyScout.h"
#include "actors/EnemyWorm.h"
#include "actors/InstaBuilder.h"
#include "actors/Minion.h"
#include "actors/Shooter.h"
#include "actors/SpawnItem.h"
#include "actors/Spawner.h"
#include "core/WorldArena.h"
#include "grid/StationHooks.h"
#include "save/ClassRegistry.h"
#include "tasks/ConstructionTask.h"
#include "tasks/IdleTask.h"
#include "tasks/InstantConstructionTask.h"
#include "tasks/ReactorTask.h"
#include "tasks/ResearchTask.h"
#include "tasks/SupplyKitchenTask.h"
#include "tasks/WeaponTask.h"

namespace bh {

void registerCrewClasses() {
    ClassRegistry::add<Minion>(Minion::kClassPath);
    ClassRegistry::add<InstaBuilder>(InstaBuilder::kClassPath);
    ClassRegistry::add<Shooter>(Shooter::kClassPath);
    ClassRegistry::add<Spawner>(Spawner::kClassPath);
    ClassRegistry::add<SpawnItem>(SpawnItem::kClassPath);
    ClassRegistry::add<IdleTask>(IdleTask::kClassPath);
    ClassRegistry::add<ReactorTask>(ReactorTask::kClassPath);
    ClassRegistry::add<SupplyKitchenTask>(SupplyKitchenTask::kClassPath);
    ClassRegistry::add<ConstructionTask>(ConstructionTask::kClassPath);
    ClassRegistry::add<InstantConstructionTask>(InstantConstructionTask::kClassPath);
    ClassRegistry::add<WeaponTask>(WeaponTask::kClassPath);
    ClassRegistry::add<ResearchTask>(ResearchTask::kClassPath);
    ClassRegistry::add<EnemyScout>(EnemyScout::kClassPath);
    ClassRegistry::add<EnemyWorm>(EnemyWorm::kClassPath);
    ClassRegistry::add<EnemyPyramid>(EnemyPyramid::kClassPath);
}

void installCrew() {
    registerCrewClasses();
    // The lambdas capture nothing, so they stay valid after installCrew returns; the Spawner gets
    // the station's address.
    StationHooks::setSpawnQueueMaker([](Station& station) { return WorldArena::make<Spawner>(&station); });
    CrewHooks::setIdleJobMaker(
        [](Minion& minion, Station& station) { return BaseTask::make<IdleTask>(&minion, &station); });
    // The builder is a Minion reference like the idle maker's, so the same minion and station pair
    // reaches the construction task.
    CrewHooks::setInstantJobMaker(
        [](Minion& builder, Station& station) { return BaseTask::make<InstantConstructionTask>(&builder, &station); });
}

}  // namespace bh
