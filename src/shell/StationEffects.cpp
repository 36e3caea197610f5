/*
 * Plays station sounds by name: a name that sfxFromName resolves plays through SoundManager, and
 * any other is logged and dropped. Placed sounds ignore their position, and rising rain does
 * nothing.
 */
#include "shell/StationEffects.h"

#include <string>

#include "audio/SoundManager.h"
#include "platform/Log.h"

namespace bh {

void StationEffects::playSound(std::string_view sfx) {
    if (const auto id = sfxFromName(sfx)) {
        SoundManager::play(*id);
    } else {
        PF_LOG("Unknown sound effect: " + std::string(sfx));
    }
}

void StationEffects::playSoundAt(std::string_view sfx, double, double) { playSound(sfx); }

void StationEffects::risingRain(std::string_view, double, double) {}

}  // namespace bh
