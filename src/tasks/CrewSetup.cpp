#include "tasks/CrewSetup.h"

#include "actors/CrewHooks.h"
#include "actors/InstaBuilder.h"
#include "actors/Minion.h"
#include "actors/Shooter.h"
#include "actors/SpawnItem.h"
#include "actors/Spawner.h"
#include "core/WorldArena.h"
#include "grid/StationHooks.h"
#include "save/ClassRegistry.h"
#include "tasks/IdleTask.h"

namespace bh {

void registerCrewClasses() {
    ClassRegistry::add<Minion>(Minion::kClassPath);
    ClassRegistry::add<InstaBuilder>(InstaBuilder::kClassPath);
    ClassRegistry::add<Shooter>(Shooter::kClassPath);
    ClassRegistry::add<Spawner>(Spawner::kClassPath);
    ClassRegistry::add<SpawnItem>(SpawnItem::kClassPath);
    ClassRegistry::add<IdleTask>(IdleTask::kClassPath);
}

void installCrew() {
    registerCrewClasses();
    StationHooks::setSpawnQueueMaker([](Station& station) { return WorldArena::make<Spawner>(&station); });
    const CrewHooks::JobMaker idle = [](Minion& minion, Station& station) {
        return BaseTask::make<IdleTask>(&minion, &station);
    };
    CrewHooks::setIdleJobMaker(idle);
    // Instant builders stand idle until their own construction job exists.
    CrewHooks::setInstantJobMaker(idle);
}

}  // namespace bh
