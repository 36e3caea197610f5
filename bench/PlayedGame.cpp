#include "PlayedGame.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "LargeStation.h"
#include "core/GameEvent.h"
#include "core/Settings.h"
#include "core/WorldArena.h"
#include "gui/GUIManager.h"
#include "gui/MainMenu.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/sdl/SdlSystem.h"
#include "renderers/RenderManager.h"
#include "shell/ApplicationMain.h"
#include "shell/Game.h"
#include "world/actors/EnemyManager.h"
#include "world/actors/EnemyManagerState.h"
#include "world/actors/Minion.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/GridManager.h"
#include "world/grid/LevelData.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/tasks/BaseTask.h"
#include "world/tasks/TaskManager.h"

namespace bench {

namespace {

using bh::CellType;
using bh::TaskType;

constexpr int kFramesBetweenMoves = 30;
constexpr int kMenuFrames = 600;  // the menu comes and goes within this many frames
constexpr int kFastFramesPerGameMinute = 360;
constexpr int kUnfinishedAtOnce = 2;
constexpr int kRoomsBeyondGoal = 4;
constexpr int kMovesPerAct = 2;

// What the player builds, in turn: food and quarters for a growing crew, energy and material,
// weapons rooms against the waves, and corridors that make room for more.
constexpr std::array kBuildOrder = {
    CellType::garden,  CellType::kitchen, CellType::floor, CellType::barrack, CellType::garden,    CellType::floor,
    CellType::barrack, CellType::weapon,  CellType::floor, CellType::barrack, CellType::reactor,   CellType::floor,
    CellType::barrack, CellType::kitchen, CellType::floor, CellType::barrack, CellType::harvester, CellType::floor,
    CellType::barrack, CellType::weapon,  CellType::floor, CellType::barrack, CellType::garden,    CellType::floor,
    CellType::barrack, CellType::reactor, CellType::floor, CellType::barrack, CellType::kitchen,   CellType::weapon,
};

std::filesystem::path freshUserFolder() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brenhavlin-bench-" + std::to_string(::getpid()));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    return folder;
}

pf::HeadlessOptions headlessOptions(const std::filesystem::path& userDir) {
    pf::HeadlessOptions options;
    options.assetRoot = pf::executableFolder();
    options.userDir = userDir.string();
    options.frameHistory = 1;
    return options;
}

bool isPlayerRoom(const bh::Room& room) {
    return room.type() != CellType::monolith && room.type() != CellType::enemy && room.type() != CellType::core;
}

// The jobs the player fills as the crew grows: minion k goes to the k-th job of the list that can
// be worked now, so a crew of two has a builder and a cook, and a quarter of a larger crew defends
// once there are weapons rooms.
constexpr std::array kStaffingOrder = {
    TaskType::construction, TaskType::supply,  TaskType::reactor, TaskType::weapons,
    TaskType::construction, TaskType::weapons, TaskType::reactor, TaskType::supply,
};

}  // namespace

PlayedGame::PlayedGame(std::uint64_t seed, Start place)
    : userDir_(freshUserFolder()), headless_(headlessOptions(userDir_)) {
    // The program reads its own assets: a loader left by an earlier game would read through that
    // game's platform.
    bh::LevelData::resetLoader();
    bh::Main::StartOptions start;
    start.seed = seed;
    start.fullScreen = false;
    app_ = std::make_unique<bh::ApplicationMain>(headless_.platform(), start);
    // The game root exists after the first resize (0.75 s).
    headless_.stepFrame(100);
    game_ = app_->main().game();
    if (game_ == nullptr) throw std::runtime_error("the game did not start");
    showMenu();
    // The tutorial as the options set it (a static: set for every game, whatever the last one did).
    bh::Settings::TUTORIAL_ENABLED = place == Start::NewGameWithTutorial;
    if (place != Start::Menu) startNewGame();
}

PlayedGame::~PlayedGame() {
    app_.reset();
    bh::LevelData::resetLoader();
    std::error_code ignored;
    std::filesystem::remove_all(userDir_, ignored);
}

bh::Station& PlayedGame::station() const { return *game_->build->station; }

void PlayedGame::showMenu() {
    for (int guard = 0; !game_->gui->menu->get_isShowing() && guard < kMenuFrames; ++guard) headless_.stepFrame();
}

// A new game from the menu once it has come in.
void PlayedGame::startNewGame() {
    game_->gui->menuEvent(bh::GameEvent::NEW_GAME);
    for (int guard = 0; game_->gui->get_inMenu() && guard < kMenuFrames; ++guard) headless_.stepFrame();
    if (game_->gui->get_inMenu()) throw std::runtime_error("the menu did not let the game start");
}

void PlayedGame::playToMidGame(const Goal& goal) {
    roomLimit_ = goal.builtRooms + kRoomsBeyondGoal;
    game_->fastforward = true;
    const int limit = goal.maxGameMinutes * kFastFramesPerGameMinute;
    int frames = 0;
    const auto grown = [&] { return builtRooms() >= goal.builtRooms && livingMinions() >= goal.minions; };
    const auto waveOver = [&] { return game_->enemies->get_wave() >= goal.wave && enemies() > 0; };
    for (; frames < limit && !(grown() && waveOver()); ++frames) {
        frame();
        if (!station().alive()) throw std::runtime_error("the station was lost: " + label());
    }
    game_->fastforward = false;
    if (frames == limit) throw std::runtime_error("the mid-game was not reached in time: " + label());
    // Back to normal speed, with the wave coming in over the station.
    for (int settle = 0; settle < 120; ++settle) frame();
}

void PlayedGame::onLargeStation(int crew, int wave) {
    bh::BuildManager& build = *game_->build;
    build.reset(nullptr);
    bh::GridManager::clearResourceCellCache();
    large_ = std::make_unique<LargeStation>(*build.station);
    game_->enemies->reset(nullptr);
    game_->render->center();
    build.preview();
    game_->render->renderStation();
    bh::Station& large = station();
    pf::Random random(3);
    constexpr std::array kJobs = {TaskType::construction, TaskType::construction, TaskType::supply,
                                  TaskType::supply,       TaskType::reactor,      TaskType::weapons,
                                  TaskType::weapons,      TaskType::research};
    for (int k = 0; k < crew; ++k) {
        bh::Cell* at =
            large_->corridors[static_cast<std::size_t>(random.below(static_cast<int>(large_->corridors.size())))];
        auto* minion = bh::WorldArena::make<bh::Minion>(&large, at);
        large.addMinion(minion);
        const TaskType job = kJobs[static_cast<std::size_t>(k) % kJobs.size()];
        if (bh::BaseTask* task = game_->tasks->getTaskInstance(job, *minion)) minion->setTask(task);
    }
    game_->tasks->update();
    bh::EnemyManager& waves = *game_->enemies;
    waves.state->enabled = true;
    waves.state->wave = wave - 1;
    waves.spawn();
    for (int settle = 0; settle < 10 * 60; ++settle) headless_.stepFrame();
}

void PlayedGame::frame() {
    actIfDue();
    headless_.stepFrame();
}

void PlayedGame::actIfDue() {
    if (large_ != nullptr || --framesToAct_ > 0) return;
    framesToAct_ = kFramesBetweenMoves;
    if (!station().alive()) return;
    if (unfinishedRooms() >= kUnfinishedAtOnce) completeOldestSite();
    if (unfinishedRooms() < kUnfinishedAtOnce && builtRooms() < roomLimit_) placeNextRoom();
    staffJobs();
}

// The stand-in for deliveries: the oldest room under construction whose doorstep stands (builders
// serve no other) completes at once, as its deliveries would complete it; the newest site stays
// with the builders.
void PlayedGame::completeOldestSite() {
    for (bh::Room* room : station().rooms) {
        if (room->constructed() || !isPlayerRoom(*room)) continue;
        if (room->doorstep == nullptr || !room->doorstep->constructed) continue;
        room->constructionProgress = 1.0;
        room->completeConstruction();
        return;
    }
}

// The next type of the build order that has a place; a type without one waits for its next turn.
void PlayedGame::placeNextRoom() {
    for (std::size_t tries = 0; tries < kBuildOrder.size(); ++tries) {
        const CellType type = kBuildOrder[nextRoom_ % kBuildOrder.size()];
        ++nextRoom_;
        if (placeRoom(type)) return;
    }
}

// The piece shown as `type`, turned and moved over the places around the station, nearest to its
// middle first, and built at the first the rules allow.
bool PlayedGame::placeRoom(CellType type) {
    bh::BuildManager& build = *game_->build;
    bh::Station& at = station();
    build.showRoom(type);
    if (build.room == nullptr) return false;
    at.calcBounds();
    const int midX = (at.minX + at.maxX) / 2, midY = (at.minY + at.maxY) / 2;
    std::vector<std::pair<int, int>> spots;
    const int reach = type == CellType::harvester ? 10 : 4;  // fields may lie further out
    for (int y = at.minY - reach; y <= at.maxY + reach; ++y) {
        for (int x = at.minX - reach; x <= at.maxX + reach; ++x) spots.emplace_back(x, y);
    }
    const auto distance = [&](const std::pair<int, int>& spot) {
        return std::abs(spot.first - midX) + std::abs(spot.second - midY);
    };
    std::stable_sort(spots.begin(), spots.end(),
                     [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    for (int turn = 0; turn < 4; ++turn) {
        for (const auto& [x, y] : spots) {
            build.moveRoom(x, y);
            if (build.canBuild()) {
                build.buildRoom();
                return true;
            }
        }
        build.rotateRoom();
    }
    build.cancelRoom();
    return false;
}

// A few minions moved, as the task picker moves them, from the job furthest above its wanted
// count (idle first) to the one furthest below it.
void PlayedGame::staffJobs() {
    for (int move = 0; move < kMovesPerAct; ++move) {
        const auto& totals = game_->tasks->tasks();
        if (!totals) return;
        std::array<int, bh::kTaskTypeCount> staffed{};
        std::array<int, bh::kTaskTypeCount> wanted{};
        int crew = 0;
        for (const bh::TaskRecord& record : *totals) {
            const auto kind = static_cast<std::size_t>(record.task);
            staffed[kind] = static_cast<int>(record.active.size() + record.inactive.size());
            crew += staffed[kind];
        }
        for (int k = 0, placed = 0; placed < crew && k < crew * static_cast<int>(kStaffingOrder.size()); ++k) {
            const TaskType job = kStaffingOrder[static_cast<std::size_t>(k) % kStaffingOrder.size()];
            if (!(*totals)[static_cast<std::size_t>(job)].available) continue;
            ++wanted[static_cast<std::size_t>(job)];
            ++placed;
        }
        int target = -1, source = -1, need = 0, spare = 0;
        for (std::size_t kind = 0; kind < staffed.size(); ++kind) {
            const int gap = wanted[kind] - staffed[kind];
            if (gap > need) need = gap, target = static_cast<int>(kind);
            if (-gap > spare) spare = -gap, source = static_cast<int>(kind);
        }
        if (target < 0 || source < 0) return;
        if (!moveMinion(static_cast<TaskType>(target), static_cast<TaskType>(source))) return;
    }
}

bool PlayedGame::moveMinion(TaskType target, TaskType source) {
    const auto& totals = game_->tasks->tasks();
    const bh::TaskRecord& record = (*totals)[static_cast<std::size_t>(source)];
    bh::Minion* minion = nullptr;
    for (bh::Minion* candidate : record.inactive) {
        if (candidate->isAlive()) minion = candidate;
    }
    for (bh::Minion* candidate : record.active) {
        if (minion == nullptr && candidate->isAlive()) minion = candidate;
    }
    if (minion == nullptr) return false;
    bh::BaseTask* job = game_->tasks->getTaskInstance(target, *minion);
    if (job == nullptr) return false;
    minion->setTask(job);
    game_->tasks->update();
    return true;
}

int PlayedGame::builtRooms() const {
    int built = 0;
    for (const bh::Room* room : station().rooms) built += room->constructed() ? 1 : 0;
    return built - station().baseRoomCount;
}

int PlayedGame::unfinishedRooms() const {
    int unfinished = 0;
    for (const bh::Room* room : station().rooms) unfinished += !room->constructed() && isPlayerRoom(*room) ? 1 : 0;
    return unfinished;
}

int PlayedGame::livingMinions() const { return station().numMinions; }

int PlayedGame::enemies() const { return static_cast<int>(station().enemies.size()); }

int PlayedGame::busyMinions() const {
    const auto& totals = game_->tasks->tasks();
    if (!totals) return 0;
    int busy = 0;
    for (const bh::TaskRecord& record : *totals) {
        if (record.task != TaskType::idle) busy += static_cast<int>(record.active.size());
    }
    return busy;
}

std::string PlayedGame::label() const {
    const std::string where = large_ != nullptr ? large_->label() + ", " : "";
    return where + std::to_string(builtRooms()) + " rooms built (" + std::to_string(unfinishedRooms()) +
           " under construction), " + std::to_string(livingMinions()) + " minions (" + std::to_string(busyMinions()) +
           " at work with a target), wave " + std::to_string(game_->enemies->get_wave()) + ": " +
           std::to_string(enemies()) + " enemies";
}

bool PlayedGame::playToMidGameOrSkip(benchmark::State& state) {
    try {
        playToMidGame({});
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return false;
    }
    return true;
}

void quietLog() {
    static const pf::LogSink quiet = pf::setLogSink([](const std::string&) {});
}

}  // namespace bench
