#pragma once
// Assembles the platform parts for a real window. No SDL types here.

#include <string>

#include "platform/Platform.h"

namespace pf {

struct SdlPlatformOptions {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    std::string organisation;  // names the per-user data folder
    std::string application;
    std::string userDir;  // overrides the per-user data folder when not empty
};

// Opens the window, renderer, fonts and sound (a silent device when no sound device opens).
// Throws std::runtime_error with a message for the player when the game cannot start.
Platform::Parts createSdlPlatformParts(const std::string& title, const SdlPlatformOptions& options);

}  // namespace pf
