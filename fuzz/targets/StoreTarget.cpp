#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/NullWorldEffects.h"
#include "core/ServiceRegistry.h"
#include "core/Settings.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/FuzzPlayerFolder.h"
#include "fuzz/targets/SettingsChecks.h"
#include "platform/JsonText.h"
#include "platform/KeyValueStore.h"
#include "platform/StoreText.h"
#include "progression/SaveManager.h"
#include "world/World.h"
#include "world/WorldClock.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every key of a saved store, in the order a save writes them.
const std::vector<std::string> kStoreKeys = {"station",
                                             "timestamp",
                                             "version",
                                             "enemies",
                                             "missions",
                                             "tutorial_time",
                                             "tutorial_rotations",
                                             "tutorial_enabled",
                                             "music_enabled",
                                             "colorblind_enabled",
                                             "achievements_enabled",
                                             "fullscreen_enabled",
                                             "force_screen_scaling",
                                             "game_mode",
                                             "objects"};

Verdict checkStore(const fs::path& file, std::string_view given) {
    bh::SaveManager::init(storePlatform().platform());
    if (!bh::SaveManager::ownsStore()) return "the store is locked with no other copy running";
    bh::SaveManager::loadSettings();
    // As the game does: the saved game is loaded only when the store holds one. No world is handed
    // over here, so that load fails.
    const bool gameFailed = bh::SaveManager::hasSave() && !bh::SaveManager::load();
    if (Verdict settings = SettingsChecks::check(); !settings.empty()) return settings;

    // A world of its own empty station, on the store's platform.
    bh::WorldClock clock(storePlatform().platform().tweens());
    bh::World world(bh::NullWorldEffects::instance(), clock);
    bh::SaveManager::setObjects(&world, nullptr, nullptr);
    bh::SaveManager::startSaving();
    // A clock far from any stored timestamp, so the save is never taken for a repeat.
    bh::SaveManager::setClock([] { return -1e300; });
    bh::SaveManager::save();
    bh::SaveManager::setObjects(nullptr, nullptr, nullptr);

    const std::string written = readFile(file);
    const std::optional<nlohmann::ordered_json> reread = pf::JsonText::parseOrdered(written);
    if (!reread || !reread->is_object()) return "the saved store does not read back";
    if (pf::JsonText::write(*reread) != written) return "the saved store is not written the way it reads";
    std::vector<std::string> keys;
    for (const auto& [key, value] : reread->items()) {
        keys.push_back(key);
        if (key != "station" && !value.is_string()) return "the saved \"" + key + "\" is not text";
    }
    if (keys != kStoreKeys) return "a save wrote other keys than the store's, or in another order";

    const std::optional<nlohmann::ordered_json> original =
        given.size() <= pf::KeyValueStore::kMaxFileBytes ? pf::StoreText::parse(given) : std::nullopt;
    if (!original) return "";
    // A store whose game failed to load never takes the backup's place: the backup may hold the last
    // game that loads.
    if (gameFailed) return fs::exists(file.string() + ".bak") ? "a store whose game failed became the backup" : "";
    if (readFile(file.string() + ".bak") != given) return "the backup is not the store file it replaced";
    return "";
}

}  // namespace

Verdict storeFile(Input input) {
    const fs::path folder = playerFolder();
    emptyPlayerFolder();
    std::error_code ignored;
    const fs::path file = folder / bh::SaveManager::FILE_NAME;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));

    bh::Settings::resetToDefaults();
    const Verdict verdict = checkStore(file, asText(input));
    // The store, the saved classes the world registered, its arena and the settings.
    bh::ServiceRegistry::resetAll();
    fs::remove_all(folder, ignored);
    return verdict;
}

}  // namespace fuzz
