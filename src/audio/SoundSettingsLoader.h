#pragma once
// The sound settings of assets/sounds.cfg: per effect id its volume factor, "multisound_" + id (its
// number of recorded variants) and "max_channels_" + id (1: a new play cuts the previous one), and
// per music track its volume factor. Every value is a number; a missing key reads as 1.0.

#include <map>
#include <string>

#include "core/SettingsLoader.h"

namespace bh {

class SoundSettingsLoader : public SettingsLoader {
public:
    static constexpr const char* URL = "assets/sounds.cfg";

    explicit SoundSettingsLoader(TextSource source = fileTextSource());

    // A value that is not a finite number is dropped with a "WARNING: " line, so it reads as
    // missing (1.0) instead of a not-a-number that no count or volume can use.
    void setValue(const std::string& key, const std::string& value) override;
    // Forgets every value, then reads the file again.
    void reload() override;
    // The stored value, or 1.0 when the key is absent.
    double getValue(const std::string& name) const;

    std::map<std::string, double> volumes;
};

}  // namespace bh
