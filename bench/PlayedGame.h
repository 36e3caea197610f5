#pragma once
// A game played through the whole program, headless, for the whole-frame benchmarks: the program's
// entry on the headless platform, a new normal game on the shipped map, and a scripted player who
// does what the interface lets a player do: places pieces of every room type next to the station
// (harvesters beside a material field) and moves minions between the jobs that can be worked, as
// the task picker does, holding fast forward while the station grows. One stand-in speeds it up,
// as the random player's does: of the two rooms under construction, the older completes at once,
// as its deliveries would complete it (the builders always have the newer site to serve). All
// else is the game's own: new minions come from the quarters fed by the kitchens and gardens, the
// waves come when the game sends them, and minions and enemies die as they do in play.
//
// `onLargeStation` is the other case: the generated large station (LargeStation.h) put in the game
// root's place of the shipped map, a crew made as the quarters make it, given every job in turn,
// and a wave sent at it (the twelfth unless the caller names a later one).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/CellType.h"
#include "core/TaskType.h"
#include "platform/headless/HeadlessPlatform.h"

namespace bh {
class ApplicationMain;
class Game;
class Station;
}  // namespace bh

namespace bench {

class LargeStation;

class PlayedGame {
public:
    struct Goal {
        int builtRooms = 24;  // rooms and corridor pieces the player built
        int minions = 20;
        int wave = 4;             // the first wave the timed frames may start in
        int maxGameMinutes = 60;  // of game time, before the script gives up
    };

    // Where the program is once made: in a new game without the tutorial (the default), in the
    // main menu, or in a new game with the tutorial as a first start shows it.
    enum class Start { NewGame, Menu, NewGameWithTutorial };
    explicit PlayedGame(std::uint64_t seed = 3, Start place = Start::NewGame);
    ~PlayedGame();
    PlayedGame(const PlayedGame&) = delete;
    PlayedGame& operator=(const PlayedGame&) = delete;

    // Plays at fast forward until the goal's rooms and crew stand and a wave is over the station;
    // throws std::runtime_error saying what was reached when the game time runs out.
    void playToMidGame(const Goal& goal);
    // playToMidGame with the default goal; false, with the benchmark skipped and the reason given,
    // when the game time runs out first.
    bool playToMidGameOrSkip(benchmark::State& state);
    // Replaces the shipped map with the large station, `crew` minions at work and the wave director's
    // wave `wave` on its way.
    static constexpr int kLargeWave = 12;
    void onLargeStation(int crew, int wave = kLargeWave);

    // One whole frame of the program; the player acts now and then, before it.
    void frame();
    // The player's move, every half second: a piece placed when fewer than two rooms are under
    // construction, and minions moved toward the job shares. Nothing on the large station.
    void actIfDue();

    pf::HeadlessPlatform& headless() { return headless_; }
    bh::Game& game() const { return *game_; }
    bh::Station& station() const;
    int builtRooms() const;
    int unfinishedRooms() const;
    int livingMinions() const;
    int enemies() const;
    // "26 rooms built (2 under construction), 31 minions (29 with a target), wave 3: 9 enemies".
    std::string label() const;

private:
    void showMenu();
    void startNewGame();
    void completeOldestSite();
    void placeNextRoom();
    bool placeRoom(bh::CellType type);
    void staffJobs();
    bool moveMinion(bh::TaskType target, bh::TaskType source);
    int busyMinions() const;

    std::filesystem::path userDir_;
    pf::HeadlessPlatform headless_;
    std::unique_ptr<bh::ApplicationMain> app_;
    bh::Game* game_ = nullptr;
    std::unique_ptr<LargeStation> large_;
    std::size_t nextRoom_ = 0;
    int framesToAct_ = 0;
    int roomLimit_ = 0;
};

// Sends the program's log nowhere for the rest of the process: the benchmarks print only figures.
void quietLog();

}  // namespace bench
