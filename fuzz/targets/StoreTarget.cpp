#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "core/WorldArena.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/SettingsChecks.h"
#include "grid/BuildManager.h"
#include "platform/JsonText.h"
#include "platform/KeyValueStore.h"
#include "platform/headless/HeadlessPlatform.h"
#include "progression/SaveManager.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// In memory where the system offers it: every save forces its files to the disk.
fs::path playerFolder() {
    static const fs::path folder = [] {
        std::error_code error;
        const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("brenhavlin-fuzz-store-" + std::to_string(::getpid()));
    }();
    return folder;
}

pf::HeadlessPlatform& headless() {
    static pf::HeadlessPlatform instance([] {
        pf::HeadlessOptions options;
        options.userDir = playerFolder().string();
        options.font = pf::HeadlessOptions::Font::FixedMetrics;
        options.frameHistory = 1;
        return options;
    }());
    return instance;
}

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
    bh::SaveManager::init(headless().platform());
    if (!bh::SaveManager::ownsStore()) return "the store is locked with no other copy running";
    bh::SaveManager::loadSettings();
    bh::SaveManager::hasSave();
    bh::SaveManager::load();
    if (Verdict settings = SettingsChecks::check(); !settings.empty()) return settings;

    bh::BuildManager build;
    bh::SaveManager::setObjects(&build, nullptr, nullptr, nullptr);
    bh::SaveManager::startSaving();
    // A clock far from any stored timestamp, so the save is never taken for a repeat.
    bh::SaveManager::setClock([] { return -1e300; });
    bh::SaveManager::save();
    bh::SaveManager::setObjects(nullptr, nullptr, nullptr, nullptr);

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
        given.size() <= pf::KeyValueStore::kMaxFileBytes ? pf::JsonText::parseOrdered(given) : std::nullopt;
    if (!original || !original->is_object()) return "";
    if (readFile(file.string() + ".bak") != given) return "the backup is not the store file it replaced";
    return "";
}

}  // namespace

Verdict storeFile(Input input) {
    const fs::path folder = playerFolder();
    headless();  // made first: it creates the folder that each input starts from empty
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder, ignored);
    const fs::path file = folder / bh::SaveManager::FILE_NAME;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));

    bh::Settings::resetToDefaults();
    const Verdict verdict = checkStore(file, asText(input));
    bh::SaveManager::reset();
    bh::WorldArena::releaseAll();  // the build manager's station lives in the world arena
    bh::Settings::resetToDefaults();
    fs::remove_all(folder, ignored);
    return verdict;
}

}  // namespace fuzz
