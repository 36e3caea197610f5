/*
 * Turns volume and pan doubles into mixer integers, clamping before scaling.
 */
#include "platform/sdl/SoundLevels.h"

#include <algorithm>
#include <cmath>

namespace pf {
namespace {

std::uint8_t gainByte(double gain) { return static_cast<std::uint8_t>(std::lround(gain * 255)); }

}  // namespace

int mixerVolume(double volume) {
    if (std::isnan(volume)) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 128));
}

PanGains panGains(double pan) {
    if (std::isnan(pan)) pan = 0;
    pan = std::clamp(pan, -1.0, 1.0);
    // e.g. a pan of 0.5 gives left lround(127.5) = 128 and right 255.
    if (pan >= 0) return {gainByte(1 - pan), 255};
    return {255, gainByte(1 + pan)};
}

}  // namespace pf
