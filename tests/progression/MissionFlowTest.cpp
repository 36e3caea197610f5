// A returning player's normal game, played by the committed input script (scripts/missions-flow.txt)
// over the store beside it, which holds every mission but two: "research any monolith" (level 0) and
// "research all monoliths (plus)" (the last open one of level 2). The player researches the monolith
// of the instant crew (the list comes over the game), then the other three monoliths of its kind
// (the list again, then the ending), goes home and starts a plus game from the menu. The same script
// drives the whole program here in the harness, where each step is checked as it comes, and the
// real program (ctest runs it whole; runs below stop it at four moments for screenshots).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "core/GameEvent.h"
#include "core/Settings.h"
#include "gui/GUIManager.h"
#include "gui/MainMenu.h"
#include "gui/MessageBar.h"
#include "gui/ending/EndingCinematic.h"
#include "platform/JsonText.h"
#include "platform/KeyValueStore.h"
#include "platform/sdl/PngFile.h"
#include "progression/MissionManager.h"
#include "progression/SaveManager.h"
#include "shell/Game.h"
#include "support/GameTestSupport.h"
#include "support/InterfaceHarness.h"
#include "tutorial/TutorialManager.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

using test::InterfaceHarness;

const std::string kScripts = std::string(BRENHAVLIN_SOURCE_DIR) + "/tests/progression/scripts/";
const std::string kScript = kScripts + "missions-flow.txt";
const std::string kStore = kScripts + "missions-store.json";

// The script's moments, in frames.
constexpr int kFirstResearch = 3545;  // the instant crew's monolith researched
constexpr int kFirstList = 3715;      // the next check: the list over the game
constexpr int kSecondList = 7675;     // the last of the other four researched, its check
constexpr int kEndingShown = 8335;    // the list gone, the ending fades in
constexpr int kTimeline = 8395;       // its timeline starts
constexpr int kHome = 10618;          // the home button
constexpr int kPlusChosen = 10827;    // "yes" to a new plus game
constexpr int kLastFrame = 11200;

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The frame `seconds` into the ending's timeline.
constexpr int endingFrame(double seconds) { return kTimeline + static_cast<int>(seconds * 60); }

class MissionFlowTest : public ::testing::Test {
protected:
    MissionManager& missions() const { return *ui_.game().missions; }
    MissionDisplay& list() const { return *ui_.gui()._missions; }
    EndingCinematic& ending() const { return *ui_.gui()._ending; }
    bool completed(MissionType type) const { return missions().isCompletedPreviously(type); }
    bool researched(Upgrade upgrade) const {
        return ui_.game().build->station->upgrades[static_cast<std::size_t>(upgrade)];
    }
    int played(Sfx sfx) const { return static_cast<int>(std::count(ui_.sounds.begin(), ui_.sounds.end(), sfx)); }
    // The names in the missions record the store holds.
    std::vector<std::string> stored() const {
        std::vector<std::string> names;
        const nlohmann::ordered_json text = SaveManager::data().get("missions");
        if (!text.is_string()) return names;
        const auto record = pf::JsonText::parseOrdered(text.get<std::string>());
        if (!record || !record->contains("missions")) return names;
        for (const auto& [name, value] : (*record)["missions"].items()) names.push_back(name);
        return names;
    }
    bool storedHas(const std::string& name) const {
        const std::vector<std::string> names = stored();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    InterfaceHarness ui_{
        {.width = 1280, .height = 720, .seed = 7, .shippedLevels = true, .script = kScript, .store = fileText(kStore)}};
};

TEST_F(MissionFlowTest, AReturningPlayerCompletesTheLastMissionsWatchesTheEndingAndStartsAPlusGame) {
    ASSERT_FALSE(Settings::TUTORIAL_ENABLED) << "the store turns the tutorial off";
    ASSERT_EQ(stored().size(), 8U);
    ASSERT_FALSE(completed(MissionType::researchAnyMonolith));

    // A normal game; the instant crew's monolith is researched, and the next check shows the list.
    ui_.runUntilFrame(kFirstResearch + 5);
    EXPECT_EQ(Settings::GAME_MODE, 0);
    EXPECT_TRUE(researched(Upgrade::instantCrew));
    EXPECT_TRUE(list().get_isHidden()) << "not before the next check";
    ui_.runUntilFrame(kFirstList);
    EXPECT_FALSE(list().get_isHidden());
    EXPECT_TRUE(ui_.gui().get_inMenu()) << "the game stops under the list";
    EXPECT_TRUE(completed(MissionType::researchAnyMonolith));
    EXPECT_TRUE(storedHas("researchAnyMonolith")) << "saved at once";
    EXPECT_EQ(missions().getCompletedLevel(), 1) << "levels 0 and 1 now complete";

    // The list goes by itself, without an ending: level 0 brings none.
    ui_.runUntilFrame(kFirstList + 11 * 60 + 30);
    EXPECT_EQ(list().state, GUIBase::HIDETRANSITION) << "fading out after 11 s";
    ui_.runUntilFrame(kFirstList + 12 * 60 + 10);
    EXPECT_TRUE(list().get_isHidden());
    EXPECT_TRUE(ending().get_isHidden());
    EXPECT_FALSE(ui_.gui().get_inMenu());
    EXPECT_EQ(played(Sfx::mission_complete), 1);

    // The other four researched: the last open mission of level 2, the list, then the ending.
    ui_.runUntilFrame(kSecondList - 10);
    EXPECT_TRUE(list().get_isHidden());
    ui_.runUntilFrame(kSecondList + 2);
    for (Upgrade upgrade : {Upgrade::instabuilders, Upgrade::minionBoost, Upgrade::infiniteMaterials})
        EXPECT_TRUE(researched(upgrade));
    EXPECT_FALSE(list().get_isHidden());
    EXPECT_TRUE(completed(MissionType::researchAllMonolithsPlus));
    EXPECT_TRUE(storedHas("researchAllMonolithsPlus"));
    EXPECT_EQ(missions().getCompletedLevel(), 2);
    ui_.runUntilFrame(kEndingShown - 5);
    EXPECT_TRUE(ending().get_isHidden());
    ui_.runUntilFrame(kEndingShown + 5);
    EXPECT_FALSE(ending().get_isHidden()) << "the ending fades in as the list fades out";
    EXPECT_EQ(list().state, GUIBase::HIDETRANSITION);
    EXPECT_TRUE(ui_.menu().get_isHidden());
    ui_.runUntilFrame(kTimeline + 5);
    EXPECT_TRUE(ending().get_isShowing());
    EXPECT_TRUE(list().get_isHidden());
    EXPECT_EQ(played(Sfx::ending), 1);
    EXPECT_EQ(SoundManager::currentTrack(), std::nullopt) << "the music stops";
    ui_.runUntilFrame(endingFrame(35) + 5);
    EXPECT_DOUBLE_EQ(ending().text().alpha(), 1);

    // Home: the menu, its list, the music again.
    ui_.runUntilFrame(kHome);
    EXPECT_EQ(ui_.gameEvents.back(), GameEvent::MENU);
    ui_.runUntilFrame(kHome + 80);
    EXPECT_TRUE(ending().get_isHidden());
    EXPECT_TRUE(ui_.menu().get_isShowing());
    EXPECT_FALSE(ui_.menu()._missions->get_isHidden()) << "the menu's default sub-panel";
    EXPECT_EQ(SoundManager::currentTrack(), Music::normal);

    // A new plus game, open now.
    ui_.runUntilFrame(kPlusChosen - 5);
    EXPECT_TRUE(ui_.menu().pickGameType->getIndex(1)->get_enabled());
    EXPECT_TRUE(ui_.menu().pickGameType->getIndex(2)->get_enabled());
    ui_.runUntilFrame(kPlusChosen);
    EXPECT_EQ(ui_.gameEvents.back(), GameEvent::NEW_GAME_PLUS);
    ui_.runUntilFrame(kLastFrame);
    EXPECT_EQ(Settings::GAME_MODE, 1);
    EXPECT_FALSE(ui_.gui().get_inMenu());
    EXPECT_TRUE(list().get_isHidden()) << "the plus game acknowledges everything in silence";
    EXPECT_EQ(played(Sfx::mission_complete), 2);
    EXPECT_EQ(stored().size(), 10U);
}

// --- The real program's pictures ---

struct Shot {
    int frame;
    std::string name;
};

// The real program stopped at each frame, all at once; their last frames, in the order asked.
std::vector<pf::Bitmap> screenshotsAt(const std::vector<Shot>& shots) {
    test::TemporaryFolder folder;
    std::ostringstream command;
    command << "(";
    for (const Shot& shot : shots) {
        const std::string user = folder.path + "/" + shot.name;
        std::filesystem::create_directories(user);
        std::ofstream(user + "/" + SaveManager::FILE_NAME) << fileText(kStore);
        command << " '" << BRENHAVLIN_BINARY_DIR << "/brenhavlin' --headless --seed 7 --frames " << shot.frame
                << " --input '" << kScript << "' --user-dir '" << user << "' --screenshot '" << user
                << ".png' > /dev/null 2>&1 &";
    }
    command << " wait)";
    const int status = std::system(command.str().c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<pf::Bitmap> images;
    for (const Shot& shot : shots) {
        std::optional<pf::Bitmap> image = pf::readPngFile(folder.path + "/" + shot.name + ".png");
        if (!image) throw std::runtime_error("no screenshot of " + shot.name);
        images.push_back(std::move(*image));
    }
    return images;
}

int channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

// Pixels of a rectangle within `tolerance` of a colour on every channel.
int matching(const pf::Bitmap& image, int x0, int y0, int w, int h, std::uint32_t rgb, int tolerance = 12) {
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(image.height(), y0 + h); ++y) {
        for (int x = std::max(0, x0); x < std::min(image.width(), x0 + w); ++x) {
            const std::uint32_t p = image.getPixel(x, y);
            bool close = true;
            for (int shift : {16, 8, 0})
                close = close && std::abs(channel(p, shift) - channel(rgb, shift)) <= tolerance;
            count += close ? 1 : 0;
        }
    }
    return count;
}

// Pixels of a rectangle brighter than `level` on every channel.
int brighter(const pf::Bitmap& image, int x0, int y0, int w, int h, int level) {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const std::uint32_t p = image.getPixel(x, y);
            count += std::min({channel(p, 16), channel(p, 8), channel(p, 0)}) > level ? 1 : 0;
        }
    }
    return count;
}

// The list over the game, and the ending at 10, 20 and 35 s, as the real program draws them in its
// 1280 x 800 window.
TEST(MissionFlowPictures, TheListAndThreeMomentsOfTheEnding) {
    const std::vector<pf::Bitmap> shots = screenshotsAt(
        {{kFirstList + 385, "list"}, {endingFrame(10), "ring"}, {endingFrame(20), "band"}, {endingFrame(35), "end"}});
    const pf::Bitmap& list = shots[0];
    const pf::Bitmap& ring = shots[1];
    const pf::Bitmap& band = shots[2];
    const pf::Bitmap& end = shots[3];
    ASSERT_EQ(list.width(), 1280);
    ASSERT_EQ(list.height(), 800);

    // The list: its lines in the middle of the screen over a dark veil that keeps the game faint.
    EXPECT_GT(matching(list, 540, 340, 560, 260, 0xA1B3CA, 40), 400) << "the lines";
    EXPECT_GT(matching(list, 430, 350, 110, 30, 0xCBE2FF, 40), 100) << "\"missions:\"";
    EXPECT_EQ(brighter(list, 0, 120, 400, 200, 120), 0) << "the game under the veil";
    EXPECT_EQ(brighter(list, 0, 600, 1280, 90, 120), 0);

    // 10 s: the ring, a third into its fold, in its three face colours; no white yet.
    for (std::uint32_t face : {0x3F4144U, 0x2C2E32U, 0x121315U}) {
        EXPECT_GT(matching(ring, 400, 120, 480, 560, face, 2), 2000) << std::hex << face;
    }
    EXPECT_LT(brighter(ring, 0, 0, 1280, 800, 250), 50) << "no white";

    // 20 s: the white band, about 123 wide, from top to bottom around the centre, and the monolith
    // in front of it.
    const int bandTop = brighter(band, 0, 20, 1280, 1, 250);
    EXPECT_GT(bandTop, 110);
    EXPECT_LT(bandTop, 135);
    EXPECT_EQ(brighter(band, 0, 0, 560, 800, 250) + brighter(band, 720, 0, 560, 800, 250), 0) << "only the band";
    EXPECT_GT(brighter(band, 570, 700, 140, 100, 250), 100 * 110) << "down to the bottom";
    EXPECT_GT(matching(band, 570, 250, 140, 320, 0x3F4144, 2) + matching(band, 570, 250, 140, 320, 0x2C2E32, 2), 5000)
        << "the monolith";

    // 35 s: "the end." in full, centred, the white and the monolith gone.
    EXPECT_GT(matching(end, 560, 380, 160, 50, EndingCinematic::TEXT_COLOR, 20), 150);
    EXPECT_LT(brighter(end, 0, 0, 1280, 800, 250), 50);
    EXPECT_LT(matching(end, 0, 0, 1280, 800, 0x3F4144, 2), 20) << "the monolith";
}

}  // namespace
}  // namespace bh
