/*
 * Builds the benchmark world and drives it. The constructor resets the services, silences the log,
 * seeds the world's random numbers and creates a World that reports through the counting effects.
 * startShippedMap reads a map from PNG files, frame runs one world frame at default speed, and
 * addRoamer puts a roaming minion on a cell.
 */
#include "SimWorld.h"

#include "RoamTask.h"
#include "core/ServiceRegistry.h"
#include "core/Settings.h"
#include "core/WorldArena.h"
#include "core/WorldRandom.h"
#include "platform/Log.h"
#include "platform/sdl/PngFile.h"
#include "world/World.h"
#include "world/actors/EnemyManager.h"
#include "world/actors/Minion.h"
#include "world/grid/BuildManager.h"
#include "world/grid/LevelData.h"
#include "world/grid/Station.h"

namespace bench {

SimWorld::SimWorld() : effects_(std::make_unique<CountingEffects>()) {
    bh::ServiceRegistry::resetAll();
    pf::setLogSink([](const std::string&) {});
    // A fixed seed makes every run of a benchmark repeat the same world.
    bh::WorldRandom::seed(7);
    world_ = std::make_unique<bh::World>(*effects_, worldClock_);
    world_->build().reset(nullptr);
    world_->enemies().reset(nullptr);
}

SimWorld::~SimWorld() {
    // The world is destroyed first, while the services it was built with are still in place.
    world_.reset();
    bh::ServiceRegistry::resetAll();
    pf::setLogSink({});
}

void SimWorld::startShippedMap(const std::string& name) {
    // The loader is installed before startStation, which reads the map through it.
    bh::LevelData::setLoader([](const std::string& path) { return pf::readPngFile(path); });
    world_->startStation(name);
    world_->build().preview();
}

bh::Station& SimWorld::station() const { return world_->station(); }
bh::BuildManager& SimWorld::build() const { return world_->build(); }
bh::TaskManager& SimWorld::tasks() const { return world_->tasks(); }
bh::ResourceManager& SimWorld::resources() const { return world_->resources(); }
bh::EnemyManager& SimWorld::enemies() const { return world_->enemies(); }

void SimWorld::frame() { world_->runFrame({.frameUnits = 1, .gameSpeed = bh::Settings::DEFAULT_GAME_SPEED}); }

bh::Minion* SimWorld::addRoamer(bh::Cell* cell, unsigned salt, bh::Cell* fixedTarget) {
    // The minion joins the station before its roaming job is made for it.
    auto* minion = bh::WorldArena::make<bh::Minion>(&station(), cell);
    station().addMinion(minion);
    minion->setTask(bh::BaseTask::make<RoamTask>(minion, &station(), salt, fixedTarget));
    return minion;
}

}  // namespace bench
