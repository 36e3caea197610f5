#pragma once
// Applies assets/values.cfg to the run-time settings: once when created, and again at every
// reload (each game reset). Keys that do not name a run-time setting, and values a setting
// refuses or stores differently, are reported with a "WARNING: failed to set " line.

#include "core/SettingsLoader.h"

namespace bh {

class Config : public SettingsLoader {
public:
    explicit Config(TextSource source = fileTextSource());

    void setValue(const std::string& key, const std::string& value) override;
};

}  // namespace bh
