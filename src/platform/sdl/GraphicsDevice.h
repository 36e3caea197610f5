#pragma once
// Whether the machine has a graphics device that an OpenGL driver could draw with.

#include <filesystem>

namespace pf {

// Looks in `devices` for the files that graphics drivers open on Linux: `dri/card*`, `dri/renderD*`
// and `nvidia*` (the last for the vendor's own driver). Other systems are taken to have one.
bool hasGraphicsDevice(const std::filesystem::path& devices = "/dev");

}  // namespace pf
