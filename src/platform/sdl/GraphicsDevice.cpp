/*
 * Decides from directory listings alone whether a graphics device node exists, by matching entry
 * names against prefixes; builds for other systems always answer yes.
 */
#include "platform/sdl/GraphicsDevice.h"

#include <initializer_list>
#include <string>
#include <system_error>

namespace pf {
namespace {

bool anyEntryStartsWith(const std::filesystem::path& folder, std::initializer_list<const char*> prefixes) {
    std::error_code error;
    // With an error code, a folder that cannot be opened gives an empty listing instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        for (const char* prefix : prefixes) {
            if (name.starts_with(prefix)) return true;
        }
    }
    return false;  // a folder that is missing or unreadable has no devices either
}

}  // namespace

bool hasGraphicsDevice([[maybe_unused]] const std::filesystem::path& devices) {
#ifdef __linux__
    // The top folder is listed only when dri has no card or renderD entry.
    return anyEntryStartsWith(devices / "dri", {"card", "renderD"}) || anyEntryStartsWith(devices, {"nvidia"});
#else
    return true;
#endif
}

}  // namespace pf
