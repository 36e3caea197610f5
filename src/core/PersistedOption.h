#pragma once
// The player's options that the save store keeps, written down once: each one's key in the store,
// the run-time setting that holds it (read and written by name) and its form in the store. A save
// writes them in the order of kPersistedOptions, the load reads them back from it, and the options
// panel's rows name their settings from here.

#include <array>
#include <string_view>

namespace bh {

struct PersistedOption {
    enum class Form {
        truth,   // "true" or "false"; any other text, or no key at all, reads as false
        number,  // a number's text
    };

    std::string_view storeKey;
    std::string_view setting;
    Form form;
};

inline constexpr PersistedOption kTutorialOption{"tutorial_enabled", "TUTORIAL_ENABLED", PersistedOption::Form::truth};
inline constexpr PersistedOption kMusicOption{"music_enabled", "MUSIC_ENABLED", PersistedOption::Form::truth};
inline constexpr PersistedOption kColorblindOption{"colorblind_enabled", "COLORBLIND_ENABLED",
                                                   PersistedOption::Form::truth};
inline constexpr PersistedOption kAchievementsOption{"achievements_enabled", "ACHIEVEMENTS_ENABLED",
                                                     PersistedOption::Form::truth};
inline constexpr PersistedOption kFullscreenOption{"fullscreen_enabled", "FULLSCREEN_ENABLED",
                                                   PersistedOption::Form::truth};
// 0 is automatic scaling.
inline constexpr PersistedOption kScreenScalingOption{"force_screen_scaling", "FORCE_SCREEN_SCALING",
                                                      PersistedOption::Form::number};

// In the order a save writes them.
inline constexpr std::array<PersistedOption, 6> kPersistedOptions = {
    kTutorialOption, kMusicOption, kColorblindOption, kAchievementsOption, kFullscreenOption, kScreenScalingOption,
};

}  // namespace bh
