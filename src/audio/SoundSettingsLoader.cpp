/*
 * Holds the numbers of assets/sounds.cfg in `volumes`. setValue stores each finite value or drops
 * it, and getValue answers an absent key with 1.0.
 */
#include "audio/SoundSettingsLoader.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/NumberFormat.h"

namespace bh {

SoundSettingsLoader::SoundSettingsLoader(TextSource source) : SettingsLoader(URL, std::move(source)) { reload(); }

void SoundSettingsLoader::setValue(const std::string& key, const std::string& value) {
    const double number = pf::parseFloat(value);
    if (!std::isfinite(number)) {
        PF_LOG("WARNING: " + std::string(URL) + ": " + key + " is not a number: \"" + value + "\", using 1");
        // Erasing also removes an earlier good value for the same key, so a bad later line makes
        // the key read as 1.0.
        volumes.erase(key);
        return;
    }
    volumes[key] = number;
}

void SoundSettingsLoader::reload() {
    // Clearing first means keys removed from the file read as 1.0 after a reload.
    volumes = {};
    SettingsLoader::reload();
}

double SoundSettingsLoader::getValue(const std::string& name) const {
    const auto found = volumes.find(name);
    return found == volumes.end() ? 1.0 : found->second;
}

}  // namespace bh
