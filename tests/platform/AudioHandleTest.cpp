// Sound handles: a handle names one play of a sound, never whatever later reuses its channel.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/RecordingAudio.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SoundLevels.h"

namespace {

// A mono 16-bit WAV file of silence.
std::vector<std::uint8_t> silentWav(int samples, std::uint32_t rate = 22050) {
    std::vector<std::uint8_t> bytes;
    const auto text = [&](const char* t) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(t[i]));
    };
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const auto u16 = [&](std::uint16_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples) * 2;
    text("RIFF");
    u32(36 + dataSize);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);         // PCM
    u16(1);         // mono
    u32(rate);      // samples per second
    u32(rate * 2);  // bytes per second
    u16(2);         // block size
    u16(16);        // bits per sample
    text("data");
    u32(dataSize);
    bytes.resize(bytes.size() + dataSize, 0);
    return bytes;
}

// The same handle rules hold for the recording device and the real one.
void expectStaleHandlesAreHarmless(pf::AudioDevice& audio, pf::SoundId sound) {
    audio.setChannelCount(1);
    const pf::SoundHandle first = audio.play(sound, -1, 1, 0);
    ASSERT_TRUE(first.valid());
    audio.stop(first);
    EXPECT_FALSE(audio.isPlaying(first));

    const pf::SoundHandle second = audio.play(sound, -1, 0.5, 0);
    ASSERT_TRUE(second.valid());
    EXPECT_EQ(second.channel, first.channel);  // the only channel, reused
    EXPECT_NE(second.generation, first.generation);

    audio.stop(first);
    audio.setVolumePan(first, 0, -1);
    EXPECT_TRUE(audio.isPlaying(second));
    EXPECT_FALSE(audio.isPlaying(first));

    // Every channel busy: the play fails cleanly.
    EXPECT_FALSE(audio.play(sound, 0, 1, 0).valid());
    EXPECT_TRUE(audio.isPlaying(second));

    audio.stop(second);
    EXPECT_FALSE(audio.isPlaying(second));
    EXPECT_TRUE(audio.play(sound, 0, 1, 0).valid());
}

TEST(RecordingAudioTest, StaleHandlesNeverTouchTheNewerSound) {
    pf::RecordingAudio audio;
    const pf::SoundId sound = audio.load({1, 2, 3}, "beep");
    expectStaleHandlesAreHarmless(audio, sound);
    // The stale stop and volume change left no trace either.
    int stops = 0;
    for (const auto& call : audio.calls()) {
        if (call.kind == pf::RecordingAudio::Call::Kind::Stop) ++stops;
        EXPECT_NE(call.kind, pf::RecordingAudio::Call::Kind::SetVolumePan);
    }
    EXPECT_EQ(stops, 2);
}

TEST(RecordingAudioTest, ChannelLimitAndNaturalEndsFreeChannels) {
    pf::RecordingAudio audio(2);
    const pf::SoundId sound = audio.load({1}, "hit");
    const pf::SoundHandle a = audio.play(sound, 0, 1, -0.5);
    const pf::SoundHandle b = audio.play(sound, 0, 1, 0.5);
    ASSERT_TRUE(a.valid() && b.valid());
    EXPECT_FALSE(audio.play(sound, 0, 1, 0).valid());

    audio.finish(a.channel);
    EXPECT_FALSE(audio.isPlaying(a));
    const pf::SoundHandle c = audio.play(sound, 999999, 0.25, 1);
    ASSERT_TRUE(c.valid());
    EXPECT_EQ(c.channel, a.channel);
    const auto& channel = audio.channels()[static_cast<std::size_t>(c.channel)];
    EXPECT_EQ(channel.loops, 999999);
    EXPECT_DOUBLE_EQ(channel.volume, 0.25);
    EXPECT_DOUBLE_EQ(channel.pan, 1);

    // Fewer channels stop the sounds on the ones that go.
    audio.setChannelCount(1);
    EXPECT_FALSE(audio.isPlaying(b));
    EXPECT_EQ(audio.playingCount(), 1);
}

TEST(RecordingAudioTest, MissingSoundsGiveNoChannel) {
    pf::RecordingAudio audio;
    EXPECT_EQ(audio.load({}, "missing"), -1);
    EXPECT_FALSE(audio.play(-1, 0, 1, 0).valid());
    EXPECT_FALSE(audio.play(7, 0, 1, 0).valid());
    EXPECT_FALSE(audio.isPlaying(pf::SoundHandle{}));
    audio.stop(pf::SoundHandle{});  // harmless
    EXPECT_TRUE(audio.calls().empty());
}

TEST(SdlAudioTest, StaleHandlesAndFullChannelsOnTheRealMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // never play through the speakers of whoever runs this
    auto audio = pf::SdlAudio::open();
    if (!audio) GTEST_SKIP() << "no audio device opens here";
    EXPECT_EQ(audio->load({1, 2, 3, 4}, "garbage"), -1);
    const pf::SoundId sound = audio->load(silentWav(22050), "silence");
    ASSERT_GE(sound, 0);
    expectStaleHandlesAreHarmless(*audio, sound);
}

// An effect holds its samples converted to the device's format (the game opens 44.1 kHz 16-bit
// stereo): four bytes a frame, twice the frames for a file at half the rate. (A file that claims to
// be WAV but cannot be read never plays; it is not tried here, as SDL's WAV reader leaks a few
// bytes on such files, which the sanitizer build would report.)
TEST(SdlAudioTest, EffectsHoldExactlyTheirSamplesInTheDeviceFormat) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto audio = pf::SdlAudio::open();
    if (!audio) GTEST_SKIP() << "no audio device opens here";
    EXPECT_EQ(audio->decodedBytes(), 0u);
    ASSERT_GE(audio->load(silentWav(44100, 44100), "one second"), 0);
    EXPECT_EQ(audio->decodedBytes(), 44100u * 4);
    ASSERT_GE(audio->load(silentWav(11025, 22050), "half a second, half the rate"), 0);
    const std::size_t both = audio->decodedBytes();
    EXPECT_EQ(both - 44100u * 4, 22050u * 4) << "resampled to the device's rate, every frame kept";
}

// An effect played before it is decoded never holds up the caller: the play keeps its channel,
// counts as playing and starts once the effect is decoded; one stopped before that never starts,
// and one whose file turns out unreadable never plays.
TEST(SdlAudioTest, EffectsPlayedBeforeTheirDecodingStartOnceDecoded) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto audio = pf::SdlAudio::open();
    if (!audio) GTEST_SKIP() << "no audio device opens here";
    // First in the queue, a long file to resample keeps the decoder busy while the test plays.
    ASSERT_GE(audio->load(silentWav(15 * 11025, 11025), "long"), 0);
    const std::string file = testing::TempDir() + "effect-played-early.wav";
    {
        const std::vector<std::uint8_t> bytes = silentWav(2205);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const pf::SoundId effect = audio->loadFile(file, "short");
    const pf::SoundId missing = audio->loadFile(testing::TempDir() + "no-such-effect.wav", "missing");
    ASSERT_GE(effect, 0);
    ASSERT_GE(missing, 0) << "read in the background: not known to be missing yet";

    audio->setChannelCount(3);
    const pf::SoundHandle kept = audio->play(effect, -1, 1, 0);
    const pf::SoundHandle stopped = audio->play(effect, -1, 1, 0);
    const pf::SoundHandle lost = audio->play(missing, -1, 1, 0);
    ASSERT_EQ(audio->waitingPlays(), 3u) << "a play waited for its decoding";
    ASSERT_TRUE(kept.valid() && stopped.valid() && lost.valid());
    EXPECT_NE(kept.channel, stopped.channel);
    EXPECT_NE(lost.channel, kept.channel);
    EXPECT_NE(lost.channel, stopped.channel);
    EXPECT_TRUE(audio->isPlaying(kept));
    EXPECT_FALSE(audio->play(effect, 0, 1, 0).valid()) << "every channel is kept for a waiting play";
    audio->stop(stopped);
    EXPECT_FALSE(audio->isPlaying(stopped));
    audio->setVolumePan(kept, 0.5, -1);

    audio->decodedBytes();  // waits for every decoding
    EXPECT_EQ(audio->waitingPlays(), 0u);
    EXPECT_TRUE(audio->isPlaying(kept)) << "started once decoded";
    EXPECT_FALSE(audio->isPlaying(stopped)) << "stopped while waiting: never started";
    EXPECT_FALSE(audio->isPlaying(lost)) << "an unreadable file never plays";
    EXPECT_TRUE(audio->play(effect, 0, 1, 0).valid()) << "the channels of both are free again";
    EXPECT_TRUE(audio->play(effect, 0, 1, 0).valid());
    std::remove(file.c_str());
}

// Music streams through the mixer's one music stream: a second track ends the first, whose handle
// then changes nothing; an effect is unaffected by either.
TEST(SdlAudioTest, TracksStreamOneAtATime) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto audio = pf::SdlAudio::open();
    if (!audio) GTEST_SKIP() << "no audio device opens here";
    const auto read = [](const std::string& name) {
        std::ifstream in(std::string(BRENHAVLIN_SOURCE_DIR) + "/assets/music/" + name, std::ios::binary);
        return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(audio->loadMusic({1, 2, 3, 4}, "garbage"), -1);
    const pf::SoundId first = audio->loadMusic(read("normal.ogg"), "normal");
    const pf::SoundId second = audio->loadMusic(read("zen.ogg"), "zen");
    const pf::SoundId effect = audio->load(silentWav(22050), "silence");
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    const pf::SoundHandle one = audio->play(first, -1, 0.5, 0);
    const pf::SoundHandle beep = audio->play(effect, -1, 1, 0);
    ASSERT_TRUE(audio->isPlaying(one));
    const pf::SoundHandle two = audio->play(second, 999999, 0, 0);
    EXPECT_FALSE(audio->isPlaying(one)) << "ended by the next track";
    EXPECT_TRUE(audio->isPlaying(two));
    audio->stop(one);
    audio->setVolumePan(one, 1, 0);
    EXPECT_TRUE(audio->isPlaying(two)) << "an old handle changes nothing";
    EXPECT_TRUE(audio->isPlaying(beep));
    audio->stop(two);
    EXPECT_FALSE(audio->isPlaying(two));
    EXPECT_TRUE(audio->isPlaying(beep));
}

TEST(SoundLevelsTest, VolumeQuantisedToTheMixerRange) {
    const struct {
        double volume;
        int expected;
    } cases[] = {{0, 0}, {1, 128}, {0.5, 64}, {0.251, 32}, {-0.5, 0}, {3, 128}, {std::nan(""), 0}};
    for (const auto& c : cases) EXPECT_EQ(pf::mixerVolume(c.volume), c.expected) << c.volume;
}

TEST(SoundLevelsTest, PanFadesOnlyTheFarSide) {
    const struct {
        double pan;
        int left;
        int right;
    } cases[] = {{0, 255, 255},           {1, 0, 255}, {-1, 255, 0}, {0.5, 128, 255}, {-0.25, 255, 191}, {4, 0, 255},
                 {std::nan(""), 255, 255}};
    for (const auto& c : cases) {
        const pf::PanGains gains = pf::panGains(c.pan);
        EXPECT_EQ(gains.left, c.left) << c.pan;
        EXPECT_EQ(gains.right, c.right) << c.pan;
    }
}

}  // namespace
