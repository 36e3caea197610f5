#pragma once
// World effects written down in order instead of played: what tests, the scenario harness and the
// headless checks read back.

#include <string>
#include <vector>

#include "core/WorldEffects.h"

namespace bh {

class RecordingWorldEffects : public WorldEffects {
public:
    enum class Kind { sound, soundAt, ambience, particle, risingRain, boostPuff, explode, shake };

    struct Entry {
        Kind kind = Kind::sound;
        Sfx sfx = Sfx::room_move;                         // sound and soundAt
        ParticleType particle = ParticleType::explosion;  // the particle kinds
        double x = 0;                                     // grid position, where there is one
        double y = 0;
        double z = 0;
        double value = 0;  // ambience level, shake duration or a particle's lifespan
        // "sound room_place", "soundAt room_build_complete", "particle minionExplosion", "shake 5", ...
        std::string describe() const;
    };

    void playSound(Sfx sfx) override;
    void playSoundAt(Sfx sfx, double gridX, double gridY) override;
    void setAmbienceLevel(double level) override;
    void addParticle(ParticleType type, double x, double y, double z, double velocityX, double velocityY,
                     double velocityZ, double age, double lifespan) override;
    void risingRain(ParticleType type, double x, double y) override;
    void boostPuff(ParticleType type, double x, double y) override;
    void explode(ParticleType type, double x, double y, double z) override;
    void shake(double duration) override;

    std::vector<Entry> entries;
    // Every entry's describe(), in order.
    std::vector<std::string> lines() const;
    // The sound ids played, positioned or not, in order.
    std::vector<Sfx> sounds() const;
    // How often the sound played, positioned or not.
    int count(Sfx sfx) const;
    // The entries of one kind, in order.
    std::vector<Entry> ofKind(Kind kind) const;
    void clear() { entries.clear(); }
};

}  // namespace bh
