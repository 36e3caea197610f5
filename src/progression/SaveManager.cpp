#include "progression/SaveManager.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "actors/EnemyManager.h"
#include "core/ServiceRegistry.h"
#include "core/Settings.h"
#include "gui/MenuProgress.h"
#include "platform/Event.h"
#include "platform/JsonText.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/Platform.h"
#include "platform/Stage.h"
#include "platform/Timers.h"
#include "progression/MissionManager.h"

namespace bh {
namespace {

struct State {
    pf::Platform* platform = nullptr;
    std::unique_ptr<pf::KeyValueStore> data;
    pf::TimerId autosave = 0;
    BuildManager* build = nullptr;
    EnemyManager* enemies = nullptr;
    TutorialManager* tutorial = nullptr;
    MissionManager* missions = nullptr;
};

State& state() {
    static State instance;
    return instance;
}

// Identifies the store's listeners on the stage.
const int kListenerOwner = 0;

bool atStart() {
    const State& s = state();
    return s.platform == nullptr && s.data == nullptr && s.autosave == 0 && s.build == nullptr &&
           s.enemies == nullptr && s.tutorial == nullptr && s.missions == nullptr;
}

const ServiceRegistration kRegistration({
    .name = "SaveManager",
    .reset = &SaveManager::reset,
    .atStart = &atStart,
});

const char* truthText(bool value) { return value ? "true" : "false"; }

class StoreForMenu : public MenuProgress {
public:
    void save() override { SaveManager::save(); }
};

}  // namespace

void SaveManager::init(pf::Platform& platform) {
    reset();
    State& s = state();
    s.platform = &platform;
    if (Settings::AUTOSAVE_FREQUENCY > 0) {
        s.autosave = platform.timers().every(static_cast<std::uint32_t>(Settings::AUTOSAVE_FREQUENCY), [] { save(); });
    }
    for (const char* type : {pf::EventType::Deactivate, pf::EventType::Close}) {
        platform.stage().addEventListener(
            type, [](pf::Event&) { save(); }, 0, pf::ListenerKey(&kListenerOwner));
    }
    s.data = std::make_unique<pf::KeyValueStore>();
    s.data->open(platform.system().userDataPath() + FILE_NAME);
    if (!ownsStore()) PF_LOG(storeUnavailableMessage());
}

bool SaveManager::ownsStore() { return data().writable(); }

std::string SaveManager::storeUnavailableMessage() {
    std::string folder = state().platform != nullptr ? state().platform->system().userDataPath() : "";
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    const pf::KeyValueStore* store = state().data.get();
    if (store == nullptr || store->lock() != pf::KeyValueStore::Lock::failed) {
        return "Another copy of the game is already running with the player folder " + folder +
               ". Close it before starting this one: two copies would overwrite each other's saved games.";
    }
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return "The player folder " + folder + " could not be made (" + store->lockFailure() +
               "). The game keeps its settings and saved games there: make sure the folder can be made and "
               "written, then start the game again.";
    }
    return "The game could not lock its saved games in the player folder " + folder + " (" + store->lockPath() + ": " +
           store->lockFailure() +
           "), so it could not keep another copy from overwriting them. Make sure the folder can be written and "
           "holds no folder or link of that name, then start the game again.";
}

pf::KeyValueStore& SaveManager::data() {
    if (state().data == nullptr) throw std::logic_error("the save store is not open");
    return *state().data;
}

std::string SaveManager::textOf(const std::string& key) {
    const nlohmann::ordered_json value = data().get(key);
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return pf::formatNumber(value.get<double>());
    if (value.is_boolean()) return truthText(value.get<bool>());
    if (value.is_null()) return "";
    return value.dump();
}

void SaveManager::loadSettings() {
    PF_LOG("Loading settings...");
    try {
        const std::string scalingText = textOf("force_screen_scaling");
        const double scaling = pf::parseFloat(scalingText);
        if (std::isnan(scaling)) {
            PF_LOG("No settings to load!");
            return;
        }
        Settings::TUTORIAL_ENABLED = textOf("tutorial_enabled") == "true";
        Settings::MUSIC_ENABLED = textOf("music_enabled") == "true";
        Settings::COLORBLIND_ENABLED = textOf("colorblind_enabled") == "true";
        Settings::ACHIEVEMENTS_ENABLED = textOf("achievements_enabled") == "true";
        Settings::FULLSCREEN_ENABLED = textOf("fullscreen_enabled") == "true";
        // Anything but a finite scale above 0 means automatic scaling; a scale out of range is refused.
        if (!Settings::set("FORCE_SCREEN_SCALING", scaling) || Settings::FORCE_SCREEN_SCALING != scaling) {
            PF_LOG("WARNING: failed to set FORCE_SCREEN_SCALING to " + scalingText +
                   " is incorrectly: " + pf::formatNumber(Settings::FORCE_SCREEN_SCALING));
        }
    } catch (const std::exception&) {
        PF_LOG("Failed to load settings");
    }
}

void SaveManager::setObjects(BuildManager* build, EnemyManager* enemies, TutorialManager* tutorial,
                             MissionManager* missions) {
    State& s = state();
    s.build = build;
    s.enemies = enemies;
    s.tutorial = tutorial;
    s.missions = missions;
}

bool SaveManager::hasSave() {
    try {
        const std::optional<std::int64_t> version = pf::parseInt(textOf("version"));
        if (!version || *version != Settings::SAVE_VERSION) return false;
        return !(data().has("station") && textOf("station") == "NULL");
    } catch (const std::exception&) {
        return false;
    }
}

bool SaveManager::load() {
    PF_LOG("Loading...");
    try {
        const std::optional<std::int64_t> stored = pf::parseInt(textOf("game_mode"));
        std::int64_t mode = stored.value_or(0);
        if (mode < 0 || mode > 2) {
            PF_LOG("Game mode was wrong: " + std::to_string(mode));
            mode = 0;
        }
        Settings::GAME_MODE = static_cast<int>(mode);
    } catch (const std::exception&) {
        PF_LOG("Failed to load game type");
    }
    // The station, the enemy waves and the tutorial counters are restored here once the game is
    // saved; until then there is no game to resume.
    return false;
}

void SaveManager::loadMissions() {
    State& s = state();
    if (s.missions == nullptr) return;
    try {
        const std::optional<nlohmann::ordered_json> record = pf::JsonText::parseOrdered(textOf("missions"));
        if (record) {
            s.missions->deserialize(*record);
        } else if (data().has("missions")) {
            PF_LOG("Failed to load missions");
        }
    } catch (const std::exception&) {
        PF_LOG("Failed to load missions");
    }
}

MenuProgress& SaveManager::menuProgress() {
    static StoreForMenu store;
    return store;
}

void SaveManager::save() {
    State& s = state();
    if (s.build == nullptr) {
        PF_LOG("No data to save, run setObjects() first!");
        return;
    }
    pf::KeyValueStore& store = data();
    store.set("tutorial_enabled", truthText(Settings::TUTORIAL_ENABLED));
    store.set("music_enabled", truthText(Settings::MUSIC_ENABLED));
    store.set("colorblind_enabled", truthText(Settings::COLORBLIND_ENABLED));
    store.set("achievements_enabled", truthText(Settings::ACHIEVEMENTS_ENABLED));
    store.set("fullscreen_enabled", truthText(Settings::FULLSCREEN_ENABLED));
    store.set("force_screen_scaling", pf::formatNumber(Settings::FORCE_SCREEN_SCALING));
    if (s.enemies != nullptr) store.set("enemies", pf::JsonText::write(s.enemies->serialize()));
    if (s.missions != nullptr) store.set("missions", pf::JsonText::write(s.missions->serialize()));
    if (!store.flush()) PF_LOG("Couldn't write...");
}

void SaveManager::reset() {
    State& s = state();
    if (s.platform != nullptr) {
        if (s.autosave != 0) s.platform->timers().cancel(s.autosave);
        for (const char* type : {pf::EventType::Deactivate, pf::EventType::Close}) {
            s.platform->stage().removeEventListener(type, pf::ListenerKey(&kListenerOwner));
        }
    }
    s = State{};
}

}  // namespace bh
