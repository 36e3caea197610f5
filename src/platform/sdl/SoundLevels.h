#pragma once
// How a sound's volume and pan become mixer levels.

#include <cstdint>

namespace pf {

// Volume 0..1 as the mixer's 0..128; out-of-range values are clamped, NaN is silence.
int mixerVolume(double volume);

// Pan -1 (left) .. 1 (right) as left and right gains 0..255: the far side fades, the near side stays
// full (p >= 0: L = 1 - p, R = 1; p < 0: L = 1, R = 1 + p). NaN counts as centre.
struct PanGains {
    std::uint8_t left = 255;
    std::uint8_t right = 255;
};
PanGains panGains(double pan);

}  // namespace pf
