/*
 * Runs one fuzz level through a fresh world and checks that saving, loading and saving again gives
 * the same text. The constructor resets the service registry and seeds the world random stream
 * with 1 before building the world on the manual clock, so every input starts from the same state.
 * checkLevel installs the image as the only level and starts a station. It then plays a fixed run
 * of frames and compares the station's save with the save of its reload. A level the station
 * refuses passes with no further checks, and the destructor drops the world before resetting the
 * registry again.
 */
#include "fuzz/targets/StationWorld.h"

#include <optional>
#include <string>
#include <utility>

#include "core/NullWorldEffects.h"
#include "core/ServiceRegistry.h"
#include "core/Settings.h"
#include "core/WorldRandom.h"
#include "platform/JsonText.h"
#include "save/LoadError.h"
#include "support/SimHarness.h"
#include "world/World.h"
#include "world/grid/LevelData.h"
#include "world/grid/LevelError.h"
#include "world/grid/Station.h"

namespace fuzz {

// effects_ is set in the initializer list before the body runs, because the world built in the
// body takes it by reference.
StationWorld::StationWorld() : effects_(std::make_unique<bh::NullWorldEffects>()) {
    bh::ServiceRegistry::resetAll();
    bh::WorldRandom::seed(1);
    world_ = std::make_unique<bh::World>(*effects_, worldClock_);
}

StationWorld::~StationWorld() {
    // The world is destroyed before the registry reset, which reverses the constructor's order of
    // reset first and world second.
    world_.reset();
    bh::ServiceRegistry::resetAll();
}

bh::Station* StationWorld::createStation(pf::Bitmap level) {
    // The loader ignores the name it is asked for and returns a copy of the captured image every
    // time, so any station the world starts gets this level.
    bh::LevelData::setLoader(
        [image = std::move(level)](const std::string&) { return std::optional<pf::Bitmap>(image); });
    try {
        world_->startStation("fuzz");
    } catch (const bh::LevelError&) {
        return nullptr;
    }
    return &world_->station();
}

void StationWorld::play() {
    // Frames of 1/60 s, then half a second, 2.5 s and 10 s at once, then one more short one.
    for (const double frameUnits : {1.0, 1.0, 30.0, 150.0, 600.0, 1.0}) {
        world_->runFrame({.frameUnits = frameUnits, .gameSpeed = bh::Settings::DEFAULT_GAME_SPEED});
    }
}

Verdict StationWorld::checkSaveLoadSave() {
    // The first save text is the reference that the reloaded station's save is measured against.
    const std::string first = pf::JsonText::write(world_->station().saveToTable());
    const std::optional<bh::Json> parsed = pf::JsonText::parse(first);
    // A save that JsonText writes but cannot parse back is itself a failure.
    if (!parsed) return "a saved table is no JSON text";
    bh::Station* loaded = nullptr;
    try {
        loaded = bh::Station::loadFromTable(*parsed);
    } catch (const bh::LoadError& error) {
        return std::string("a saved table does not load: ") + error.what();
    }
    // A counted module's count timer and a scout's ping are saved but never read back: they cannot
    // take part.
    const std::string again = pf::JsonText::write(loaded->saveToTable());
    // Both texts go through withoutUnreadValues, so only values a load reads back can differ.
    if (bh::SimHarness::withoutUnreadValues(again) != bh::SimHarness::withoutUnreadValues(first)) {
        return "saving the loaded station changes the table";
    }
    // An empty verdict means the check passed.
    return "";
}

Verdict StationWorld::checkLevel(pf::Bitmap level) {
    // A refused level is no finding, so it passes.
    if (createStation(std::move(level)) == nullptr) return "";
    play();
    return checkSaveLoadSave();
}

}  // namespace fuzz
