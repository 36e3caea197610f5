#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "core/Settings.h"
#include "core/Sfx.h"
#include "support/GameTestSupport.h"
#include "support/LogCapture.h"

namespace bh {
namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    test::CleanStatics statics;
    test::LogCapture log;
};

TEST_F(SoundManagerTest, SavedWeaponSoundsKeepTheirIndexes) {
    EXPECT_EQ(static_cast<int>(Sfx::minion_fire), 11);
    EXPECT_EQ(static_cast<int>(Sfx::flyer_fire), 23);
    EXPECT_EQ(kSfxCount, 39);
    EXPECT_EQ(sfxName(Sfx::room_move), "room_move");
    EXPECT_EQ(sfxName(Sfx::flyer_fire), "flyer_fire");
    EXPECT_EQ(sfxName(Sfx::menu_hover), "menu_hover");
}

TEST_F(SoundManagerTest, StartMusicChoosesTheTrackOfTheGameMode) {
    const struct {
        int mode;
        std::optional<Music> track;
    } cases[] = {{0, Music::normal}, {1, Music::plus}, {2, Music::zen}, {3, std::nullopt}, {-1, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        SoundManager::init();
        Settings::GAME_MODE = c.mode;
        SoundManager::startMusic();
        EXPECT_EQ(SoundManager::currentTrack(), c.track);
    }
}

TEST_F(SoundManagerTest, NoMusicWhileMusicIsOffAndNoChangeOnceATrackIsCurrent) {
    SoundManager::init();
    Settings::MUSIC_ENABLED = false;
    SoundManager::startMusic();
    EXPECT_EQ(SoundManager::currentTrack(), std::nullopt);

    Settings::MUSIC_ENABLED = true;
    SoundManager::startMusic();
    Settings::GAME_MODE = 2;
    Settings::MUSIC_ENABLED = false;
    SoundManager::startMusic();
    EXPECT_EQ(SoundManager::currentTrack(), Music::normal);
}

TEST_F(SoundManagerTest, AnEffectThatIsNotLoadedIsSkippedWithALogLine) {
    SoundManager::play(Sfx::menu_select);
    EXPECT_TRUE(log.messages.empty()) << "before init there is no table to play from";
    SoundManager::init();
    SoundManager::play(Sfx::menu_select);
    EXPECT_EQ(log.messages, std::vector<std::string>{"sound not available: menu_select"});
}

}  // namespace
}  // namespace bh
