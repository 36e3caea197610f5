/*
 * Makes a uniquely named temporary folder with mkdtemp in the constructor, throwing with the errno
 * text if that fails. The destructor deletes the folder and everything in it.
 */
#include "scene/ScratchFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace bh::scene {

ScratchFolder::ScratchFolder() {
    const std::string pattern = (std::filesystem::temp_directory_path() / "brenhavlin-scene-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, NUL-terminated buffer
    // rather than the string's const data.
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder for the scene's player files (" + pattern +
                                 "): " + std::strerror(errno));
    }
    path_ = name.data();
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The error code swallows failures, so the destructor does not throw.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace bh::scene
