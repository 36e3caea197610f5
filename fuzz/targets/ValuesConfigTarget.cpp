/*
 * Feeds the fuzz input to the config as the text of every file it asks for, then checks the
 * settings that result. Settings are reset to defaults before and after, so one input never leaks
 * into the next.
 */
#include <optional>
#include <string>

#include "core/Config.h"
#include "core/Settings.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/SettingsChecks.h"

namespace fuzz {

Verdict valuesConfig(Input input) {
    const std::string text(asText(input));
    bh::Settings::resetToDefaults();
    bh::Config config([&text](const std::string&) { return std::optional<std::string>(text); });
    config.reload();  // applied twice, as every game reset does
    const Verdict verdict = SettingsChecks::check();
    bh::Settings::resetToDefaults();
    return verdict;
}

}  // namespace fuzz
