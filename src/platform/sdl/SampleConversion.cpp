#include "platform/sdl/SampleConversion.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace pf {
namespace {

constexpr std::uint32_t kPieceFrames = 16384;  // source frames put into the stream at a time
constexpr std::uint32_t kPadFrames = 4096;     // silent frames that push the last real ones out

// `frames` frames of silence in a sample format: zero, but for unsigned samples, whose middle is.
std::vector<Uint8> silentFrames(SDL_AudioFormat format, int channels, std::uint32_t frames) {
    const std::size_t bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    std::vector<Uint8> silence(bytesPerSample * static_cast<std::size_t>(channels) * frames, 0);
    if (SDL_AUDIO_ISSIGNED(format) || SDL_AUDIO_ISFLOAT(format)) return silence;
    // The top bit of each sample: its last byte when little-endian, its first when big-endian.
    const std::size_t top = SDL_AUDIO_ISBIGENDIAN(format) ? 0 : bytesPerSample - 1;
    for (std::size_t at = top; at < silence.size(); at += bytesPerSample) silence[at] = 0x80;
    return silence;
}

// A growing SDL_malloc'd buffer of converted samples.
struct ConvertedSamples {
    Uint8* buffer = nullptr;
    std::size_t size = 0;      // bytes written
    std::size_t capacity = 0;  // bytes allocated

    bool reserve(std::size_t bytes) {
        auto* grown = static_cast<Uint8*>(SDL_realloc(buffer, std::max<std::size_t>(bytes, 1)));
        if (grown == nullptr) return false;
        buffer = grown;
        capacity = std::max<std::size_t>(bytes, 1);
        return true;
    }

    // Appends everything the stream has converted so far.
    bool takeFrom(SDL_AudioStream* stream) {
        for (int ready = SDL_AudioStreamAvailable(stream); ready > 0; ready = SDL_AudioStreamAvailable(stream)) {
            const auto wanted = static_cast<std::size_t>(ready);
            if (size + wanted > capacity && !reserve(std::max(size + wanted, capacity + capacity / 4))) return false;
            const int got = SDL_AudioStreamGet(stream, buffer + size, ready);
            if (got <= 0) return got == 0;
            size += static_cast<std::size_t>(got);
        }
        return true;
    }

    // The buffer cut to the bytes written, for its new owner to free.
    Uint8* release() {
        auto* exact = static_cast<Uint8*>(SDL_realloc(buffer, size));
        Uint8* owned = exact != nullptr ? exact : buffer;
        buffer = nullptr;
        return owned;
    }
};

}  // namespace

// The samples go through an audio stream a piece at a time: the stream keeps the resampler's state
// from one piece to the next, so neither a change of rate nor a long effect needs a working buffer
// of the whole (the ending's forty seconds resampled at once took 28 MB). The stream holds back the last
// few hundred frames even when flushed, so silence follows the samples and the result is cut to
// the samples' own length: the source's frames at the new rate, rounded down.
std::uint8_t* convertSamples(const SampleFormat& from, const std::uint8_t* samples, std::uint32_t length,
                             const SampleFormat& to, std::uint32_t& size) {
    size = 0;
    if (from.channels <= 0 || to.channels <= 0 || from.rate <= 0 || to.rate <= 0) return nullptr;
    const Uint32 sourceFrame = SDL_AUDIO_BITSIZE(from.format) / 8 * from.channels;
    const Uint32 frames = sourceFrame > 0 ? length / sourceFrame : 0;
    if (frames == 0) return nullptr;
    SDL_AudioStream* stream = SDL_NewAudioStream(from.format, static_cast<Uint8>(from.channels), from.rate, to.format,
                                                 static_cast<Uint8>(to.channels), to.rate);
    if (stream == nullptr) return nullptr;
    const std::size_t targetFrame = SDL_AUDIO_BITSIZE(to.format) / 8 * static_cast<std::size_t>(to.channels);
    const std::size_t expected =
        static_cast<std::size_t>(static_cast<std::uint64_t>(frames) * static_cast<std::uint64_t>(to.rate) /
                                 static_cast<std::uint64_t>(from.rate)) *
        targetFrame;
    ConvertedSamples out;
    bool converted = expected > 0 && expected <= UINT32_MAX && out.reserve(expected + kPadFrames * targetFrame);
    for (Uint32 done = 0; converted && done < frames; done += kPieceFrames) {
        const Uint32 count = std::min(kPieceFrames, frames - done);
        converted = SDL_AudioStreamPut(stream, samples + static_cast<std::size_t>(done) * sourceFrame,
                                       static_cast<int>(count * sourceFrame)) == 0 &&
                    out.takeFrom(stream);
    }
    const std::vector<Uint8> silence = silentFrames(from.format, from.channels, kPadFrames);
    converted = converted && SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0 &&
                SDL_AudioStreamFlush(stream) == 0 && out.takeFrom(stream);
    SDL_FreeAudioStream(stream);
    if (!converted || out.size < expected) {
        SDL_free(out.buffer);
        return nullptr;
    }
    out.size = expected;
    size = static_cast<Uint32>(expected);
    return out.release();
}

}  // namespace pf
