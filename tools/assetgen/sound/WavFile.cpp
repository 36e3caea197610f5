/*
 * Turns floating-point mono or stereo samples into interleaved 16-bit PCM, and writes or reads the
 * smallest RIFF WAVE layout around it. quantise scales each sample by 32767, adds triangular
 * dither from a NoiseSource seeded by the caller, rounds and clamps. encodeWav then writes a fixed
 * 44-byte header followed by the little-endian samples. decodeWav walks the chunk list, needs a
 * 16-bit PCM "fmt " chunk before "data", and returns at the first data chunk.
 */
#include "assetgen/sound/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "assetgen/sound/NoiseSource.h"

namespace bh::assetgen {
namespace {

std::int16_t toPcm(double sample, NoiseSource& dither) {
    // Subtracting two uniform draws gives triangular noise centred on zero. Each sample takes two
    // draws in order, so the output depends only on the seed and the samples.
    const double triangular = dither.uniform() - dither.uniform();  // one step either way at most
    const double scaled = std::round(sample * 32767 + triangular);
    // Clamping before the cast stops over-range input from wrapping: 1.2 scales to about 39320 and
    // is stored as 32767.
    return static_cast<std::int16_t>(std::clamp(scaled, -32768.0, 32767.0));
}

// Little-endian, low byte first, as RIFF uses. Only the low 16 bits of value are written.
void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

std::uint32_t get16(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at]) | static_cast<std::uint32_t>(in[at + 1]) << 8;
}
std::uint32_t get32(const std::vector<std::uint8_t>& in, std::size_t at) {
    return get16(in, at) | get16(in, at + 2) << 16;
}
bool tagAt(const std::vector<std::uint8_t>& in, std::size_t at, const char* tag) {
    // The bound is checked first, so a tag past the end of the data yields false rather than a
    // read beyond the buffer.
    return at + 4 <= in.size() && std::memcmp(in.data() + at, tag, 4) == 0;
}

}  // namespace

PcmSound quantise(const Mono& samples, int rate, std::uint64_t ditherSeed) {
    NoiseSource dither(ditherSeed);
    PcmSound out{rate, 1, {}};
    out.samples.reserve(samples.size());
    for (double s : samples) out.samples.push_back(toPcm(s, dither));
    return out;
}

PcmSound quantise(const Stereo& samples, int rate, std::uint64_t ditherSeed) {
    NoiseSource dither(ditherSeed);
    PcmSound out{rate, 2, {}};
    // Reads left[i] and right[i] for each i below samples.size(), so both channels must hold at
    // least that many values.
    out.samples.reserve(2 * samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        out.samples.push_back(toPcm(samples.left[i], dither));
        out.samples.push_back(toPcm(samples.right[i], dither));
    }
    return out;
}

std::vector<std::uint8_t> encodeWav(const PcmSound& sound) {
    // Two bytes per int16 value. For example, one second of stereo at 44100 Hz is 88200 values and
    // 176400 data bytes.
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    const auto channels = static_cast<std::uint32_t>(sound.channels);
    const auto rate = static_cast<std::uint32_t>(sound.rate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 of the fmt chunk and
    // 8 of the data header, which is 36, plus the data.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, rate);
    // Byte rate, then block align, both for 2-byte samples. The final 16 is bits per sample.
    put32(out, rate * channels * 2);
    put16(out, channels * 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::int16_t s : sound.samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

std::optional<PcmSound> decodeWav(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 12 || !tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE")) return std::nullopt;
    PcmSound sound;
    bool haveFormat = false;
    // Each chunk is a 4-byte tag, a 4-byte size and a body. Chunks other than fmt and data are
    // skipped by their size.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = get32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) return std::nullopt;
        if (tagAt(bytes, at, "fmt ")) {
            // Accepts only format 1 (PCM) with 16 bits per sample at body+14. Byte rate and block
            // align are not checked.
            if (size < 16 || get16(bytes, body) != 1 || get16(bytes, body + 14) != 16) return std::nullopt;
            sound.channels = static_cast<int>(get16(bytes, body + 2));
            sound.rate = static_cast<int>(get32(bytes, body + 4));
            // A channel count of zero leaves haveFormat false, so a later data chunk rejects the
            // file.
            haveFormat = sound.channels > 0;
        } else if (tagAt(bytes, at, "data")) {
            if (!haveFormat) return std::nullopt;
            // An odd trailing byte in the data chunk is dropped.
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                sound.samples.push_back(static_cast<std::int16_t>(get16(bytes, body + i)));
            }
            return sound;
        }
        // Bodies are padded to even length: a 7-byte body moves at forward by 8 + 7 + 1 = 16.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace bh::assetgen
