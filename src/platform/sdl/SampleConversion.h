#pragma once
// Converting decoded sound samples to the audio device's format.

#include <cstdint>

namespace pf {

// How samples are stored: SDL's sample format (AUDIO_S16SYS, ...), channels, frames per second.
struct SampleFormat {
    std::uint16_t format = 0;
    int channels = 0;
    int rate = 0;
};

// `length` bytes of samples in `from`, converted to `to`, in a buffer of exactly `size` bytes that
// the caller frees with SDL_free: the source's frames at the new rate (rounded down), every one
// kept. Null, with `size` 0, when there are no whole frames or SDL cannot convert them.
std::uint8_t* convertSamples(const SampleFormat& from, const std::uint8_t* samples, std::uint32_t length,
                             const SampleFormat& to, std::uint32_t& size);

}  // namespace pf
