/*
 * Implements each WorldEffects call by appending one Entry to the public entries vector, in call
 * order, instead of playing anything. Each call fills only the fields its kind uses and leaves the
 * rest at their defaults. The read-back helpers scan entries afresh on every call, so they see
 * everything recorded since the last clear().
 */
#include "core/RecordingWorldEffects.h"

#include "platform/NumberFormat.h"

namespace bh {

std::string RecordingWorldEffects::Entry::describe() const {
    switch (kind) {
        // Positions are left out of the text, so two plays of one sound at different places
        // describe alike; compare the entries themselves when position matters.
        case Kind::sound: return "sound " + std::string(sfxName(sfx));
        case Kind::soundAt: return "soundAt " + std::string(sfxName(sfx));
        case Kind::ambience: return "ambience " + pf::formatNumber(value);
        case Kind::particle: return "particle " + std::string(particleTypeName(particle));
        case Kind::risingRain: return "risingRain " + std::string(particleTypeName(particle));
        case Kind::boostPuff: return "boostPuff " + std::string(particleTypeName(particle));
        case Kind::explode: return "explode " + std::string(particleTypeName(particle));
        case Kind::shake: return "shake " + pf::formatNumber(value);
    }
    // Reached only for a value outside the listed enumerators, which gives an empty line.
    return {};
}

void RecordingWorldEffects::playSound(Sfx sfx) { entries.push_back({.kind = Kind::sound, .sfx = sfx}); }

void RecordingWorldEffects::playSoundAt(Sfx sfx, double gridX, double gridY) {
    entries.push_back({.kind = Kind::soundAt, .sfx = sfx, .x = gridX, .y = gridY});
}

void RecordingWorldEffects::setAmbienceLevel(double level) {
    entries.push_back({.kind = Kind::ambience, .value = level});
}

// Velocities and age are dropped; only the position and the lifespan, kept in value, are recorded.
void RecordingWorldEffects::addParticle(ParticleType type, double x, double y, double z, double, double, double, double,
                                        double lifespan) {
    entries.push_back({.kind = Kind::particle, .particle = type, .x = x, .y = y, .z = z, .value = lifespan});
}

void RecordingWorldEffects::risingRain(ParticleType type, double x, double y) {
    entries.push_back({.kind = Kind::risingRain, .particle = type, .x = x, .y = y});
}

void RecordingWorldEffects::boostPuff(ParticleType type, double x, double y) {
    entries.push_back({.kind = Kind::boostPuff, .particle = type, .x = x, .y = y});
}

void RecordingWorldEffects::explode(ParticleType type, double x, double y, double z) {
    entries.push_back({.kind = Kind::explode, .particle = type, .x = x, .y = y, .z = z});
}

void RecordingWorldEffects::shake(double duration) { entries.push_back({.kind = Kind::shake, .value = duration}); }

std::vector<std::string> RecordingWorldEffects::lines() const {
    std::vector<std::string> result;
    result.reserve(entries.size());
    for (const Entry& entry : entries) result.push_back(entry.describe());
    return result;
}

std::vector<Sfx> RecordingWorldEffects::sounds() const {
    std::vector<Sfx> result;
    for (const Entry& entry : entries) {
        // Positioned and unpositioned plays are merged, so a test counting a sound need not know
        // which call made it.
        if (entry.kind == Kind::sound || entry.kind == Kind::soundAt) result.push_back(entry.sfx);
    }
    return result;
}

int RecordingWorldEffects::count(Sfx sfx) const {
    int found = 0;
    // Builds the whole sounds() list first and then counts matches: a recording of sound, soundAt
    // and sound again, all with one sfx, gives 3.
    for (const Sfx played : sounds()) found += played == sfx ? 1 : 0;
    return found;
}

// The matching entries are copied out, so changing the result leaves entries untouched.
std::vector<RecordingWorldEffects::Entry> RecordingWorldEffects::ofKind(Kind kind) const {
    std::vector<Entry> result;
    for (const Entry& entry : entries) {
        if (entry.kind == kind) result.push_back(entry);
    }
    return result;
}

}  // namespace bh
