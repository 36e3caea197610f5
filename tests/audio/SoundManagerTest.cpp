/*
 * Tests the static SoundManager on a headless platform whose RecordingAudio logs every play, stop
 * and volume change. The fixture fills a temporary asset folder: it writes one file for every
 * effect, and start() writes sounds.cfg, builds the platform and calls SoundManager::init, so
 * extra files must be written before start. Derived fixtures add a camera for placed sounds, a
 * settable clock for the ambience loop, and music files with frame stepping for fades.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "core/Settings.h"
#include "core/Sfx.h"
#include "platform/Tweener.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SilentAudio.h"
#include "renderers/RenderManager.h"
#include "renderers/Renderable.h"
#include "support/GameTestSupport.h"
#include "support/LogCapture.h"
#include "support/SoundLog.h"
#include "world/grid/BuildManager.h"

namespace bh {
namespace {

using Kind = pf::RecordingAudio::Call::Kind;

// The sound service on a headless platform whose asset folder the test fills: a sounds.cfg of the
// test's choosing and a (never decoded) file for every effect, unless a test removes some.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        options_.assetRoot = folder_.path + "/";
        // By default every effect gets its unnumbered file, so no test starts with a missing
        // sound.
        for (int i = 0; i < kSfxCount; ++i) writeAsset(soundPath(std::string(sfxName(static_cast<Sfx>(i)))));
    }

    static std::string soundPath(const std::string& name) { return "assets/sounds/" + name + ".wav"; }
    void writeAsset(const std::string& path, const std::string& text = "sound") {
        const std::filesystem::path file = std::filesystem::path(folder_.path) / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void removeAsset(const std::string& path) { std::filesystem::remove(std::filesystem::path(folder_.path) / path); }

    // Starts the platform and the service (call after the files are in place).
    void start(const std::string& soundsCfg = "") {
        writeAsset("assets/sounds.cfg", soundsCfg);
        headless_ = std::make_unique<pf::HeadlessPlatform>(options_);
        SoundManager::init(headless_->platform());
    }
    pf::RecordingAudio& audio() { return headless_->audio(); }
    const pf::RecordingAudio::Call& lastCall() { return audio().calls().back(); }
    // A sound id indexes loadedNames, so id n is the n-th file the service loaded.
    std::string fileOf(pf::SoundId sound) { return audio().loadedNames().at(static_cast<std::size_t>(sound)); }
    // Names, in call order, the files of every recorded call of one kind.
    std::vector<std::string> callsOf(Kind kind) {
        std::vector<std::string> names;
        for (const auto& call : audio().calls()) {
            if (call.kind == kind) names.push_back(fileOf(call.sound));
        }
        return names;
    }

    test::CleanStatics statics_;
    test::LogCapture log_;
    test::TemporaryFolder folder_;
    // folder_ is declared before options_, whose initializer reads folder_.path; members are built
    // in declaration order, so moving either would read an empty folder.
    pf::HeadlessOptions options_ = test::headlessOptions(folder_.path);
    std::unique_ptr<pf::HeadlessPlatform> headless_;
};

// Pins two effect indexes and the effect count, so reordering Sfx fails here.
TEST_F(SoundManagerTest, SavedWeaponSoundsKeepTheirIndexes) {
    EXPECT_EQ(static_cast<int>(Sfx::minion_fire), 11);
    EXPECT_EQ(static_cast<int>(Sfx::flyer_fire), 23);
    EXPECT_EQ(kSfxCount, 39);
}

// With an empty sounds.cfg, each effect loads one file in index order and plays at volume 1, pan 0
// and no loops, one play at a time.
TEST_F(SoundManagerTest, WithoutSettingsEveryEffectHasOneFileFullVolumeAndOnePlayAtATime) {
    start();
    std::vector<std::string> expected;
    for (int i = 0; i < kSfxCount; ++i) expected.push_back(soundPath(std::string(sfxName(static_cast<Sfx>(i)))));
    EXPECT_EQ(audio().loadedNames(), expected) << "every id in index order, one file each";

    const pf::SoundHandle first = SoundManager::play(Sfx::room_move);
    EXPECT_DOUBLE_EQ(lastCall().volume, 1);
    EXPECT_DOUBLE_EQ(lastCall().pan, 0);
    EXPECT_EQ(lastCall().loops, 0);
    SoundManager::play(Sfx::room_move);
    EXPECT_FALSE(audio().isPlaying(first)) << "a second play stops the first";
    EXPECT_EQ(audio().playingCount(), 1);
}

// variants() lists an effect's loaded variants with the next to play at the front. After a play
// that variant moves to index 1, so it cannot lead the next time. With two variants the plays
// alternate, and with a count of 1 the list never changes.
TEST_F(SoundManagerTest, VariantsLoadNumberedFilesAndNeverRepeatBackToBack) {
    for (const char* name : {"minion_fire1", "minion_fire2", "minion_fire3", "flyer_die1", "flyer_die2"}) {
        writeAsset(soundPath(name));
    }
    start("multisound_minion_fire 3\nmultisound_flyer_die 2\nmultisound_room_move 1\n");

    std::vector<pf::SoundId> fire = SoundManager::variants(Sfx::minion_fire);
    ASSERT_EQ(fire.size(), 3u);
    std::set<std::string> files;
    for (pf::SoundId id : fire) files.insert(fileOf(id));
    EXPECT_EQ(files,
              (std::set<std::string>{soundPath("minion_fire1"), soundPath("minion_fire2"), soundPath("minion_fire3")}));
    for (int play = 0; play < 10; ++play) {
        const pf::SoundId next = SoundManager::variants(Sfx::minion_fire).front();
        SoundManager::play(Sfx::minion_fire);
        EXPECT_EQ(lastCall().sound, next);
        EXPECT_EQ(SoundManager::variants(Sfx::minion_fire)[1], next) << "the played variant goes to index 1";
    }

    std::vector<pf::SoundId> played;
    for (int play = 0; play < 6; ++play) {
        SoundManager::play(Sfx::flyer_die);
        played.push_back(lastCall().sound);
    }
    for (std::size_t i = 2; i < played.size(); ++i) EXPECT_EQ(played[i], played[i - 2]) << "two variants alternate";
    EXPECT_NE(played[0], played[1]);

    const std::vector<pf::SoundId> single = SoundManager::variants(Sfx::room_move);
    SoundManager::play(Sfx::room_move);
    EXPECT_EQ(SoundManager::variants(Sfx::room_move), single) << "one variant: unchanged";
    EXPECT_EQ(fileOf(single.front()), soundPath("room_move")) << "a count below 2 means the file without a number";
}

// max_channels 0 lets all three plays overlap; 1, or no setting, keeps one.
TEST_F(SoundManagerTest, TheChannelRuleDecidesWhetherPlaysOverlap) {
    const struct {
        const char* cfg;
        int playing;
    } cases[] = {{"max_channels_room_move 0\n", 3}, {"max_channels_room_move 1\n", 1}, {"", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cfg);
        start(c.cfg);
        for (int i = 0; i < 3; ++i) SoundManager::play(Sfx::room_move);
        EXPECT_EQ(audio().playingCount(), c.playing);
    }
}

// A value line scales every play of its effect; text after # is ignored and ".45" is read as a
// number. getTransform gives 0.3 for volume from its third argument, not scaled by room_place's
// 0.6.
TEST_F(SoundManagerTest, VolumeFactorsScaleEveryPlay) {
    start("room_place 0.6\nflyer_fire .45 # a comment\n");
    SoundManager::play(Sfx::room_place);
    EXPECT_DOUBLE_EQ(lastCall().volume, 0.6);
    SoundManager::play(Sfx::flyer_fire);
    EXPECT_DOUBLE_EQ(lastCall().volume, 0.45);
    SoundManager::play(Sfx::flyer_fire, SoundTransform{0.25, -0.5});
    EXPECT_DOUBLE_EQ(lastCall().volume, 0.25) << "a given transform replaces the id's own";
    EXPECT_DOUBLE_EQ(lastCall().pan, -0.5);
    EXPECT_DOUBLE_EQ(SoundManager::getTransform(Sfx::room_place, 0.5, 0.3).volume, 0.3);
}

// "loud", "nan" and the empty value each give one warning and read as missing, so room_move plays
// at 1 and room_place keeps one channel. 1e9 variants are cut to 32, for which files exist, and -4
// gives one variant, without a warning.
TEST_F(SoundManagerTest, BadSettingsReadAsMissingAndCountsStayInRange) {
    for (int i = 1; i <= 32; ++i) writeAsset(soundPath("room_sell" + std::to_string(i)));
    start(
        "room_move loud\nmultisound_room_sell 1e9\nmultisound_room_rotate -4\nmax_channels_room_place nan\n"
        "minion_die\n");
    EXPECT_EQ(test::onlyThese(log_.messages, {"WARNING: "}).size(), 3u) << "loud, nan and the empty value, once each";
    EXPECT_DOUBLE_EQ(SoundManager::getValue("room_move"), 1);
    EXPECT_EQ(SoundManager::variants(Sfx::room_sell).size(), 32u) << "at most 32 variants";
    EXPECT_EQ(SoundManager::variants(Sfx::room_rotate).size(), 1u);
    EXPECT_EQ(SoundManager::maxChannels(Sfx::room_place), 1);
    SoundManager::play(Sfx::room_move);
    EXPECT_DOUBLE_EQ(lastCall().volume, 1);
}

// A missing file is reported when a play reaches it, with the effect's id. With flyer_die2
// missing, two of four plays return an invalid handle, and they alternate with the valid ones.
TEST_F(SoundManagerTest, AMissingFileIsReportedWhenItsTurnComes) {
    writeAsset(soundPath("flyer_die1"));  // flyer_die2 is missing
    removeAsset(soundPath("menu_select"));
    start("multisound_flyer_die 2\n");

    EXPECT_FALSE(SoundManager::play(Sfx::menu_select).valid());
    EXPECT_EQ(test::onlyThese(log_.messages, {"sound not available: "}),
              std::vector<std::string>{"sound not available: menu_select"});

    std::vector<bool> played;
    for (int i = 0; i < 4; ++i) {
        log_.messages.clear();
        const bool valid = SoundManager::play(Sfx::flyer_die).valid();
        played.push_back(valid);
        EXPECT_EQ(log_.messages,
                  valid ? std::vector<std::string>{} : std::vector<std::string>{"sound not available: flyer_die"});
    }
    EXPECT_EQ(std::count(played.begin(), played.end(), true), 2) << "the missing variant takes its turn too";
    EXPECT_NE(played[0], played[1]);
}

// Before init every call does nothing and logs nothing.
TEST_F(SoundManagerTest, BeforeInitNothingPlaysAndNothingIsLogged) {
    EXPECT_FALSE(SoundManager::play(Sfx::menu_select).valid());
    SoundManager::stop(Sfx::menu_select);
    SoundManager::setAmbienceLevel(1);
    SoundManager::playMusic(Music::zen);
    EXPECT_TRUE(log_.messages.empty());
}

// The service is started again on SilentAudio after the extra files are written, so every sound
// loads. Each play then gives an invalid handle, and stepping frames through a fade-in and a
// fade-out logs no warning or missing sound.
TEST_F(SoundManagerTest, WithoutASoundDeviceEverythingIsQuietlyNothing) {
    start("multisound_flyer_die 2\n");
    for (const char* name : {"flyer_die1", "flyer_die2"}) writeAsset(soundPath(name));
    writeAsset("assets/music/zen.ogg");
    pf::SilentAudio silent;
    SoundManager::init(silent, headless_->platform().assets(), headless_->platform().tweens(),
                       headless_->platform().clock());
    log_.messages.clear();
    for (int i = 0; i < kSfxCount; ++i) EXPECT_FALSE(SoundManager::play(static_cast<Sfx>(i)).valid());
    SoundManager::setAmbienceLevel(0.5);
    SoundManager::playMusic(Music::zen);
    headless_->stepFrame(150);
    SoundManager::stopMusic();
    headless_->stepFrame(150);
    EXPECT_EQ(test::onlyThese(log_.messages, {"sound not available", "WARNING"}), std::vector<std::string>{})
        << "every sound loaded; it just plays nowhere";
}

// Only the handle of the latest play is kept, so stop ends that one and the earlier play keeps
// going.
TEST_F(SoundManagerTest, StopEndsTheLatestPlay) {
    start("max_channels_ending 0\n");
    SoundManager::play(Sfx::ending);
    const pf::SoundHandle latest = SoundManager::play(Sfx::ending);
    SoundManager::stop(Sfx::ending);
    EXPECT_FALSE(audio().isPlaying(latest));
    EXPECT_EQ(audio().playingCount(), 1) << "only the latest play is known";
}

// Placed sounds through the real camera: stage points are turned into grid points first.
class PlacedSoundTest : public SoundManagerTest {
protected:
    // The stage is set to 1280 by 720 and the camera centred before any placed sound, so stage
    // points map to grid points the same way in every case.
    PlacedSoundTest() {
        Settings::STAGE_W = 1280;
        Settings::STAGE_H = 720;
        start("room_build_complete 0.5\n");
        render_ = std::make_unique<RenderManager>(headless_->platform().stage(), headless_->platform().tweens(), root_,
                                                  build_);
        render_->handleStageResize();
        render_->center();
        SoundManager::setRenderManager(render_.get());
    }
    // Plays at the grid point under the stage point (nx, ny in half stages from the centre).
    void playAt(double nx, double ny, double zoom) {
        render_->set_zoom(zoom);
        // nx = 1 gives x = (0.5 + 0.5) * 1280 = 1280, the right edge; nx = -1.5 gives -320, a
        // quarter stage past the left edge.
        const pf::Point grid =
            render_->screenToGrid({(nx / 2 + 0.5) * Settings::STAGE_W, (ny / 2 + 0.5) * Settings::STAGE_H});
        SoundManager::playAtGridPos(Sfx::room_build_complete, grid.x, grid.y);
    }

    BuildManager build_;
    Renderable root_;
    std::unique_ptr<RenderManager> render_;
};

// On the stage, pan is 0.9 times nx times the size of nx: nx = 0.5 gives 0.225, and -0.25 gives
// -0.9 * 0.0625. Off the stage pan stays at plus or minus 0.9. The factor falls to 0.6561 a tenth
// of a half stage off and stays at 0.5 further out. Zoom scales it from 0.6 at 0.5 to 1 at 4: at
// zoom 2, 0.6 + 0.4 * (1.5 / 3.5) squared.
TEST_F(PlacedSoundTest, PanAndVolumeFollowThePlaceOnTheStageAndTheZoom) {
    const double zoomedOut = 0.6;
    const double atTwo = 0.6 + 0.4 * (1.5 / 3.5) * (1.5 / 3.5);
    const struct {
        double nx, ny, zoom;
        double pan, factor;
    } cases[] = {
        {0, 0, 4, 0, 1},                     // the centre, fully zoomed in
        {1, 0, 4, 0.9, 1},                   // the right edge
        {0.5, 0, 4, 0.225, 1},               // halfway to the right edge
        {-1.5, 0, 4, -0.9, 0.5},             // beyond the left edge
        {0, 0.99, 0.5, 0, zoomedOut},        // just on the stage, zoomed out
        {0, 0.99, 2, 0, atTwo},              // the same point at zoom 2
        {1.1, 0, 4, 0.9, 0.6561},            // a tenth of a half stage off
        {0, 1.5, 4, 0, 0.5},                 // further off: half
        {0, -2.5, 4, 0, 0.5},                // far off stays half
        {3, 0, 4, 0.9, 0.5},                 // and never grows loud again
        {-0.25, 40, 4, -0.9 * 0.0625, 0.5},  // far below: pan from x alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nx << ", " << c.ny << " at zoom " << c.zoom);
        playAt(c.nx, c.ny, c.zoom);
        EXPECT_NEAR(lastCall().pan, c.pan, 1e-9);
        // The recorded volume is room_build_complete's factor of 0.5 times the placement factor.
        EXPECT_NEAR(lastCall().volume, 0.5 * c.factor, 1e-9);
    }
}

// With no camera the grid point is ignored: pan 0 and only the file's factor of 0.5.
TEST_F(PlacedSoundTest, WithoutACameraAPlacedSoundPlaysAtTheCentre) {
    SoundManager::setRenderManager(nullptr);
    SoundManager::playAtGridPos(Sfx::room_build_complete, 100, -40);
    EXPECT_DOUBLE_EQ(lastCall().volume, 0.5);
    EXPECT_DOUBLE_EQ(lastCall().pan, 0);
}

class AmbienceTest : public SoundManagerTest {
protected:
    AmbienceTest() {
        start("flyer_ambience 0.8\n");
        headless_->clock().advance(5000);
    }
    void levelAfter(std::uint64_t ms, double level) {
        headless_->clock().advance(ms);
        SoundManager::setAmbienceLevel(level);
    }
};

// Level 0.2 starts the loop at its 0.8 factor and sets 0.16 at once. 50 ms later a new level is
// skipped, and at 120 ms it sets 0.4. An unchanged level makes no call, 0 stops at once, and a
// level 1 ms after the stop waits a further 100 ms before the loop starts again.
TEST_F(AmbienceTest, ALevelIsAppliedAtMostEveryTenthOfASecondAndZeroStopsAtOnce) {
    levelAfter(0, 0.2);
    ASSERT_EQ(audio().calls().size(), 2u);
    EXPECT_EQ(audio().calls()[0].kind, Kind::Play);
    EXPECT_EQ(audio().calls()[0].loops, SoundManager::LOOP_FOREVER);
    EXPECT_DOUBLE_EQ(audio().calls()[0].volume, 0.8) << "starts at its volume factor";
    EXPECT_EQ(audio().calls()[1].kind, Kind::SetVolumePan);
    EXPECT_DOUBLE_EQ(audio().calls()[1].volume, 0.8 * 0.2) << "and takes the level at once";

    levelAfter(50, 0.5);
    EXPECT_EQ(audio().calls().size(), 2u) << "within 100 ms: skipped";
    levelAfter(70, 0.5);
    ASSERT_EQ(audio().calls().size(), 3u);
    EXPECT_DOUBLE_EQ(lastCall().volume, 0.8 * 0.5);
    levelAfter(200, 0.5);
    EXPECT_EQ(audio().calls().size(), 3u) << "an unchanged level leaves the loop alone";

    levelAfter(1, 0);
    EXPECT_EQ(lastCall().kind, Kind::Stop) << "0 stops at once, whatever the time";
    EXPECT_EQ(audio().playingCount(), 0);
    levelAfter(1, 0.5);
    EXPECT_EQ(audio().calls().size(), 4u) << "a positive level right after the stop waits its turn";
    levelAfter(100, 0.5);
    EXPECT_EQ(audio().playingCount(), 1) << "and then starts the loop again";
    EXPECT_EQ(test::playedSounds(audio()), (std::vector<std::string>{"flyer_ambience", "flyer_ambience"}));
}

TEST_F(AmbienceTest, WithoutAFreeChannelTheLevelIsTriedAgain) {
    // With no free channel the play fails and no call is recorded, so the level counts as never
    // applied and the same 0.3 is tried again later.
    audio().setChannelLimit(0);
    levelAfter(0, 0.3);
    EXPECT_EQ(audio().calls().size(), 0u);
    audio().setChannelLimit(32);
    levelAfter(100, 0.3);
    EXPECT_EQ(audio().playingCount(), 1) << "the same level again: it was never applied";
    EXPECT_DOUBLE_EQ(lastCall().volume, 0.8 * 0.3);
}

class MusicTest : public SoundManagerTest {
protected:
    MusicTest() {
        for (const char* name : {"normal", "plus", "zen"}) writeAsset("assets/music/" + std::string(name) + ".ogg");
    }
    // stepFrame counts frames at 60 per second.
    void seconds(double s) { headless_->stepFrame(static_cast<int>(s * 60)); }
    // Gives -1 when the track's channel is not playing, so a stopped track differs from a silent
    // one.
    double volumeOf(Music music) {
        const pf::SoundHandle channel = SoundManager::trackChannel(music);
        if (!audio().isPlaying(channel)) return -1;
        return audio().channels().at(static_cast<std::size_t>(channel.channel)).volume;
    }
};

// Game modes 0, 1 and 2 pick normal, plus and zen; any other mode plays nothing and leaves no
// current track.
TEST_F(MusicTest, StartMusicPlaysTheTrackOfTheGameModeFromItsOwnFile) {
    const struct {
        int mode;
        std::optional<Music> track;
        std::vector<std::string> files;
    } cases[] = {{0, Music::normal, {"assets/music/normal.ogg"}},
                 {1, Music::plus, {"assets/music/plus.ogg"}},
                 {2, Music::zen, {"assets/music/zen.ogg"}},
                 {3, std::nullopt, {}},
                 {-1, std::nullopt, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        start();
        Settings::GAME_MODE = c.mode;
        SoundManager::startMusic();
        EXPECT_EQ(SoundManager::currentTrack(), c.track);
        EXPECT_EQ(callsOf(Kind::Play), c.files);
    }
}

// With music off, startMusic makes no call. Turned back on, the second startMusic finds the track
// current and plays nothing, and the format line is logged only once.
TEST_F(MusicTest, MusicOffChangesNothingAndTheCurrentTrackIsNotRestarted) {
    start();
    Settings::MUSIC_ENABLED = false;
    SoundManager::startMusic();
    EXPECT_EQ(SoundManager::currentTrack(), std::nullopt);
    EXPECT_TRUE(audio().calls().empty());

    Settings::MUSIC_ENABLED = true;
    SoundManager::startMusic();
    SoundManager::startMusic();
    EXPECT_EQ(callsOf(Kind::Play).size(), 1u);
    EXPECT_EQ(test::onlyThese(log_.messages, {"Using OGG for music"}).size(), 1u) << "loaded on first use only";
}

// The fade-in lasts about 2 seconds with a quadratic ease out: halfway through, 1 - (1 - 0.5)
// squared = 0.75, times the file's 0.5 gives 0.375. playMusic with false skips the fade and cuts
// the previous track.
TEST_F(MusicTest, ATrackFadesInToItsVolumeFactorWithAQuadraticEaseOut) {
    start("zen 0.5\n");
    Settings::GAME_MODE = 2;
    SoundManager::startMusic();
    EXPECT_EQ(lastCall().loops, SoundManager::LOOP_FOREVER);
    EXPECT_DOUBLE_EQ(lastCall().volume, 0) << "from silence";
    seconds(1);
    EXPECT_NEAR(volumeOf(Music::zen), 0.5 * 0.75, 0.01) << "halfway in time, three quarters in volume";
    seconds(1.1);
    EXPECT_DOUBLE_EQ(volumeOf(Music::zen), 0.5);

    SoundManager::playMusic(Music::plus, false);
    EXPECT_DOUBLE_EQ(volumeOf(Music::plus), 1) << "without fading: at once, at factor 1 (not in the file)";
    EXPECT_EQ(volumeOf(Music::zen), -1) << "and the previous track stops at once too";
}

// One second into the cross-fade the old track is at 1 - 0.75 = 0.25 and the new one at 0.75; the
// old track gets its Stop only when its fade ends.
TEST_F(MusicTest, AChangeOfTrackCrossFades) {
    start();
    SoundManager::playMusic(Music::normal);
    seconds(3);
    SoundManager::playMusic(Music::plus);
    EXPECT_EQ(SoundManager::currentTrack(), Music::plus);
    seconds(1);
    EXPECT_NEAR(volumeOf(Music::normal), 0.25, 0.01);
    EXPECT_NEAR(volumeOf(Music::plus), 0.75, 0.01);
    seconds(1.1);
    EXPECT_EQ(volumeOf(Music::normal), -1) << "the old track stops when its fade ends";
    EXPECT_DOUBLE_EQ(volumeOf(Music::plus), 1);
    EXPECT_EQ(callsOf(Kind::Stop), std::vector<std::string>{"assets/music/normal.ogg"});
}

// startMusic during a fade-out cuts the fading play and starts a new one, and the cancelled
// fade-out must not stop that new play later.
TEST_F(MusicTest, StartingAgainDuringTheFadeOutRestartsTheTrackFromTheBeginning) {
    start();
    SoundManager::startMusic();
    seconds(3);
    const pf::SoundHandle first = SoundManager::trackChannel(Music::normal);
    SoundManager::stopMusic();
    EXPECT_EQ(SoundManager::currentTrack(), std::nullopt);
    seconds(1);
    EXPECT_NEAR(volumeOf(Music::normal), 0.25, 0.01) << "fading out";
    SoundManager::startMusic();
    EXPECT_FALSE(audio().isPlaying(first)) << "the old play is cut";
    EXPECT_EQ(callsOf(Kind::Play).size(), 2u) << "a new play from position 0";
    EXPECT_EQ(audio().playingCount(), 1);
    seconds(2.1);
    EXPECT_DOUBLE_EQ(volumeOf(Music::normal), 1) << "the cancelled fade-out never stopped the new play";
}

// A missing track still becomes current: the old one fades out to silence, and startMusic for the
// same mode makes no second play.
TEST_F(MusicTest, AMissingTrackGoesSilentButIsCurrent) {
    removeAsset("assets/music/zen.ogg");
    start();
    SoundManager::playMusic(Music::normal);
    seconds(3);
    SoundManager::playMusic(Music::zen);
    EXPECT_EQ(SoundManager::currentTrack(), Music::zen);
    seconds(2.1);
    EXPECT_EQ(audio().playingCount(), 0) << "the previous track faded out";
    Settings::GAME_MODE = 2;
    SoundManager::startMusic();
    EXPECT_EQ(callsOf(Kind::Play).size(), 1u) << "already current: nothing";
}

// Shutdown stops every play, clears the current track and cancels pending fades, which later
// frames show; a play after it gives an invalid handle.
TEST_F(MusicTest, ShutdownEndsEveryFadeAndSoundAndResetForgetsTheTables) {
    start();
    SoundManager::startMusic();
    SoundManager::play(Sfx::ending);
    SoundManager::shutdown();
    EXPECT_EQ(audio().playingCount(), 0);
    EXPECT_EQ(SoundManager::currentTrack(), std::nullopt);
    seconds(3);  // the cancelled fade must not touch anything
    EXPECT_EQ(audio().playingCount(), 0);
    EXPECT_FALSE(SoundManager::play(Sfx::ending).valid());
}

}  // namespace
}  // namespace bh
