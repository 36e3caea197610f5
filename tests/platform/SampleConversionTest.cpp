// Converting an effect's samples to the device's format: the length, every frame kept to the end,
// and silence that matches each sample format.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/sdl/SampleConversion.h"

namespace {

constexpr pf::SampleFormat kDevice{AUDIO_S16SYS, 2, 44100};

// `frames` frames of a constant level (-1 to 1) in a sample format, every channel alike.
std::vector<std::uint8_t> constantSamples(const pf::SampleFormat& format, std::uint32_t frames, double level) {
    std::vector<std::uint8_t> bytes;
    const auto append = [&bytes](const auto& sample) {
        const auto* raw = reinterpret_cast<const std::uint8_t*>(&sample);
        bytes.insert(bytes.end(), raw, raw + sizeof(sample));
    };
    for (std::uint32_t i = 0; i < frames * static_cast<std::uint32_t>(format.channels); ++i) {
        switch (format.format) {
            case AUDIO_U8: append(static_cast<std::uint8_t>(std::lround(128 + 127 * level))); break;
            case AUDIO_S16SYS: append(static_cast<std::int16_t>(std::lround(32767 * level))); break;
            case AUDIO_F32SYS: append(static_cast<float>(level)); break;
            default: ADD_FAILURE() << "no samples made for format " << format.format;
        }
    }
    return bytes;
}

// The level (-1 to 1) of the left channel of a 16-bit stereo frame.
double levelOfFrame(const std::uint8_t* converted, std::uint32_t frame) {
    std::int16_t left = 0;
    std::memcpy(&left, converted + static_cast<std::size_t>(frame) * 4, sizeof(left));
    return left / 32767.0;
}

TEST(SampleConversionTest, EveryFrameIsKeptToTheEndAtTheNewRate) {
    const struct {
        pf::SampleFormat from;
        std::uint32_t frames;
        double level;
    } cases[] = {{{AUDIO_S16SYS, 1, 22050}, 11025, 0.5}, {{AUDIO_S16SYS, 2, 44100}, 44100, -0.25},
                 {{AUDIO_U8, 1, 11025}, 5000, 0.5},      {{AUDIO_U8, 1, 22050}, 3000, 0.0},
                 {{AUDIO_F32SYS, 1, 48000}, 30000, 0.3}, {{AUDIO_S16SYS, 1, 22050}, 100000, 0.4},
                 {{AUDIO_S16SYS, 1, 22050}, 1000, -0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.from.format << ", " << c.from.channels << " channels, "
                                        << c.from.rate << " Hz, " << c.frames << " frames");
        const std::vector<std::uint8_t> samples = constantSamples(c.from, c.frames, c.level);
        std::uint32_t size = 0;
        std::uint8_t* converted =
            pf::convertSamples(c.from, samples.data(), static_cast<std::uint32_t>(samples.size()), kDevice, size);
        ASSERT_NE(converted, nullptr) << SDL_GetError();
        const auto frames = static_cast<std::uint32_t>(std::uint64_t{c.frames} * 44100 / c.from.rate);
        EXPECT_EQ(size, frames * 4);
        // The resampler rounds off the first and last few frames; inside them the level holds.
        for (const std::uint32_t frame : {frames / 2, frames - 16}) {
            EXPECT_NEAR(levelOfFrame(converted, frame), c.level, 0.02) << "frame " << frame;
        }
        // Silence after the last frame is silence in the source's own format: no step at the end.
        if (c.level == 0.0) {
            EXPECT_NEAR(levelOfFrame(converted, frames - 1), 0.0, 0.02);
        }
        SDL_free(converted);
    }
}

TEST(SampleConversionTest, NothingWithoutAWholeFrameOrAFormat) {
    const std::vector<std::uint8_t> oneByte{0x10};
    const struct {
        pf::SampleFormat from;
        std::uint32_t length;
    } cases[] = {{{AUDIO_S16SYS, 1, 22050}, 0},  // no samples
                 {{AUDIO_S16SYS, 1, 22050}, 1},  // half a frame
                 {{AUDIO_S16SYS, 0, 22050}, 1},  // no channels
                 {{AUDIO_S16SYS, 1, 0}, 1}};     // no rate
    for (const auto& c : cases) {
        std::uint32_t size = 99;
        EXPECT_EQ(pf::convertSamples(c.from, oneByte.data(), c.length, kDevice, size), nullptr);
        EXPECT_EQ(size, 0u);
    }
}

}  // namespace
