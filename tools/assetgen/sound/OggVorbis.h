#pragma once
// Ogg Vorbis through the Vorbis libraries: encoding with a fixed stream serial (so the same sound
// encodes to the same bytes with the same library) and decoding to 16-bit PCM with the comments.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assetgen/sound/WavFile.h"

namespace bh::assetgen {

// quality: -0.1 .. 1 (0.3 is about 112 kbit/s for 44.1 kHz stereo); comments: "KEY=value" lines.
std::vector<std::uint8_t> encodeOggVorbis(const PcmSound& sound, double quality, int serial,
                                          const std::vector<std::string>& comments);

struct DecodedOgg {
    PcmSound sound;
    std::vector<std::string> comments;
};
// Nothing when the bytes are not an Ogg Vorbis stream.
std::optional<DecodedOgg> decodeOggVorbis(const std::vector<std::uint8_t>& bytes);

}  // namespace bh::assetgen
