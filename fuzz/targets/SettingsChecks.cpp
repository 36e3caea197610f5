/*
 * Checks the run-time settings after outside input has set them. It requires every double setting
 * to be finite, the forced screen scale to be zero or within its bounds, and the autosave period
 * to be above zero. It then checks the stage size that screenScale gives for four window sizes,
 * from 1 by 1 up to 7680 by 4320.
 */
#include "fuzz/targets/SettingsChecks.h"

#include <cmath>
#include <string>

#include "core/Settings.h"
#include "platform/NumberFormat.h"
#include "shell/Main.h"

namespace fuzz {
namespace {

Verdict checkStage() {
    const struct {
        int width;
        int height;
        double dpi;
    } windows[] = {{1, 1, 96}, {1280, 720, 96}, {2560, 1440, 200}, {7680, 4320, 300}};
    // The current forced scale is passed in, so the stage test covers whatever value the input
    // left.
    const double forced = bh::Settings::FORCE_SCREEN_SCALING;
    for (const auto& window : windows) {
        const bh::Main::Scale scale = bh::Main::screenScale(window.width, window.height, window.dpi, forced);
        // Each stage side may be at most the window side divided by the smallest forced scale,
        // plus one.
        const double widest = window.width / bh::Settings::kMinForcedScaling + 1;
        if (!std::isfinite(scale.scaling) || scale.scaling <= 0 || scale.stageW < 0 || scale.stageH < 0 ||
            scale.stageW > widest || scale.stageH > window.height / bh::Settings::kMinForcedScaling + 1) {
            return "the stage of a " + std::to_string(window.width) + "x" + std::to_string(window.height) +
                   " window is " + std::to_string(scale.stageW) + "x" + std::to_string(scale.stageH);
        }
    }
    return "";
}

}  // namespace

Verdict SettingsChecks::check() {
    for (std::string_view name : bh::Settings::runtimeNames()) {
        const auto value = bh::Settings::get(name);
        // A setting that is absent or does not hold a double is skipped.
        const double* real = value ? std::get_if<double>(&*value) : nullptr;
        if (real != nullptr && !std::isfinite(*real)) return std::string(name) + " is not finite";
    }
    const double forced = bh::Settings::FORCE_SCREEN_SCALING;
    // Zero means automatic and is exempt from the range.
    if (forced != 0 && (forced < bh::Settings::kMinForcedScaling || forced > bh::Settings::kMaxForcedScaling)) {
        return "FORCE_SCREEN_SCALING is " + pf::formatNumber(forced);
    }
    if (bh::Settings::AUTOSAVE_FREQUENCY <= 0) return "AUTOSAVE_FREQUENCY is not above 0";
    return checkStage();
}

}  // namespace fuzz
