#pragma once
// The wave director. It decides when attacks begin (six rooms completed beyond those the station
// was made with, checked every 5 s, never in zen mode), counts down to each wave, warns 20 s before
// it (sound and a red flash), spawns its enemies on a ring around the station, notices when the
// wave is beaten, and drives the level of the enemy ambience. It announces wave starts and
// completions as EnemyEvents on itself.
//
// Schedule: 150 s to the first wave (two harmless scouts); every later wave brings worms; after
// wave n the countdown is max(21, ENEMY_SPAWN_DELAY - 10 n) s. The countdown stands still while
// any enemy but a scout lives, so the scouts' wave counts as beaten as soon as it spawns.
//
// The game root owns one for the life of the process and resets it for every new or loaded game;
// the station is always read through the build manager. Its two animated values (the flash and the
// ambience level) are tweens on real time.

#include <memory>
#include <optional>

#include "platform/Easing.h"
#include "platform/EventDispatcher.h"
#include "world/actors/EnemyManagerState.h"

namespace pf {
class Tweener;
}

namespace bh {

class BuildManager;
class Station;
class WorldEffects;

class EnemyManager : public pf::EventDispatcher {
public:
    static constexpr double kFirstCooldown = 150;  // seconds before the first wave
    static constexpr double kCooldownPerWave = 10;
    static constexpr double kMinCooldown = 21;
    static constexpr double kRoomCountEvery = 5;  // seconds between two checks of the enabling rule
    static constexpr int kScoutWaveSize = 2;
    static constexpr double kScoutDirectionSpread = 0.02;  // the scouts come from within a hair of (-1, -1)

    // Stores the build manager (and the tweens that animate the flash and the ambience); the state
    // is that of a new game until the first reset.
    EnemyManager(BuildManager& build, pf::Tweener& tweens);
    ~EnemyManager() override;
    EnemyManager(const EnemyManager&) = delete;
    EnemyManager& operator=(const EnemyManager&) = delete;

    std::unique_ptr<EnemyManagerState> state;  // a new one at every reset
    double _spawnSoundCooldown = 0;            // until the next arrival sound may play; falls below 0 meanwhile
    int _spawnSoundCount = 0;                  // arrival sounds still to play
    bool waveIsCompleted = true;               // no countable enemy left since the last wave spawned
    double colorWarningIntensity = 0;          // 0..1: the red warning flash, read by the render manager
    double roomCountCooldown = kRoomCountEvery;
    double ambienceVolume = 0;    // 0..1: the enemy ambience level
    int lastEnemyCount = 0;       // the station's enemy count at the last comparison
    int numCountableEnemies = 0;  // enemies other than scouts at the last completion check

    // The countdown that follows `wave`: 150 for -1, else ENEMY_SPAWN_DELAY - 10 wave, at least 21.
    static double calculateCooldown(int wave);
    // The enemies of a wave: 2 scouts for wave 0; worms: wave + 1 in plus mode, else wave / 2 + 1
    // (rounded down).
    static int getWaveEnemyCount(int wave);

    int get_wave() const { return state->wave; }
    double get_cooldown() const { return state->cooldown; }
    bool get_enabled() const { return state->enabled; }
    // The wave while it counts as beaten, else the one before.
    int get_completedWave() const { return waveIsCompleted ? state->wave : state->wave - 1; }
    // The elapsed share of the countdown: 0 when it starts, 1 when the next wave is due.
    double get_progress() const;

    // The state's record {"wave", "cooldown", "enabled", "warned"}, as the save store keeps it.
    Json serialize() const;
    // A new game (none) or a loaded one (its saved record). Throws LoadError for a malformed record,
    // leaving the manager as it was.
    void reset(const Json* data);
    // One frame, dt in seconds of game time (0 while the game is frozen). In a menu only the
    // ambience falls silent.
    void update(double dt, bool inMenu);

    // The steps of the schedule.
    void spawn(bool force = false);
    void addEnemy(bool force = false);
    void checkWaveCompletion();
    void handleWaveCompleted(bool hadCountable);

private:
    Station& station() const;
    WorldEffects& effects() const;
    void checkEnabling(double dt);
    void playArrivalSound(double dt);
    void countDown(double dt);
    // The ambience level moves to `level` over `seconds` (taking over a running move); no easing:
    // the tween engine's default.
    void tweenAmbience(double level, double seconds, std::optional<pf::Ease> easing);
    void startWarningFlash();

    BuildManager& build_;
    pf::Tweener& tweens_;
};

}  // namespace bh
