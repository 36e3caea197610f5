/*
 * Checks the committed sound effects, settings file and music tracks under assets against what the
 * generator makes now, and checks each sound's shape: channels, rate, peak level, length, and
 * whether it starts and ends silent or loops without a click. Effects are compared byte for byte;
 * music, stored as lossy Ogg Vorbis, is compared by a digest kept in the file's comments and by a
 * signal-to-error ratio. Each failure message tells how to regenerate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assetgen/sound/OggVorbis.h"
#include "assetgen/sound/SoundAssets.h"
#include "assetgen/sound/SoundEffects.h"
#include "assetgen/sound/WavFile.h"

namespace bh::assetgen {
namespace {

const std::string kAssets = std::string(BRENHAVLIN_SOURCE_DIR) + "/assets/";
const std::string kRegenerate = "regenerate with: make_sounds " + kAssets;

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty, so a missing asset fails the comparison instead
    // of throwing.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One channel of interleaved samples, -1..1.
std::vector<double> channelOf(const PcmSound& sound, int channel) {
    std::vector<double> out;
    // Samples are interleaved, so channel 1 of a stereo sound reads indices 1, 3, 5 and on;
    // dividing by 32768 maps 16-bit values into -1..1.
    for (std::size_t i = static_cast<std::size_t>(channel); i < sound.samples.size();
         i += static_cast<std::size_t>(sound.channels)) {
        out.push_back(sound.samples[i] / 32768.0);
    }
    return out;
}

// The step from the last sample to the first stays within what the sound does between neighbours
// anywhere else (its 99.9th percentile): the loop point is no click.
void expectSeamlessLoop(const std::vector<double>& samples, const std::string& what) {
    ASSERT_GT(samples.size(), 2u);
    std::vector<double> steps;
    for (std::size_t i = 1; i < samples.size(); ++i) steps.push_back(std::abs(samples[i] - samples[i - 1]));
    // Only the element at the percentile position must land in sorted place: with 99,999 steps
    // that is index 99,899.
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000), steps.end());
    const double usual = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(samples.front() - samples.back()), usual) << what;
}

TEST(SoundAssetsTest, CommittedEffectsAndSettingsMatchWhatTheGeneratorMakesNow) {
    const std::vector<std::uint8_t> settings = readFile(kAssets + SoundAssets::SETTINGS_FILE);
    EXPECT_EQ(std::string(settings.begin(), settings.end()), SoundAssets::settingsText()) << kRegenerate;
    const auto& effects = soundEffects();
    for (std::size_t i = 0; i < effects.size(); ++i) {
        for (int variant = 0; variant < effects[i].variants; ++variant) {
            const std::string name = effectFileName(effects[i], variant);
            // Each variant file is compared whole, so any change in the generator's output shows
            // here.
            EXPECT_TRUE(readFile(kAssets + "sounds/" + name) == SoundAssets::effectFile(i, variant))
                << name << " differs; " << kRegenerate;
        }
    }
}

TEST(SoundAssetsTest, EffectsAreShortCleanMonoSoundsAtTheirLevel) {
    for (const SoundEffect& effect : soundEffects()) {
        for (int variant = 0; variant < effect.variants; ++variant) {
            const std::string name = effectFileName(effect, variant);
            SCOPED_TRACE(name);
            const std::optional<PcmSound> sound = decodeWav(readFile(kAssets + "sounds/" + name));
            ASSERT_TRUE(sound);
            EXPECT_EQ(sound->channels, 1);
            EXPECT_EQ(sound->rate, effect.rate);
            const std::vector<double> samples = channelOf(*sound, 0);
            double peak = 0;
            for (double s : samples) peak = std::max(peak, std::abs(s));
            // A peak at -3 dBFS is about 0.708 of full scale; the 0.1 dB tolerance allows roughly
            // 0.700 to 0.716.
            EXPECT_NEAR(20 * std::log10(peak), -3, 0.1) << "normalised";
            if (effect.loops) {
                expectSeamlessLoop(samples, name);
            } else {
                EXPECT_LT(std::abs(samples.front()), 0.001) << "starts from silence";
                EXPECT_LT(std::abs(samples.back()), 0.001) << "ends in silence";
            }
            const double seconds = static_cast<double>(samples.size()) / sound->rate;
            // The ending effect may run to 41 seconds, every other effect to 6.
            EXPECT_LE(seconds, effect.id == Sfx::ending ? 41.0 : 6.0);
        }
    }
}

// Each track is rendered again (several seconds), so each is its own test.
class MusicTrackTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(MusicTrackTest, TheCommittedTrackIsTheEncodingOfWhatTheGeneratorMakesAndLoopsSeamlessly) {
    const MusicTrack& track = SoundAssets::musicTracks().at(GetParam());
    const std::optional<DecodedOgg> committed = decodeOggVorbis(readFile(kAssets + "music/" + track.name + ".ogg"));
    ASSERT_TRUE(committed) << track.name << ".ogg does not decode";
    const PcmSound fresh = SoundAssets::renderTrack(track);

    // The digest pins the exact samples; the decoded sound must still be those samples, give or take
    // what the lossy coding changes.
    EXPECT_EQ(SoundAssets::digestInFile(committed->comments), SoundAssets::digest(fresh)) << kRegenerate;
    ASSERT_EQ(committed->sound.rate, fresh.rate);
    ASSERT_EQ(committed->sound.channels, 2);
    ASSERT_EQ(committed->sound.samples.size(), fresh.samples.size()) << "no padding: the loop length is exact";
    double signal = 0;
    double error = 0;
    for (std::size_t i = 0; i < fresh.samples.size(); ++i) {
        const double a = fresh.samples[i];
        const double d = a - committed->sound.samples[i];
        signal += a * a;
        error += d * d;
    }
    // A ratio above 12 dB keeps the error's energy below about 1/16 of the signal's, since 10 to
    // the 1.2 is about 15.8.
    EXPECT_GT(10 * std::log10(signal / error), 12) << "decoded and generated samples differ beyond the coding";

    const double seconds = static_cast<double>(fresh.frames()) / fresh.rate;
    EXPECT_GE(seconds, 60);
    EXPECT_LE(seconds, 180);
    for (int channel = 0; channel < 2; ++channel) {
        expectSeamlessLoop(channelOf(fresh, channel), track.name + " as generated");
        expectSeamlessLoop(channelOf(committed->sound, channel), track.name + " as decoded");
    }
}

// Parameters 0 to 2 index musicTracks(), and each instance is named after its track, so a failure
// names the track.
INSTANTIATE_TEST_SUITE_P(Tracks, MusicTrackTest, ::testing::Values(0, 1, 2),
                         [](const auto& param) { return SoundAssets::musicTracks().at(param.param).name; });

}  // namespace
}  // namespace bh::assetgen
