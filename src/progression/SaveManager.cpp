#include "progression/SaveManager.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "actors/EnemyManager.h"
#include "core/ServiceRegistry.h"
#include "core/Settings.h"
#include "grid/Station.h"
#include "gui/MenuProgress.h"
#include "platform/Backend.h"
#include "platform/Event.h"
#include "platform/JsonText.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/Platform.h"
#include "platform/Stage.h"
#include "platform/Timers.h"
#include "progression/MissionManager.h"
#include "save/Deserializer.h"
#include "save/JsonTree.h"
#include "save/LoadError.h"
#include "save/Serializer.h"
#include "tutorial/TutorialManager.h"
#include "world/World.h"

namespace bh {
namespace {

struct State {
    pf::Platform* platform = nullptr;
    std::unique_ptr<pf::KeyValueStore> data;
    pf::TimerId autosave = 0;
    World* world = nullptr;
    TutorialManager* tutorial = nullptr;
    MissionManager* missions = nullptr;
    bool saving = false;  // armed by the game root's first reset
    bool saveInProgress = false;
    bool saveIsQueued = false;
    SaveManager::Clock clock;
    SaveManager::KeyObserver keyObserver;
};

State& state() {
    static State instance;
    return instance;
}

// Identifies the store's listeners on the stage.
const int kListenerOwner = 0;

bool atStart() {
    const State& s = state();
    return s.platform == nullptr && s.data == nullptr && s.autosave == 0 && s.world == nullptr &&
           s.tutorial == nullptr && s.missions == nullptr && !s.saving && !s.saveInProgress && !s.saveIsQueued &&
           !s.clock && !s.keyObserver;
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

// Clears the in-progress flag however the writing ends, an exception included: otherwise no save
// would ever run again in this session.
class SaveInProgress {
public:
    SaveInProgress() { state().saveInProgress = true; }
    ~SaveInProgress() { state().saveInProgress = false; }
    SaveInProgress(const SaveInProgress&) = delete;
    SaveInProgress& operator=(const SaveInProgress&) = delete;
};

// The tuning values a loading station changes (its upgrades apply their effects): put back when the
// load fails, so a new game does not start with the broken save's upgrades.
class RuntimeSettings {
public:
    RuntimeSettings() {
        for (const std::string_view name : Settings::runtimeNames()) {
            if (auto value = Settings::get(name)) values_.emplace_back(name, std::move(*value));
        }
    }
    void restore() const {
        for (const auto& [name, value] : values_) Settings::set(name, value);
    }

private:
    std::vector<std::pair<std::string_view, SettingValue>> values_;
};

// A stored JSON text as a value; an unreadable text fails the load with the key's name.
Json parseRecord(const std::string& text, const char* key) {
    std::optional<Json> value = pf::JsonText::parseOrdered(text);
    if (!value) throw LoadError(std::string("the saved \"") + key + "\" is not valid JSON text");
    return std::move(*value);
}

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

void SaveManager::setObjects(World* world, TutorialManager* tutorial, MissionManager* missions) {
    State& s = state();
    s.world = world;
    s.tutorial = tutorial;
    s.missions = missions;
}

void SaveManager::startSaving() { state().saving = true; }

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
    const int callMode = Settings::GAME_MODE;
    const RuntimeSettings before;
    loadMissions();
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
    try {
        restoreStation();
        return true;
    } catch (const std::exception& error) {
        PF_LOG("Failed to load station");
        PF_LOG(std::string("The saved game could not be read back: ") + error.what());
        before.restore();
        Settings::GAME_MODE = callMode;
        keepFailedStore();
        return false;
    }
}

void SaveManager::restoreStation() {
    State& s = state();
    if (s.world == nullptr) throw std::logic_error("setObjects() has not run");
    // Everything is read and checked before anything of the running game changes.
    std::optional<JsonTree> table = parseTable();
    if (!table) throw LoadError("the saved \"objects\" is not valid JSON text");
    if (!table->root().isList()) throw LoadError("the saved-object table is not a list");
    const std::size_t entries = table->root().size();
    if (entries > kMaxSavedObjects) {
        throw LoadError("the saved-object table holds " + std::to_string(entries) + " entries, over the limit of " +
                        std::to_string(kMaxSavedObjects));
    }
    const std::int64_t index = pf::parseInt(textOf("station")).value_or(0);
    if (index < 0 || index >= static_cast<std::int64_t>(entries)) {
        throw LoadError("the saved station index " + std::to_string(index) + " is not in the table");
    }
    const Json enemies = parseRecord(textOf("enemies"), "enemies");
    const double time = pf::parseFloat(textOf("tutorial_time"));
    const std::optional<std::int64_t> rotations = pf::parseInt(textOf("tutorial_rotations"));

    Deserializer reader(std::move(*table));
    Station* station = Station::loadFromReader(reader, static_cast<int>(index));
    // Counts the totals too, before the tutorial below checks anything.
    s.world->resumeStation(*station, &enemies);
    if (s.tutorial != nullptr) {
        // The tutorial goes on where it was (a restored clock lets timed lessons pass as they had).
        // A clock that is not a finite count of seconds, or a count beyond an int, starts from 0.
        const std::optional<double> clock = std::isfinite(time) && time >= 0 ? std::optional<double>(time) : 0.0;
        std::optional<int> turns;
        if (rotations && *rotations >= 0 && *rotations <= INT32_MAX) turns = static_cast<int>(*rotations);
        s.tutorial->reset(clock, turns);
    }
}

std::optional<JsonTree> SaveManager::parseTable() {
    // Read where the store holds it: the table is megabytes of text.
    const nlohmann::ordered_json& values = data().values();
    const auto stored = values.find("objects");
    if (stored != values.end() && stored->is_string()) {
        return JsonTree::parse(stored->get_ref<const std::string&>(), pf::JsonText::kMaxDepth);
    }
    return JsonTree::parse(textOf("objects"), pf::JsonText::kMaxDepth);
}

void SaveManager::keepFailedStore() {
    pf::KeyValueStore& store = data();
    if (!store.writable()) return;
    const std::string evidence = pf::JsonText::write(store.values());
    for (int n = 1; n < 100; ++n) {
        const std::string path = store.path() + FAILED_LOAD_SUFFIX + std::to_string(n);
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
            // The same store failing again (a game that never saved in between) is kept once.
            std::ifstream earlier(path, std::ios::binary);
            const std::string kept((std::istreambuf_iterator<char>(earlier)), std::istreambuf_iterator<char>());
            if (kept == evidence) return;
            continue;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << evidence;
        out.close();
        if (out) {
            PF_LOG("Kept a copy of the store that failed to load as " + path);
        } else {
            PF_LOG("Couldn't keep a copy of the store that failed to load: " + path);
        }
        return;
    }
    PF_LOG("Couldn't keep a copy of the store that failed to load: too many earlier copies");
}

MenuProgress& SaveManager::menuProgress() {
    static StoreForMenu store;
    return store;
}

void SaveManager::setClock(Clock clock) { state().clock = std::move(clock); }

void SaveManager::setKeyObserver(KeyObserver observer) { state().keyObserver = std::move(observer); }

double SaveManager::now() {
    const State& s = state();
    if (s.clock) return s.clock();
    const double ms = s.platform != nullptr ? s.platform->clock().wallMs() : 0;
    return std::floor(ms / 1000) * 1000;
}

bool SaveManager::sameSecondAsStored(double nowMs) {
    if (!hasSave()) return false;
    const double stored = pf::parseFloat(textOf("timestamp"));
    const double since = nowMs - (std::isnan(stored) ? 0 : stored);
    // A stored time ahead of this clock (set back, or another machine's) never stops saving.
    return since >= 0 && since < MIN_SAVE_INTERVAL_MS;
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

void SaveManager::save() {
    State& s = state();
    if (s.world == nullptr) {
        PF_LOG("No data to save, run setObjects() first!");
        return;
    }
    if (!s.saving) {
        PF_LOG("No game to save before the first reset");
        return;
    }
    if (s.saveInProgress) {
        PF_LOG("New save requested while saving in progress, queuing save");
        s.saveIsQueued = true;
        return;
    }
    const double nowMs = now();
    if (sameSecondAsStored(nowMs)) {
        PF_LOG("already saved less than 500ms seconds ago, bailing");
        return;
    }
    try {
        const SaveInProgress writing;
        write(nowMs);
    } catch (const std::exception& error) {
        // Nothing was flushed: the store holds the last save, in memory and on disk.
        PF_LOG(std::string("Couldn't save: ") + error.what());
    }
    handleSaveCompleted();
}

void SaveManager::write(double nowMs) {
    // The new store is put together apart and replaces the held one only once it is whole: a save
    // that fails part-way leaves the store as it was, in memory and on disk.
    nlohmann::ordered_json values = storeValues(nowMs);
    // The table is text inside the store, so the store's own check before writing does not see
    // into it: a table that does not read back is never written.
    if (!Json::accept(values["objects"].get_ref<const std::string&>())) {
        throw std::runtime_error("the saved-object table does not read back");
    }
    data().assign(std::move(values));
    if (!data().flush()) PF_LOG("Couldn't write...");
}

nlohmann::ordered_json SaveManager::storeValues(double nowMs) {
    State& s = state();
    if (s.world == nullptr) throw std::logic_error("setObjects() has not run");
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    const auto set = [&](const char* key, nlohmann::ordered_json value) {
        values[key] = std::move(value);
        if (s.keyObserver) s.keyObserver(key);
    };
    Serializer writer;
    set("station", writer.registerObject(s.world->station()));
    set("timestamp", pf::formatNumber(nowMs));
    set("version", std::to_string(Settings::SAVE_VERSION));
    set("enemies", pf::JsonText::write(s.world->enemies().serialize()));
    // Without missions (tests of the store alone) the stored record is kept as it is.
    const std::string keptMissions = textOf("missions");
    set("missions", s.missions != nullptr  ? pf::JsonText::write(s.missions->serialize())
                    : keptMissions.empty() ? R"({"missions":{}})"
                                           : keptMissions);
    // In the shortest text that reads back as the same number, so a resumed clock is the saved one.
    set("tutorial_time", pf::JsonText::write(nlohmann::json(s.tutorial != nullptr ? s.tutorial->time : 0.0)));
    set("tutorial_rotations", std::to_string(s.tutorial != nullptr ? s.tutorial->rotationCount : 0));
    set("tutorial_enabled", truthText(Settings::TUTORIAL_ENABLED));
    set("music_enabled", truthText(Settings::MUSIC_ENABLED));
    set("colorblind_enabled", truthText(Settings::COLORBLIND_ENABLED));
    set("achievements_enabled", truthText(Settings::ACHIEVEMENTS_ENABLED));
    set("fullscreen_enabled", truthText(Settings::FULLSCREEN_ENABLED));
    set("force_screen_scaling", pf::formatNumber(Settings::FORCE_SCREEN_SCALING));
    set("game_mode", std::to_string(Settings::GAME_MODE));
    set("objects", writer.serializeObjectsText());
    return values;
}

void SaveManager::handleSaveCompleted() {
    State& s = state();
    if (s.saveIsQueued) {
        PF_LOG("Save completed with save queued.");
        s.saveIsQueued = false;
        save();
    } else {
        PF_LOG("Save completed, no further save queued");
    }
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
