/*
 * Loads the shipped sounds from the source tree through SoundManager with a real SdlAudio on SDL's
 * dummy output. For each effect, the multisound_ count in sounds.cfg must equal the number of
 * variants loaded, and each must have decoded. The file names those counts imply must match
 * assets/sounds exactly. Each music track must start, and the log may hold no warning and no
 * failure to decode or find a sound.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "audio/SoundManager.h"
#include "platform/Assets.h"
#include "platform/Tweener.h"
#include "platform/sdl/SdlAudio.h"
#include "support/GameTestSupport.h"
#include "support/LogCapture.h"
#include "support/ManualTestClock.h"

namespace bh {
namespace {

// The shipped sounds through the game's own loader and the real mixer (SDL's dummy output, so no
// sound is heard): sounds.cfg names every file, and every file decodes.
TEST(ShippedSoundsTest, EveryEffectAndTrackIsThereAsSoundsCfgSaysAndDecodes) {
    test::CleanStatics statics;
    test::LogCapture log;
    // The last argument 0 keeps an audio driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::unique_ptr<pf::SdlAudio> audio = pf::SdlAudio::open();
    ASSERT_NE(audio, nullptr);
    const std::string root = std::string(BRENHAVLIN_SOURCE_DIR) + "/";
    pf::Assets assets(root, nullptr);
    pftest::ManualTestClock clock;
    pf::Tweener tweens(clock);

    SoundManager::init(*audio, assets, tweens, clock);
    std::set<std::string> expected;
    for (int i = 0; i < kSfxCount; ++i) {
        const auto sfx = static_cast<Sfx>(i);
        const std::string id(sfxName(sfx));
        SCOPED_TRACE(id);
        const int count = static_cast<int>(SoundManager::getValue("multisound_" + id));
        EXPECT_EQ(static_cast<int>(SoundManager::variants(sfx).size()), count);
        for (pf::SoundId sound : SoundManager::variants(sfx)) EXPECT_GE(sound, 0) << "missing or undecodable";
        // A count of 3 for an id "x" expects x1.wav, x2.wav and x3.wav; a count of 1 expects
        // x.wav, with no number.
        for (int v = 1; v <= count; ++v) expected.insert(id + (count > 1 ? std::to_string(v) : "") + ".wav");
    }
    std::set<std::string> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(root + "assets/sounds")) {
        shipped.insert(entry.path().filename().string());
    }
    EXPECT_EQ(shipped, expected) << "no file is missing and none is left over";

    for (Music music : {Music::normal, Music::zen, Music::plus}) {
        SoundManager::playMusic(music, false);
        EXPECT_TRUE(audio->isPlaying(SoundManager::trackChannel(music))) << musicName(music);
    }
    for (const std::string& line : log.messages) {
        EXPECT_EQ(line.find("WARNING"), std::string::npos) << line;
        EXPECT_EQ(line.find("Could not decode"), std::string::npos) << line;
        EXPECT_EQ(line.find("not available"), std::string::npos) << line;
    }
    SoundManager::shutdown();
}

}  // namespace
}  // namespace bh
