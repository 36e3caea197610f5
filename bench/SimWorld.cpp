#include "SimWorld.h"

#include "RoamTask.h"
#include "actors/EnemyManager.h"
#include "actors/Minion.h"
#include "core/NullWorldEffects.h"
#include "core/ServiceRegistry.h"
#include "core/Settings.h"
#include "core/WorldArena.h"
#include "core/WorldRandom.h"
#include "grid/BuildManager.h"
#include "grid/GridManager.h"
#include "grid/LevelData.h"
#include "grid/Pathfinder.h"
#include "grid/ResourceManager.h"
#include "grid/Station.h"
#include "platform/Log.h"
#include "platform/sdl/PngFile.h"
#include "tasks/TaskManager.h"
#include "world/World.h"

namespace bench {

SimWorld::SimWorld() : effects_(std::make_unique<bh::NullWorldEffects>()) {
    bh::ServiceRegistry::resetAll();
    pf::setLogSink([](const std::string&) {});
    bh::WorldRandom::seed(7);
    bh::World::install();
    bh::Pathfinder::setClock(&clock_);
    build_ = std::make_unique<bh::BuildManager>(*effects_);
    tasks_ = std::make_unique<bh::TaskManager>(*build_);
    resources_ = std::make_unique<bh::ResourceManager>(*build_);
    enemies_ = std::make_unique<bh::EnemyManager>(*build_, tweens_);
    build_->reset(nullptr);
    enemies_->reset(nullptr);
}

SimWorld::~SimWorld() {
    enemies_.reset();
    resources_.reset();
    tasks_.reset();
    build_.reset();
    bh::ServiceRegistry::resetAll();
    pf::setLogSink({});
}

void SimWorld::startShippedMap(const std::string& name) {
    bh::LevelData::setLoader([](const std::string& path) { return pf::readPngFile(path); });
    bh::GridManager::createStation(station(), name);
    enemies_->reset(nullptr);
    build_->preview();
}

bh::Station& SimWorld::station() const { return *build_->station; }

void SimWorld::frame() {
    tweens_.step(static_cast<double>(clock_.ms()) / 1000.0, nullptr);
    bh::Station& world = station();
    if (!world.validLogical) {
        tasks_->update();
        world.refreshWeaponRangeCells();
        world.validate(true);
    }
    delay_ += 1;
    if (delay_ > 60) {
        if (delaytoggle_) {
            resources_->update();
        } else {
            tasks_->update();
        }
        delay_ = 0;
        delaytoggle_ = !delaytoggle_;
    }
    world.update(bh::Settings::DEFAULT_GAME_SPEED);
    enemies_->update(bh::Settings::DEFAULT_GAME_SPEED, false);
    if (!world.validVisual) {
        build_->preview();
        world.validate(false);
        build_->afterValidationUpdate();
    }
    clock_.advanceFrame();
}

bh::Minion* SimWorld::addRoamer(bh::Cell* cell, unsigned salt, bh::Cell* fixedTarget) {
    auto* minion = bh::WorldArena::make<bh::Minion>(&station(), cell);
    station().addMinion(minion);
    minion->setTask(bh::BaseTask::make<RoamTask>(minion, &station(), salt, fixedTarget));
    return minion;
}

}  // namespace bench
