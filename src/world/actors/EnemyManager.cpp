/*
 * Directs the waves: it waits until enough rooms are built, counts down between waves, spawns
 * scouts for wave 0 and worms after that, and tracks when a wave is done. The state object holds
 * the wave, the countdown, the warning and the enabled flag; serialize writes it, and reset reads
 * a new one or makes a fresh one. The other fields are rebuilt by reset. update drives everything
 * once per frame, while tweens write ambienceVolume and colorWarningIntensity in place, which is
 * why the destructor stops them.
 */
#include "world/actors/EnemyManager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "core/EnemyEvent.h"
#include "core/Settings.h"
#include "core/WorldArena.h"
#include "core/WorldEffects.h"
#include "core/WorldRandom.h"
#include "platform/Log.h"
#include "platform/Tweener.h"
#include "save/Deserializer.h"
#include "save/Serializer.h"
#include "world/actors/Enemy.h"
#include "world/actors/EnemyScout.h"
#include "world/actors/EnemyWorm.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {

namespace {

constexpr int kZenMode = 2;
constexpr int kPlusMode = 1;
constexpr double kWarningFlashLeg = 0.5;  // seconds per leg: up, down, up, down
constexpr int kWarningFlashRepeats = 3;
constexpr double kAmbienceRise = 1.0;  // seconds
constexpr double kAmbienceFade = 2.0;
constexpr double kAmbienceAtOnce = 0.01;

}  // namespace

EnemyManager::EnemyManager(BuildManager& build, pf::Tweener& tweens)
    : state(std::make_unique<EnemyManagerState>()), build_(build), tweens_(tweens) {}

// The tweens write into this object's fields.
EnemyManager::~EnemyManager() { tweens_.stop(this); }

Station& EnemyManager::station() const { return *build_.station; }

WorldEffects& EnemyManager::effects() const { return station().effects(); }

double EnemyManager::calculateCooldown(int wave) {
    if (wave == -1) return kFirstCooldown;
    // With a delay of 60 s and 5 s taken off per wave, wave 4 waits 40 s; later waves stop at
    // kMinCooldown.
    return std::max(kMinCooldown, Settings::ENEMY_SPAWN_DELAY - kCooldownPerWave * wave);
}

int EnemyManager::getWaveEnemyCount(int wave) {
    if (wave == 0) return kScoutWaveSize;
    if (Settings::GAME_MODE == kPlusMode) return wave + 1;
    // Normal mode: wave 1 has 1 worm, waves 2 and 3 have 2, wave 4 has 3; plus mode gives wave 3
    // four.
    return static_cast<int>(std::floor(wave / 2.0)) + 1;
}

double EnemyManager::get_progress() const { return 1 - state->cooldown / calculateCooldown(state->wave); }

Json EnemyManager::serialize() const {
    Serializer writer;
    return writer.record(*state);
}

void EnemyManager::reset(const Json* data) {
    auto fresh = std::make_unique<EnemyManagerState>();
    if (data != nullptr) {
        Deserializer reader(Json::array());
        // Read into a separate state, which replaces the current one only after reading returns.
        reader.readRecord(*data, *fresh);
    }
    state = std::move(fresh);
    _spawnSoundCooldown = 0;
    lastEnemyCount = 0;
    _spawnSoundCount = 0;
    roomCountCooldown = kRoomCountEvery;
    waveIsCompleted = true;
    numCountableEnemies = 0;
    colorWarningIntensity = 0;
    ambienceVolume = 0;
    // A loaded station may already hold enemies; counting them sets numCountableEnemies before the
    // ambience level is chosen.
    if (!station().enemies.empty()) checkWaveCompletion();
    tweenAmbience(numCountableEnemies > 0 ? 1 : 0, kAmbienceAtOnce, std::nullopt);
}

void EnemyManager::update(double dt, bool inMenu) {
    // Handed over every frame, as 0 in the menu, so leaving the menu brings the level back.
    effects().setAmbienceLevel(inMenu ? 0 : ambienceVolume);
    if (inMenu) return;
    // Runs before the enabled check, so the frame that enables the waves already plays sounds and
    // counts down.
    checkEnabling(dt);
    const int enemyCount = static_cast<int>(station().enemies.size());
    if (enemyCount != lastEnemyCount) {
        checkWaveCompletion();
        lastEnemyCount = enemyCount;
    }
    if (!state->enabled) return;
    playArrivalSound(dt);
    // The countdown stands still while a countable enemy lives.
    if (numCountableEnemies > 0) return;
    countDown(dt);
}

void EnemyManager::checkEnabling(double dt) {
    // Rooms are counted only after roomCountCooldown drops below 0, then again every
    // kRoomCountEvery seconds.
    if (Settings::GAME_MODE == kZenMode || state->enabled || roomCountCooldown >= 0) {
        roomCountCooldown -= dt;
        return;
    }
    const std::vector<Room*>& rooms = station().rooms;
    const auto complete =
        std::count_if(rooms.begin(), rooms.end(), [](const Room* room) { return room->constructed(); });
    // Base rooms don't count: with 3 base rooms and a threshold of 2, the fifth complete room
    // enables the waves.
    if (complete - station().baseRoomCount >= Settings::SPAWN_AT_ROOM_COUNT) state->enabled = true;
    roomCountCooldown = kRoomCountEvery;
}

// At most one arrival sound starts per frame, the next 0.35 s later.
void EnemyManager::playArrivalSound(double dt) {
    _spawnSoundCooldown -= dt;
    // Queued sounds play one per SPAWN_SOUND_DELAY: a wave of 3 plays its 3 arrival sounds one
    // after another.
    if (_spawnSoundCooldown >= 0 || _spawnSoundCount <= 0) return;
    effects().playSound(Sfx::flyer_spawn);
    _spawnSoundCooldown = Settings::SPAWN_SOUND_DELAY;
    --_spawnSoundCount;
}

void EnemyManager::countDown(double dt) {
    state->cooldown -= dt;
    // warned limits the sound and the flash to once per countdown; spawn clears it.
    if (!state->warned && state->cooldown < Settings::SPAWN_WARNING_TIME) {
        state->warned = true;
        effects().playSound(Sfx::flyer_warning);
        startWarningFlash();
    }
    if (state->cooldown < 0) spawn();
}

void EnemyManager::spawn(bool force) {
    EnemyManagerState& s = *state;
    ++s.wave;
    // Whatever the old countdown had fallen below 0 is dropped.
    s.cooldown = calculateCooldown(s.wave);
    s.warned = false;
    waveIsCompleted = false;
    const int count = getWaveEnemyCount(s.wave);
    // While the waves are disabled and the spawn is not forced, addEnemy adds nothing, yet the
    // wave number still advances.
    for (int k = 0; k < count; ++k) addEnemy(force);
    if (s.wave > 0) tweenAmbience(1, kAmbienceRise, pf::Ease::QuadIn);
    // Run at once, so a wave of only scouts, or one with no enemy added, completes here, and
    // WAVE_COMPLETE goes out before WAVE_START.
    checkWaveCompletion();
    EnemyEvent started(EnemyEvent::WAVE_START);
    dispatchEvent(started);
}

void EnemyManager::addEnemy(bool force) {
    if (!state->enabled && !force) return;
    pf::Random& random = WorldRandom::simulation();
    // Drawn before the scout check, so every enemy takes two draws here and a scout two more,
    // which keeps the random stream in a fixed order.
    double x = random.next() - 0.5;
    double y = random.next() - 0.5;
    const bool scouts = get_wave() == 0;
    if (scouts) {
        x = random.next() * kScoutDirectionSpread - 1;
        y = random.next() * kScoutDirectionSpread - 1;
    }
    // On a ring around the grid origin, half the station's diagonal away.
    Station& world = station();
    const double length = std::sqrt(x * x + y * y);
    if (length > 0) {
        // With maxDistance 40 and an offset of (0.3, 0.4) of length 0.5, the scale is 40 and the
        // enemy starts at (12, 16).
        const double scale = world.maxDistance / 2 / length;
        x *= scale;
        y *= scale;
    }
    Enemy* enemy = scouts ? static_cast<Enemy*>(WorldArena::make<EnemyScout>(x, y))
                          : static_cast<Enemy*>(WorldArena::make<EnemyWorm>(x, y));
    world.addEnemy(enemy);
    ++_spawnSoundCount;
    // The addition itself is no change of the count for the next update.
    lastEnemyCount = static_cast<int>(world.enemies.size());
}

void EnemyManager::checkWaveCompletion() {
    const bool hadCountable = numCountableEnemies > 0;
    const std::vector<Enemy*>& enemies = station().enemies;
    // Only scouts leave the countdown running.
    numCountableEnemies = static_cast<int>(std::count_if(
        enemies.begin(), enemies.end(), [](const Enemy* enemy) { return enemy->type != EnemyType::scout; }));
    // hadCountable says whether a counted wave just ended, which decides the sound and the fade
    // below.
    if (numCountableEnemies == 0) handleWaveCompleted(hadCountable);
}

void EnemyManager::handleWaveCompleted(bool hadCountable) {
    waveIsCompleted = true;
    PF_LOG("completed wave: " + std::to_string(get_completedWave()));
    EnemyEvent completed(EnemyEvent::WAVE_COMPLETE);
    dispatchEvent(completed);
    if (hadCountable || (get_completedWave() == 0 && station().enemies.empty())) {
        effects().playSound(Sfx::flyer_wave_complete);
        tweenAmbience(0, kAmbienceFade, pf::Ease::QuadOut);
    }
}

void EnemyManager::tweenAmbience(double level, double seconds, std::optional<pf::Ease> easing) {
    pf::Tween& tween = tweens_.to(pf::TweenTarget(this), seconds,
                                  {{pf::TweenProperty::field("ambienceVolume", ambienceVolume), level}});
    if (easing) tween.ease(*easing);
}

void EnemyManager::startWarningFlash() {
    tweens_
        .to(pf::TweenTarget(this), kWarningFlashLeg,
            {{pf::TweenProperty::field("colorWarningIntensity", colorWarningIntensity), 1}})
        .ease(pf::Ease::QuadIn)
        .reflect()
        .repeat(kWarningFlashRepeats);
}

}  // namespace bh
