#include "progression/SaveManager.h"

#include <algorithm>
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

#include "core/PersistedOption.h"
#include "core/ServiceRegistry.h"
#include "core/Settings.h"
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
#include "world/actors/EnemyManager.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

struct State {
    pf::Platform* platform = nullptr;
    std::unique_ptr<pf::KeyValueStore> data;
    pf::TimerId autosave = 0;
    pf::TimerId waitingSave = 0;  // a save refused for the same second, run once it has passed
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
    return s.platform == nullptr && s.data == nullptr && s.autosave == 0 && s.waitingSave == 0 && s.world == nullptr &&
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

// A value of the store as text: texts as they are, numbers as "%.10g", nothing as "".
std::string textIn(const nlohmann::ordered_json& values, const std::string& key) {
    const auto found = values.find(key);
    if (found == values.end() || found->is_null()) return "";
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number()) return pf::formatNumber(found->get<double>());
    if (found->is_boolean()) return truthText(found->get<bool>());
    return found->dump();
}

// Whether store values hold a game of the current save version with a station.
bool holdsSave(const nlohmann::ordered_json& values) {
    try {
        const std::optional<std::int64_t> version = pf::parseInt(textIn(values, "version"));
        if (!version || *version != Settings::SAVE_VERSION) return false;
        return !(values.contains("station") && textIn(values, "station") == "NULL");
    } catch (const std::exception&) {
        return false;
    }
}

// The game mode of store values into GAME_MODE: one out of range reads as 0.
void loadGameMode(const nlohmann::ordered_json& values) {
    try {
        const std::optional<std::int64_t> stored = pf::parseInt(textIn(values, "game_mode"));
        std::int64_t mode = stored.value_or(0);
        if (mode < 0 || mode > 2) {
            PF_LOG("Game mode was wrong: " + std::to_string(mode));
            mode = 0;
        }
        Settings::GAME_MODE = static_cast<int>(mode);
    } catch (const std::exception&) {
        PF_LOG("Failed to load game type");
    }
}

// Whether the regular file at `path` holds exactly `text`; reads no more than its length.
bool fileHolds(const std::string& path, const std::string& text) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size != text.size()) return false;
    std::ifstream in(path, std::ios::binary);
    std::string kept(text.size(), '\0');
    in.read(kept.data(), static_cast<std::streamsize>(kept.size()));
    return in.gcount() == static_cast<std::streamsize>(kept.size()) && kept == text;
}

// A stored record (the waves, the missions) as a value, or nothing when its text is not JSON or is
// longer than any record a save writes: read as a tree, a text of tiny lists would take dozens of
// times its size.
std::optional<Json> parseRecordText(const std::string& text) {
    if (text.size() > SaveManager::kMaxRecordBytes) return std::nullopt;
    return pf::JsonText::parseOrdered(text);
}

// A stored record as a value; an unreadable text fails the load with the key's name.
Json parseRecord(const std::string& text, const char* key) {
    if (text.size() > SaveManager::kMaxRecordBytes) {
        throw LoadError(std::string("the saved \"") + key + "\" is longer than " +
                        std::to_string(SaveManager::kMaxRecordBytes) + " bytes");
    }
    std::optional<Json> value = parseRecordText(text);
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

std::string SaveManager::textOf(const std::string& key) { return textIn(data().values(), key); }

void SaveManager::loadSettings() {
    PF_LOG("Loading settings...");
    try {
        // Stored settings always hold the scaling as a number: without one there are none to read.
        if (std::isnan(pf::parseFloat(textOf(std::string(kScreenScalingOption.storeKey))))) {
            PF_LOG("No settings to load!");
            return;
        }
        for (const PersistedOption& option : kPersistedOptions) {
            const std::string text = textOf(std::string(option.storeKey));
            if (option.form == PersistedOption::Form::truth) {
                Settings::set(option.setting, text == "true");
                continue;
            }
            // A number the setting refuses, or keeps as another (a scaling that cannot scale is
            // automatic scaling), is named in a warning.
            const double number = pf::parseFloat(text);
            if (!Settings::set(option.setting, number) || Settings::get(option.setting) != SettingValue(number)) {
                PF_LOG("WARNING: failed to set " + std::string(option.setting) + " to " + text +
                       " is incorrectly: " + Settings::toText(Settings::get(option.setting).value()));
            }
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

bool SaveManager::hasSave() { return state().data != nullptr && holdsSave(data().values()); }

bool SaveManager::load() {
    PF_LOG("Loading...");
    const int callMode = Settings::GAME_MODE;
    const RuntimeSettings before;
    const auto undo = [&] {
        before.restore();
        Settings::GAME_MODE = callMode;
    };
    const nlohmann::ordered_json& stored = data().values();
    const bool missionsLoaded = loadMissionsFrom(stored);
    loadGameMode(stored);
    try {
        restoreStation(stored);
        return true;
    } catch (const std::exception& error) {
        PF_LOG("Failed to load station");
        PF_LOG(std::string("The saved game could not be read back: ") + error.what());
        undo();
    }
    // Nothing the player had may go: the next save replaces the store only if a copy was kept,
    // and never makes it the backup, which may hold the last game that loads.
    if (!keepFailedStore(stored)) data().protectFile();
    data().markFileUnfitForBackup();
    return loadBackup(missionsLoaded, undo);
}

bool SaveManager::loadBackup(bool missionsLoaded, const std::function<void()>& undo) {
    pf::KeyValueStore& store = data();
    std::optional<nlohmann::ordered_json> backup;
    try {
        backup = store.readBackup();
        // The store read at open may already be the backup (the store file was missing or broken).
        if (!backup || *backup == store.values() || !holdsSave(*backup)) return false;
        PF_LOG("Trying the game of the backup " + store.backupPath());
        // The store's options are in force already; its missions stay when they read.
        if (!missionsLoaded) loadMissionsFrom(*backup);
        loadGameMode(*backup);
        restoreStation(*backup);
        PF_LOG("Resumed the game of the backup " + store.backupPath() + " in place of the store's");
        return true;
    } catch (const std::exception& error) {
        PF_LOG(std::string("The backup's game could not be read back either: ") + error.what());
        undo();
    }
    if (backup) keepFailedStore(*backup);
    return false;
}

void SaveManager::restoreStation(const nlohmann::ordered_json& values) {
    State& s = state();
    if (s.world == nullptr) throw std::logic_error("setObjects() has not run");
    // Everything is read and checked before anything of the running game changes.
    std::optional<JsonTree> table = parseTable(values);
    if (!table) throw LoadError("the saved \"objects\" is not valid JSON text");
    if (!table->root().isList()) throw LoadError("the saved-object table is not a list");
    const std::size_t entries = table->root().size();
    if (entries > kMaxSavedObjects) {
        throw LoadError("the saved-object table holds " + std::to_string(entries) + " entries, over the limit of " +
                        std::to_string(kMaxSavedObjects));
    }
    const std::int64_t index = pf::parseInt(textIn(values, "station")).value_or(0);
    if (index < 0 || index >= static_cast<std::int64_t>(entries)) {
        throw LoadError("the saved station index " + std::to_string(index) + " is not in the table");
    }
    const Json enemies = parseRecord(textIn(values, "enemies"), "enemies");
    const double time = pf::parseFloat(textIn(values, "tutorial_time"));
    const std::optional<std::int64_t> rotations = pf::parseInt(textIn(values, "tutorial_rotations"));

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

std::optional<JsonTree> SaveManager::parseTable(const nlohmann::ordered_json& values) {
    // Read where the store holds it: the table is megabytes of text.
    const auto stored = values.find("objects");
    if (stored != values.end() && stored->is_string()) {
        return JsonTree::parse(stored->get_ref<const std::string&>(), pf::JsonText::kMaxDepth);
    }
    return JsonTree::parse(textIn(values, "objects"), pf::JsonText::kMaxDepth);
}

bool SaveManager::keepFailedStore(const nlohmann::ordered_json& values) {
    pf::KeyValueStore& store = data();
    if (!store.writable()) return true;  // a store that only reads never replaces its file
    // Only bookkeeping: whatever goes wrong here must not stop the game from starting.
    try {
        const std::string evidence = pf::JsonText::write(values);
        for (std::uint64_t n = 1;; ++n) {
            const std::string path = store.path() + FAILED_LOAD_SUFFIX + std::to_string(n);
            std::error_code error;
            const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
            if (std::filesystem::exists(status)) {
                // The same store failing again (a game that never saved in between) is kept once.
                // Anything but a file (a folder, a pipe, a link) is not ours to read.
                if (std::filesystem::is_regular_file(status) && fileHolds(path, evidence)) return true;
                continue;
            }
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << evidence;
            out.close();
            if (!out) {
                PF_LOG("Couldn't keep a copy of the store that failed to load: " + path);
                return false;
            }
            PF_LOG("Kept a copy of the store that failed to load as " + path);
            return true;
        }
    } catch (const std::exception& error) {
        PF_LOG(std::string("Couldn't keep a copy of the store that failed to load: ") + error.what());
        return false;
    }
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

void SaveManager::loadMissions() { loadMissionsFrom(data().values()); }

bool SaveManager::loadMissionsFrom(const nlohmann::ordered_json& values) {
    State& s = state();
    if (s.missions == nullptr) return false;
    try {
        const std::optional<nlohmann::ordered_json> record = parseRecordText(textIn(values, "missions"));
        if (record) {
            s.missions->deserialize(*record);
            return true;
        }
        if (values.contains("missions")) PF_LOG("Failed to load missions");
    } catch (const std::exception&) {
        PF_LOG("Failed to load missions");
    }
    return false;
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
        saveOnceTheSecondHasPassed();
        return;
    }
    cancelWaitingSave();  // this save writes what it would have written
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
    const auto set = [&](std::string_view key, nlohmann::ordered_json value) {
        values[std::string(key)] = std::move(value);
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
    // A truth as "true" or "false", a number in the game's number text.
    for (const PersistedOption& option : kPersistedOptions) {
        set(option.storeKey, Settings::toText(Settings::get(option.setting).value()));
    }
    set("game_mode", std::to_string(Settings::GAME_MODE));
    set("objects", writer.serializeObjectsText());
    return values;
}

void SaveManager::saveOnceTheSecondHasPassed() {
    State& s = state();
    if (s.platform == nullptr || s.waitingSave != 0) return;
    // The refused save may hold something the stored one does not (a mission just completed). Saves
    // are stamped in whole seconds, so the next one of the wall clock passes the guard.
    const double intoSecond = std::fmod(s.platform->clock().wallMs(), 1000.0);
    const double untilNext = std::isfinite(intoSecond) ? std::clamp(1000.0 - intoSecond, 1.0, 1000.0) : 1000.0;
    const auto delay = static_cast<std::uint32_t>(std::ceil(untilNext));
    s.waitingSave = s.platform->timers().once(delay, [] {
        state().waitingSave = 0;
        save();
    });
}

void SaveManager::cancelWaitingSave() {
    State& s = state();
    if (s.waitingSave == 0) return;
    if (s.platform != nullptr) s.platform->timers().cancel(s.waitingSave);
    s.waitingSave = 0;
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
        if (s.waitingSave != 0) s.platform->timers().cancel(s.waitingSave);
        for (const char* type : {pf::EventType::Deactivate, pf::EventType::Close}) {
            s.platform->stage().removeEventListener(type, pf::ListenerKey(&kListenerOwner));
        }
    }
    s = State{};
}

}  // namespace bh
