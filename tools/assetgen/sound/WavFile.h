#pragma once
// RIFF WAVE files of 16-bit PCM, mono or stereo, with no chunks beyond "fmt " and "data".
// Writing dithers with seeded triangular noise, so quiet tails fade smoothly and every run writes
// the same bytes.

#include <cstdint>
#include <optional>
#include <vector>

#include "assetgen/sound/Dsp.h"

namespace bh::assetgen {

struct PcmSound {
    int rate = kSampleRate;
    int channels = 1;
    std::vector<std::int16_t> samples;  // interleaved
    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

PcmSound quantise(const Mono& samples, int rate, std::uint64_t ditherSeed);
PcmSound quantise(const Stereo& samples, int rate, std::uint64_t ditherSeed);

std::vector<std::uint8_t> encodeWav(const PcmSound& sound);
// Nothing when the bytes are not a 16-bit PCM WAVE file.
std::optional<PcmSound> decodeWav(const std::vector<std::uint8_t>& bytes);

}  // namespace bh::assetgen
