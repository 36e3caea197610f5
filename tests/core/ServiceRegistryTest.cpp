/*
 * Checks that the service registry knows every service registered in the game's sources and that
 * its resets bring services back to their start state. The fixture owns a headless platform on a
 * temporary folder and two grids that services are given, and touches() pairs each service name
 * with one change that moves it away from its start state. One test scans the source tree with a
 * regex for registrations and compares the sorted names with the touches and with the registry.
 * The others apply the touches and check resetAll, resetForNewGame and the refusal of malformed
 * registrations against notAtStart() and a few direct reads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "core/Fullscreen.h"
#include "core/ServiceRegistry.h"
#include "core/Settings.h"
#include "core/WorldArena.h"
#include "core/WorldRandom.h"
#include "gui/FontSettings.h"
#include "gui/TaskPicker.h"
#include "platform/Bitmap.h"
#include "platform/headless/HeadlessPlatform.h"
#include "progression/GameCenter.h"
#include "progression/SaveManager.h"
#include "progression/SteamWrap.h"
#include "renderers/ItemRenderer.h"
#include "renderers/ParticleManager.h"
#include "renderers/Renderer.h"
#include "renderers/TextureManager.h"
#include "save/ClassRegistry.h"
#include "shell/Shaker.h"
#include "shell/WindowsVersion.h"
#include "support/FreshServices.h"
#include "support/GameTestSupport.h"
#include "world/grid/Cell.h"
#include "world/grid/Grid.h"
#include "world/grid/GridManager.h"
#include "world/grid/LevelData.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

// Lists are compared by name, so `service` must match a registration's `.name` exactly; namesOf
// sorts these names before any comparison.
struct Touch {
    std::string service;
    std::function<void()> change;  // moves the service away from its start state
};

// Everything a test needs to move every service away from its start state; the platform and the
// objects lent to services outlive the services' use of them.
class ServiceRegistryTest : public ::testing::Test {
protected:
    // C++ runs this body before destroying any member, so the reset happens while headless_, the
    // grids and shared_ still exist.
    ~ServiceRegistryTest() override { ServiceRegistry::resetAll(); }  // before the platform goes

    // One change per registered service that keeps state.
    std::vector<Touch> touches() {
        // Because namesOf sorts, the order here does not matter for the name comparisons;
        // ResetAllPutsEveryTouchedServiceBackAtItsStart applies the changes in this order and
        // checks each one just after it runs.
        return {
            {"ClassRegistry", [] { ClassRegistry::add<Serializable>("test.Service"); }},
            {"FontSettings", [] { FontSettings::getDefaultTextFormat(); }},
            {"Fullscreen", [this] { Fullscreen::setWindow(&headless_.window()); }},
            {"GameCenter", [this] { GameCenter::init(headless_.platform()); }},
            {"Grid", [this] { moveSharedCell(); }},
            {"GridManager", [] { GridManager::buildResourceCellCache(*WorldArena::make<Station>()); }},
            {"ItemRenderer", [] { ItemRenderer::update(10, 20, 30); }},
            {"LevelData", [] { LevelData::setLoader([](const std::string&) { return std::nullopt; }); }},
            {"ParticleManager", [] { ParticleManager::add(ParticleType::explosion, 0, 0, 0, 0, 0, 0, 0, 1); }},
            {"Renderer", [] { loadSheet(); }},
            {"SaveManager", [this] { SaveManager::init(headless_.platform()); }},
            {"Settings", [] { Settings::MUSIC_ENABLED = false; }},
            {"Shaker", [] { Shaker::shakeDuration(5); }},
            {"SoundManager", [this] { SoundManager::init(headless_.platform()); }},
            {"SteamWrap", [] { SteamWrap::whenTrace = [](const std::string&) {}; }},
            {"TaskPicker", [] { TaskPicker::MARGIN_R = TaskPicker::MARGIN_R_SMALL; }},  // as the small layout leaves it
            {"TextureManager", [] { TextureManager::defineSprite("dot", 0, 0, 2, 2, -1, -1, 0, 0, 4, 4, false); }},
            {"WindowsVersion", [] { WindowsVersion::init(); }},
            {"WorldArena", [] { WorldArena::make<int>(1); }},
            {"WorldRandom", [] { WorldRandom::simulation().next(); }},
        };
    }

    // A cell that two grids list, placed elsewhere by one of them.
    void moveSharedCell() {
        // Both grids list shared_ at (0, 0); the third call also lists it in second_ at (1, 0),
        // and ResetAll expects "Grid" among the changed services after this.
        first_.set(0, 0, &shared_);
        second_.set(0, 0, &shared_);
        second_.set(1, 0, &shared_);
    }

    // Defines the sprite before Renderer::init, whose loader returns an 8 by 8 bitmap of 64 zero
    // pixels for any path it is asked for.
    static void loadSheet() {
        TextureManager::defineSprite("dot", 0, 0, 2, 2, -1, -1, 0, 0, 4, 4, false);
        Renderer::init(
            [](const std::string&) { return std::make_shared<pf::Bitmap>(8, 8, std::vector<std::uint32_t>(64, 0)); });
    }

    // Members are built in declaration order, so folder_ exists before headless_ reads
    // folder_.path, and they are destroyed in reverse order after the destructor body.
    test::FreshServices services_;
    test::TemporaryFolder folder_;
    pf::HeadlessPlatform headless_{test::headlessOptions(folder_.path)};
    Cell shared_{CellType::floor};
    Grid first_;
    Grid second_;
};

// Takes its argument by const reference and returns a sorted copy of the names, so the result can
// be compared with the sorted scan and registry lists.
std::vector<std::string> namesOf(const std::vector<Touch>& touches) {
    std::vector<std::string> names;
    for (const Touch& touch : touches) names.push_back(touch.service);
    std::sort(names.begin(), names.end());
    return names;
}

// The names of the registrations written in the game's sources.
std::vector<std::string> registrationsInSources() {
    // Captures X from text shaped like `ServiceRegistration r({ .name = "X"`, with any whitespace
    // between the tokens; a registration written in any other shape is not found.
    const std::regex registration(R"re(ServiceRegistration\s+\w+\(\{\s*\.name\s*=\s*"([^"]+)")re");
    const std::filesystem::path sources = std::filesystem::path(BRENHAVLIN_SOURCE_DIR) / "src";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        // Only .cpp files are read, so a registration placed in a header would be missed.
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // A file may hold several registrations; each match adds its captured name.
        for (std::sregex_iterator it(text.begin(), text.end(), registration), end; it != end; ++it) {
            names.push_back((*it)[1].str());
        }
    }
    // Sorting removes the dependence on the order of the directory walk.
    std::sort(names.begin(), names.end());
    return names;
}

// A service added to the sources needs its touch above; the touches link it into this test.
TEST_F(ServiceRegistryTest, KnowsEveryServiceOfTheSourcesAndEachCanBeTouched) {
    const std::vector<std::string> written = registrationsInSources();
    // Without this, a wrong source path or a regex that matches nothing would let three empty
    // lists compare equal and pass.
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(namesOf(touches()), written);
    // Comparing with the sorted scan means names() must return the names sorted.
    EXPECT_EQ(ServiceRegistry::names(), written);
}

TEST_F(ServiceRegistryTest, ResetAllPutsEveryTouchedServiceBackAtItsStart) {
    // The fixture's FreshServices must leave every service at its start before any touch.
    ASSERT_TRUE(ServiceRegistry::notAtStart().empty());
    for (const Touch& touch : touches()) {
        touch.change();
        // Only the touched service has to be listed; services changed by earlier touches may be
        // listed too.
        const std::vector<std::string> changed = ServiceRegistry::notAtStart();
        EXPECT_NE(std::find(changed.begin(), changed.end(), touch.service), changed.end())
            << touch.service << " does not see its own change";
    }
    // After all touches, notAtStart() must list every service, in sorted order, since namesOf
    // sorts.
    EXPECT_EQ(ServiceRegistry::notAtStart(), namesOf(touches()));

    // Everything is reset at once; the reads below check a sample of start values directly as well
    // as through notAtStart().
    ServiceRegistry::resetAll();

    EXPECT_EQ(ServiceRegistry::notAtStart(), std::vector<std::string>{});
    EXPECT_TRUE(Settings::MUSIC_ENABLED);
    EXPECT_EQ(TextureManager::find("dot"), nullptr);
    EXPECT_EQ(Renderer::sheet(), nullptr);
    EXPECT_FALSE(ClassRegistry::contains("test.Service"));
    EXPECT_EQ(WorldArena::currentCount(), 0u);
}

TEST_F(ServiceRegistryTest, ANewGameRestartsOnlyWhatTheLastGameChanged) {
    const double defaultRange = Settings::WEAPON_RANGE;
    for (const Touch& touch : touches()) touch.change();
    // An upgrade changes a run-time setting during play; resetForNewGame must undo it while
    // keeping the player's MUSIC_ENABLED option.
    Settings::WEAPON_RANGE = Settings::WEAPON_RANGE_UPGRADE;
    // Taken after the touches, so it counts the WorldArena object from its touch and the Station
    // built by the GridManager touch.
    const std::size_t objects = WorldArena::currentCount();

    ServiceRegistry::resetForNewGame();

    EXPECT_EQ(Settings::WEAPON_RANGE, defaultRange) << "the upgrade is undone";
    EXPECT_FALSE(Settings::MUSIC_ENABLED) << "the player's option stays";
    EXPECT_FALSE(GridManager::resourceCellCache().has_value());
    EXPECT_EQ(WorldArena::currentCount(), 0u);
    // The old world's objects move to the previous generation rather than being freed, so their
    // count stays readable.
    EXPECT_EQ(WorldArena::previousCount(), objects) << "the last game stays readable";
    // What the program set up at start stays: the saved classes, the level loader, the sheet and
    // the atlas, the store.
    const std::vector<std::string> changed = ServiceRegistry::notAtStart();
    // These five are still listed by notAtStart(), so resetForNewGame leaves what they set up
    // untouched.
    for (const char* kept : {"ClassRegistry", "LevelData", "Renderer", "SaveManager", "TextureManager"}) {
        EXPECT_NE(std::find(changed.begin(), changed.end(), kept), changed.end()) << kept;
    }
}

// The brace lists appear to be name, reset action and start check, as the "test.NoReset" and
// "test.NoCheck" names suggest; an empty std::function counts as a missing part.
TEST_F(ServiceRegistryTest, RefusesASecondServiceOfOneNameAndAServiceWithoutItsParts) {
    const std::function<void()> nothing = [] {};
    const std::function<bool()> always = [] { return true; };
    EXPECT_THROW(ServiceRegistry::add({"Settings", nothing, always}), std::logic_error);
    EXPECT_THROW(ServiceRegistry::add({"", nothing, always}), std::logic_error);
    EXPECT_THROW(ServiceRegistry::add({"test.NoReset", {}, always}), std::logic_error);
    EXPECT_THROW(ServiceRegistry::add({"test.NoCheck", nothing, {}}), std::logic_error);
    // Each refused add leaves the registry as it was: "Settings" stays listed once and no "test."
    // name is added.
    const std::vector<std::string> names = ServiceRegistry::names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Settings"), 1);
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.starts_with("test."); }),
              0);
}

}  // namespace
}  // namespace bh
