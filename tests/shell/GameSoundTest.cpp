/*
 * Runs a full Game on a headless platform with a recording audio device and checks which sounds
 * the world's calls produce, in what order, and with what pan, volume and stops. The fixture
 * initializes the game, applies a stage resize and resumes past the menu before each test.
 * frames() steps the platform and then updates the game. buildableSpot searches piece offsets
 * around the core for a legal position, and lastPlay finds the most recent Play call. A separate
 * test resumes a saved plus-mode game through InterfaceHarness to check that the music track
 * starts once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "core/GameEvent.h"
#include "core/Settings.h"
#include "core/WorldEffects.h"
#include "gui/GUIManager.h"
#include "platform/JsonText.h"
#include "platform/KeyValueStore.h"
#include "progression/SaveManager.h"
#include "renderers/RenderManager.h"
#include "shell/Game.h"
#include "support/GameTestSupport.h"
#include "support/InterfaceHarness.h"
#include "support/LogCapture.h"
#include "support/SoundLog.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

using Kind = pf::RecordingAudio::Call::Kind;

// The running game on the shipped sounds and the recording audio device: what a player's building
// session sounds like, from the world's calls through the sound service to the device.
class GameSoundTest : public ::testing::Test {
protected:
    GameSoundTest() {
        // SaveManager is initialized on the platform before the Game exists; the destructor tears
        // down in the reverse order.
        SaveManager::init(headless_.platform());
        game_ = std::make_unique<Game>(headless_.platform(), 7);
        game_->init();
        game_->render->handleStageResize();  // as the main sprite's first resize does
        test::resumeFromMenu(headless_, *game_->gui);
    }
    ~GameSoundTest() override {
        game_.reset();
        SaveManager::reset();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            headless_.stepFrame();
            game_->update();
        }
    }
    BuildManager& build() { return *game_->build; }
    pf::RecordingAudio& audio() { return headless_.audio(); }
    // The first piece position, spiralling out from the core, where the piece can be built.
    std::optional<std::pair<int, int>> buildableSpot() {
        for (int r = 1; r < 6; ++r) {
            for (int x = -r; x <= r; ++x) {
                for (int y = -r; y <= r; ++y) {
                    build().room->offsetX = x;
                    build().room->offsetY = y;
                    build().preview();
                    if (build().canBuild()) return std::make_pair(x, y);
                }
            }
        }
        return std::nullopt;
    }
    // Searches from the newest call backwards, and throws if nothing was ever played.
    const pf::RecordingAudio::Call& lastPlay() {
        for (auto it = audio().calls().rbegin(); it != audio().calls().rend(); ++it) {
            if (it->kind == Kind::Play) return *it;
        }
        throw std::logic_error("nothing played");
    }

    test::CleanStatics statics_;
    test::TemporaryFolder folder_;
    test::LogCapture log_;
    // headless_ is declared after folder_ because its options read folder_.path, and members are
    // built in declaration order.
    pf::HeadlessPlatform headless_{test::headlessOptions(folder_.path)};
    std::unique_ptr<Game> game_;
};

TEST_F(GameSoundTest, ABuildingSessionPlaysItsEffectsInOrderOverTheMusic) {
    EXPECT_EQ(test::playedSounds(audio()), (std::vector<std::string>{"music/normal", "logo_sound", "menu_select"}))
        << "the music from the start, the logo as the menu opens, then the resume";
    // Clearing the calls leaves only the building session's sounds for the checks below.
    audio().clearCalls();

    build().showRoom(CellType::floor);
    const std::optional<std::pair<int, int>> spot = buildableSpot();
    ASSERT_TRUE(spot) << "the small level has room for a corridor";
    build().moveRoom(spot->first + 8, spot->second);  // out in space: refused
    build().buildRoom();
    build().rotateRoom();
    build().rotateRoom();
    build().rotateRoom();
    build().rotateRoom();  // a whole turn: back as it was
    build().moveRoom(spot->first, spot->second);
    Room* placed = build().room;
    build().buildRoom();
    ASSERT_EQ(build().room, nullptr) << "the piece was placed";
    frames(2);
    build().set_selected(placed);
    build().prioritize(placed);
    // Removing the prioritized, just-placed piece plays the cancel sound.
    build().removeRoom();

    EXPECT_EQ(test::playedSounds(audio()),
              (std::vector<std::string>{"room_move", "room_place_invalid", "room_rotate", "room_rotate", "room_rotate",
                                        "room_rotate", "room_move", "room_place", "room_select", "room_prioritize",
                                        "room_build_cancel"}));
    // Stop calls show which sounds cut off their own earlier play: each rotate stops the previous
    // rotate, and the second move stops the first.
    std::vector<std::string> cut;
    for (const auto& call : audio().calls()) {
        if (call.kind == Kind::Stop) cut.push_back(test::soundNameOf(audio().loadedNames().at(call.sound)));
    }
    EXPECT_EQ(cut, (std::vector<std::string>{"room_rotate", "room_rotate", "room_rotate", "room_move"}))
        << "one play at a time for these two; placing overlaps";
    // Any logged line other than a missing-sound notice or a warning fails the test.
    EXPECT_TRUE(test::onlyThese(log_.messages, {"sound not available: ", "WARNING"}).empty());
}

TEST_F(GameSoundTest, AFinishedRoomChimesWhereItStands) {
    build().showRoom(CellType::floor);
    const std::optional<std::pair<int, int>> spot = buildableSpot();
    ASSERT_TRUE(spot);
    build().moveRoom(spot->first, spot->second);
    Room* room = build().room;
    build().buildRoom();
    frames(90);  // older than a second, or its completion is silent
    // Paying the room's full price into its inventory completes construction on the next frame.
    room->inventory->add(Resource::energy, room->price.energy);
    room->inventory->add(Resource::material, room->price.material);
    room->inventory->add(Resource::food, room->price.food);
    frames(1);
    ASSERT_TRUE(room->constructed());

    EXPECT_EQ(test::playedSounds(audio(), false).back(), "room_build_complete");
    const pf::Point screen = game_->render->gridToScreen({room->avgCenterX, room->avgCenterY});
    ASSERT_TRUE(screen.x > 0 && screen.x < Settings::STAGE_W && screen.y > 0 && screen.y < Settings::STAGE_H);
    // c maps screen x to -1..1 across the stage, and pan is 0.9·c·|c|. For example, x at three
    // quarters of the width gives c = 0.5 and a pan of 0.225.
    const double c = std::clamp(2 * (screen.x / Settings::STAGE_W - 0.5), -1.0, 1.0);
    EXPECT_NEAR(lastPlay().pan, 0.9 * c * std::abs(c), 1e-9);
    const double zoom = game_->render->get_zoom();
    // The factor grows from 0.6 at zoom 0.5 to 1.0 at zoom 4, since (4 − 0.5) / 3.5 = 1.
    const double zoomFactor = 0.6 + 0.4 * std::pow((zoom - 0.5) / 3.5, 2);
    EXPECT_NEAR(lastPlay().volume, SoundManager::getValue("room_build_complete") * zoomFactor, 1e-9) << "on the stage";
}

TEST_F(GameSoundTest, TheWorldSetsTheAmbienceLevel) {
    audio().clearCalls();
    WorldEffects& world = build().station->effects();
    headless_.clock().advance(200);
    world.setAmbienceLevel(0.5);
    EXPECT_EQ(test::playedSounds(audio()), std::vector<std::string>{"flyer_ambience"});
    // The ambience volume is the configured value scaled by the level.
    EXPECT_NEAR(audio().calls().back().volume, 0.5 * SoundManager::getValue("flyer_ambience"), 1e-12);
    world.setAmbienceLevel(0);
    // A level of 0 stops the ambience rather than playing it silently.
    EXPECT_EQ(audio().calls().back().kind, Kind::Stop);
}

// The music at start is the configured mode's track (the normal one: the shipped values name no
// mode), started once by the game root's set-up, whatever the mode of the game it then resumes; the
// ending, hidden from the start, adds no track of its own, not even when the window is resized.
TEST(MusicAtStart, AResumedPlusGamePlaysTheConfiguredTrackOnce) {
    std::string store;
    {
        test::InterfaceHarness first;
        // Resetting with mode 1 starts a plus game, which is then saved and captured as the store
        // for the second harness.
        first.game().reset(false, 1);
        SaveManager::save();
        store = pf::JsonText::write(SaveManager::data().values());
    }
    test::InterfaceHarness ui({.store = store});
    ASSERT_EQ(Settings::GAME_MODE, 1) << "the plus game was resumed";
    ui.untilMenuShows();
    // Resizing twice checks that window resizes start no extra track.
    ui.headless().window().resize(1280, 720);
    ui.advance(2);
    ui.headless().window().resize(1280, 800);
    ui.advance(2);

    std::vector<std::string> tracks;
    for (const std::string& name : test::playedSounds(ui.headless().audio())) {
        // An rfind at position 0 keeps only the names that start with "music/".
        if (name.rfind("music/", 0) == 0) tracks.push_back(name);
    }
    EXPECT_EQ(tracks, std::vector<std::string>{"music/normal"});
    EXPECT_EQ(SoundManager::currentTrack(), Music::normal);
}

}  // namespace
}  // namespace bh
