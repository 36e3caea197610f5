/*
 * Runs a World headlessly from an ASCII level picture or a shipped map, at one frame unit per
 * step, for scenario tests. Construction resets the process-wide services, seeds WorldRandom, sets
 * the level loader and game mode, and hooks listeners that record build, task and wave event
 * types, while a log sink and the world's recorded effects collect log lines and sounds stamped
 * with their frame. Each frame may check the world's invariants and the ledger, and it reports
 * only the first broken frame. Tests place, remove and complete rooms through BuildManager, move
 * minions between jobs the way the task picker does, and round-trip saves. The ledger is attached
 * to the station and must be detached before the station is reset, replaced or destroyed.
 */
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "assetgen/LevelMaps.h"
#include "core/BuildEvent.h"
#include "core/EnemyEvent.h"
#include "core/ServiceRegistry.h"
#include "core/Settings.h"
#include "core/WorldArena.h"
#include "core/WorldRandom.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/sdl/PngFile.h"
#include "save/ClassRegistry.h"
#include "save/Deserializer.h"
#include "save/Serializer.h"
#include "support/WalkTask.h"
#include "support/WorldInvariants.h"
#include "world/World.h"
#include "world/actors/EnemyManager.h"
#include "world/actors/EnemyScout.h"
#include "world/actors/Minion.h"
#include "world/actors/Spawner.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/LevelData.h"
#include "world/grid/MonolithRoom.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/tasks/BaseTask.h"
#include "world/tasks/TaskManager.h"

namespace bh {

namespace {

constexpr const char* kAsciiLevel = "harness";

}  // namespace

SimHarness::SimHarness(const std::vector<std::string>& picture, Options options)
    : SimHarness(&picture, kAsciiLevel, options) {}

SimHarness::SimHarness(const std::vector<std::string>& picture) : SimHarness(picture, Options()) {}

SimHarness::SimHarness(const std::string& shippedMap, Options options) : SimHarness(nullptr, shippedMap, options) {}

SimHarness::SimHarness(const std::string& shippedMap) : SimHarness(shippedMap, Options()) {}

// Services are reset before the log sink and seed are set, and WalkTask is registered so that
// saves holding walk jobs can be read back; the level loader must be in place before startStation
// runs.
SimHarness::SimHarness(const std::vector<std::string>* picture, const std::string& levelName, Options options)
    : options_(options),
      worldClock_(clock_, tweens_,
                  [](const std::exception& error) { ADD_FAILURE() << "a tween failed: " << error.what(); }),
      levelName_(levelName) {
    ServiceRegistry::resetAll();
    pf::setLogSink([this](const std::string& line) { log_.push_back(line); });
    WorldRandom::seed(options.seed);
    ClassRegistry::add<WalkTask>(WalkTask::kClassPath);
    // Width comes from the first row; an empty picture gives a 0 x 0 grid. The loader ignores the
    // path it is asked for and returns the picture's bitmap.
    if (picture != nullptr) {
        pictureHeight_ = static_cast<int>(picture->size());
        pictureWidth_ = picture->empty() ? 0 : static_cast<int>(picture->front().size());
        const pf::Bitmap level = assetgen::bitmapFromAscii(*picture);
        LevelData::setLoader([level](const std::string&) { return std::optional<pf::Bitmap>(level); });
    } else {
        LevelData::setLoader(
            [](const std::string& path) { return pf::readPngFile(std::string(BRENHAVLIN_SOURCE_DIR) + "/" + path); });
    }
    Settings::GAME_MODE = options.mode;

    // The listeners are added only after the world exists, since build(), tasks() and enemies()
    // reach into it; events_ keeps the event types in arrival order.
    world_ = std::make_unique<World>(effects_, worldClock_);
    for (const char* type : {BuildEvent::ROOM_CHANGE, BuildEvent::QUEUE_NEXT, BuildEvent::QUEUE_RESET,
                             BuildEvent::SELECTED_CHANGE, BuildEvent::ROOM_MOVE, BuildEvent::UPDATE}) {
        build().addEventListener(type, [this](pf::Event& e) { events_.push_back(e.type()); });
    }
    tasks().addEventListener(TaskManager::CHANGE, [this](pf::Event& e) { events_.push_back(e.type()); });
    for (const char* type : {EnemyEvent::WAVE_START, EnemyEvent::WAVE_COMPLETE}) {
        enemies().addEventListener(type, [this](pf::Event& e) { events_.push_back(e.type()); });
    }
    startStation();
}

// As the game root starts a new station.
void SimHarness::startStation() {
    // The ledger is opened on the new station before being attached, so that it starts from that
    // station's state.
    world_->startStation(levelName_);
    build().preview();
    ledger_.open(station());
    station().setLedger(&ledger_);
}

void SimHarness::newGame() {
    // The ledger is detached before the reset so the old station stops reporting into it; broken_
    // is cleared so invariant checks resume on the new station.
    station().setLedger(nullptr);
    world_->reset();
    Settings::GAME_MODE = options_.mode;
    broken_ = false;
    startStation();
}

SimHarness::~SimHarness() {
    // The ledger is detached and the world destroyed before the log sink is dropped, so log lines
    // written during teardown still land in log_; services are reset last.
    if (world_) station().setLedger(nullptr);
    world_.reset();
    pf::setLogSink({});
    ServiceRegistry::resetAll();
}

Station& SimHarness::station() const { return world_->station(); }

Spawner& SimHarness::spawner() const { return *world_->station().spawner; }

CellPos SimHarness::positionAt(int px, int py) const {
    // Centres the picture on the origin: with width 10, column 0 maps to x -5 and column 5 to x 0.
    return {static_cast<int>(std::floor(px - pictureWidth_ * 0.5)),
            static_cast<int>(std::floor(py - pictureHeight_ * 0.5))};
}

Cell* SimHarness::cellAt(int px, int py) const {
    const CellPos at = positionAt(px, py);
    return station().get(at.x, at.y);
}

void SimHarness::collectSounds() {
    const std::vector<RecordingWorldEffects::Entry>& entries = effects_.entries;
    // effectsSeen_ marks how far entries have been read, so each sound is stamped once, with the
    // current frame_.
    for (; effectsSeen_ < entries.size(); ++effectsSeen_) {
        const RecordingWorldEffects::Entry& entry = entries[effectsSeen_];
        if (entry.kind == RecordingWorldEffects::Kind::sound || entry.kind == RecordingWorldEffects::Kind::soundAt) {
            sounds_.push_back({frame_, entry.sfx});
        }
    }
}

// The world's frame, as the game runs it, at a steady 60 frames a second.
void SimHarness::frame() {
    // Sounds made by test calls between frames are stamped with the frame count before this frame,
    // and sounds made during it with the count after it.
    collectSounds();
    gameSeconds_ += world_->runFrame({.frameUnits = 1, .gameSpeed = options_.gameSpeed, .waves = options_.waves});
    ++frame_;
    collectSounds();

    // Only the first broken frame is reported; broken_ stays set until newGame.
    if (!options_.checkInvariants || broken_) return;
    const std::vector<std::string> wrong = violations();
    if (wrong.empty()) return;
    broken_ = true;
    std::string report;
    for (const std::string& line : wrong) report += "\n  " + line;
    ADD_FAILURE() << "the world broke in frame " << frame_ << " (" << seconds() << " s):" << report;
}

void SimHarness::run(int frames) {
    for (int i = 0; i < frames; ++i) frame();
}

// Rounds seconds / kFrameSeconds to the nearest whole frame count.
void SimHarness::runSeconds(double seconds) { run(static_cast<int>(std::lround(seconds / kFrameSeconds))); }

int SimHarness::runUntil(const std::function<bool()>& condition, double maxSeconds) {
    // The condition is checked after each frame, never before the first. The result is the 1-based
    // count of frames run; on timeout the test fails and -1 is returned.
    const int limit = static_cast<int>(std::lround(maxSeconds / kFrameSeconds));
    for (int i = 1; i <= limit; ++i) {
        frame();
        if (condition()) return i;
    }
    ADD_FAILURE() << "the condition did not hold within " << maxSeconds << " s (frame " << frame_ << ")";
    return -1;
}

std::vector<CellPos> SimHarness::cellsOf(int shape, int rotations, int x, int y) {
    // A throwaway queue whose random source always gives 0; the piece is rotated and offset
    // without touching the station.
    RoomQueue queue([] { return 0.0; });
    Room* piece = queue.getRoomShape(shape);
    for (int r = 0; r < rotations; ++r) piece->rotate();
    std::vector<CellPos> cells;
    for (const Cell* cell : piece->cellsOrdered()) cells.push_back({cell->x + x, cell->y + y});
    return cells;
}

Room* SimHarness::tryPlace(CellType type, int shape, int rotations, int x, int y) {
    BuildManager& build = world_->build();
    // Any shown piece is hidden first, and the queue's front shape is forced, so that showRoom
    // takes exactly this shape; an empty queue gets one entry.
    build.hideRoom();
    if (build.queue.shapes.empty()) build.queue.shapes.push_back(shape);
    build.queue.shapes.front() = shape;
    build.showRoom(type);
    if (build.room == nullptr) return nullptr;
    for (int r = 0; r < rotations; ++r) build.rotateRoom();
    build.moveRoom(x, y);
    if (!build.canBuild()) {
        build.cancelRoom();
        return nullptr;
    }
    build.buildRoom();
    // The new room is taken as the station's last room.
    return station().rooms.back();
}

Room* SimHarness::place(CellType type, int shape, int rotations, int x, int y) {
    Room* room = tryPlace(type, shape, rotations, x, y);
    if (room == nullptr) {
        ADD_FAILURE() << "a " << cellTypeName(type) << " piece of shape " << shape << " turned " << rotations
                      << " times at " << x << "," << y << " is refused";
    }
    return room;
}

Room* SimHarness::placeSomewhere(CellType type, int shape) {
    Station& world = station();
    world.calcBounds();
    constexpr int kMargin = 4;
    // Scans row by row from the top left of the bounds widened by 4 cells, with rotation 0 only;
    // the first legal spot wins, so the result is the same for the same station.
    for (int y = world.minY - kMargin; y <= world.maxY + kMargin; ++y) {
        for (int x = world.minX - kMargin; x <= world.maxX + kMargin; ++x) {
            if (Room* room = tryPlace(type, shape, 0, x, y)) return room;
        }
    }
    ADD_FAILURE() << "no place for a " << cellTypeName(type) << " piece of shape " << shape;
    return nullptr;
}

void SimHarness::remove(Room* room) {
    // Removal goes through selection; if the selection does not take, nothing is removed.
    build().set_selected(room);
    if (build().selected() == room) build().removeRoom();
}

void SimHarness::prioritize(Room* room) { build().prioritize(room); }

void SimHarness::complete(Room* room) {
    room->constructionProgress = 1.0;
    room->completeConstruction();
}

void SimHarness::unlock(Upgrade upgrade) {
    for (Room* room : station().rooms) {
        auto* monolith = dynamic_cast<MonolithRoom*>(room);
        // Unlocks the first monolith in room order that holds the upgrade.
        if (monolith != nullptr && monolith->upgrade == upgrade) {
            monolith->unlock();
            return;
        }
    }
    ADD_FAILURE() << "no monolith holds " << upgradeName(upgrade);
}

std::vector<Minion*> SimHarness::minions() const { return station().minions; }

Minion* SimHarness::addMinion(Cell* cell) {
    auto* minion = WorldArena::make<Minion>(&station(), cell);
    station().addMinion(minion);
    return minion;
}

void SimHarness::setJob(Minion& minion, BaseTask* job) { minion.setTask(job); }

// Damage of one more than the minion's hp.
void SimHarness::kill(Minion& minion) { minion.takeDamage(minion.hp + 1); }

Minion* SimHarness::pickMinion(TaskType source) const {
    const auto& totals = tasks().tasks();
    const int column = static_cast<int>(source);
    if (!totals || column < 0 || column >= static_cast<int>(totals->size())) return nullptr;
    const TaskRecord& record = (*totals)[static_cast<std::size_t>(column)];
    // The picker skips minions that have died since the last count.
    for (Minion* minion : record.inactive) {
        if (minion->isAlive()) return minion;
    }
    Minion* last = nullptr;
    for (Minion* minion : record.active) {
        if (!minion->isAlive()) continue;
        const bool free = source == TaskType::weapons ? !minion->armed : minion->carrying == Resource::empty;
        if (free) return minion;
        last = minion;
    }
    return last;
}

bool SimHarness::assign(TaskType target, TaskType source) {
    // Refused for the same job, idle or none as the target, no totals, no minion to pick, a target
    // not available, or no job instance; nothing changes on refusal.
    if (target == source || target == TaskType::idle || target == TaskType::none) return false;
    const auto& totals = tasks().tasks();
    if (!totals) return false;
    Minion* minion = pickMinion(source);
    if (minion == nullptr || !(*totals)[static_cast<std::size_t>(target)].available) return false;
    BaseTask* job = tasks().getTaskInstance(target, *minion);
    if (job == nullptr) return false;
    minion->setTask(job);
    // Recounts the tasks at once, so the totals reflect the move before the next frame.
    tasks().update();
    return true;
}

std::vector<std::string> SimHarness::violations() {
    std::vector<std::string> wrong = test::worldViolations(station());
    // Ledger lines are prefixed so that they stand apart from the world's own violations.
    for (std::string& line : ledger_.check(station())) wrong.push_back("ledger: " + line);
    return wrong;
}

std::string SimHarness::stateText() const { return station().saveToText(); }

std::string SimHarness::saveAndLoad() {
    // The text is taken before loading, and the returned text is this pre-load save.
    const std::string text = station().saveToText();
    station().setLedger(nullptr);
    // Waves are serialised and parsed back through JSON text, the same form the station's save
    // takes.
    const Json waves = *pf::JsonText::parseOrdered(pf::JsonText::write(enemies().serialize()));
    Station* loaded = Station::loadFromTable(*pf::JsonText::parseOrdered(text));
    world_->resumeStation(*loaded, &waves);
    // The ledger is reopened on the loaded station after the old one has been detached.
    ledger_.open(*loaded);
    loaded->setLedger(&ledger_);
    return text;
}

void SimHarness::forgetObservations() {
    // Sounds are collected before clearing, and effectsSeen_ is reset to match the emptied
    // entries.
    collectSounds();
    effects_.clear();
    effectsSeen_ = 0;
    sounds_.clear();
    events_.clear();
    log_.clear();
}

std::string SimHarness::withoutUnreadValues(const std::string& saved) {
    std::optional<Json> table = pf::JsonText::parseOrdered(saved);
    // Input that is not a JSON array comes back unchanged.
    if (!table || !table->is_array()) return saved;
    for (Json& entry : *table) {
        if (!entry.is_object() || !entry.contains("data")) continue;
        Json& data = entry["data"];
        if (!data.is_object()) continue;
        // checkCooldown is zeroed on any entry, and frame and queuedSound only on EnemyScout
        // entries, so two saves compare equal whatever those fields hold.
        if (data.contains("checkCooldown")) data["checkCooldown"] = 0;
        const Json* classPath = entry.contains("t") ? &entry["t"] : nullptr;
        if (classPath != nullptr && classPath->is_string() && *classPath == EnemyScout::kClassPath) {
            if (data.contains("frame")) data["frame"] = 0;
            if (data.contains("queuedSound")) data["queuedSound"] = false;
        }
    }
    return pf::JsonText::write(*table);
}

}  // namespace bh
