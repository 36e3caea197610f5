#pragma once
// The local key-value store: one JSON object in a file of its own. Values live in memory between
// flushes. A flush replaces the file atomically (temporary file, fsync, rename) and keeps the
// previous good file as "<name>.bak", so a crash or a full disk never leaves half a store.
// Opening never fails: a file that can't be read or parsed is moved aside as "<name>.corrupt-<n>"
// and the backup (or an empty store) is used instead. Keys stay in the order they were first set,
// and numbers read back exactly (see JsonText).

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <system_error>

namespace pf {

class KeyValueStore {
public:
    // Replaces the final rename of a flush (from the temporary file onto the store). Tests and
    // headless runs use it to simulate a disk that fails at the last moment.
    using RenameFunction =
        std::function<void(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error)>;

    KeyValueStore() = default;

    // Reads the store file at path (absent: an empty store). Forgets anything held before.
    void open(const std::string& path);

    // The stored value, or null when the key is absent.
    nlohmann::ordered_json get(std::string_view key) const;
    bool has(std::string_view key) const;
    void set(std::string_view key, nlohmann::ordered_json value);
    void remove(std::string_view key);
    // Everything held now, as one JSON object.
    const nlohmann::ordered_json& values() const { return values_; }

    // Writes the store file. Returns false, with a log line, when it can't (or when its text would
    // not parse back); the file on disk then still holds what the last successful flush wrote.
    // Never throws.
    bool flush();

    const std::string& path() const { return path_; }
    std::string backupPath() const { return path_ + ".bak"; }
    std::string temporaryPath() const { return path_ + ".tmp"; }

    void setRenameFunction(RenameFunction rename) { rename_ = std::move(rename); }

private:
    void moveAside() const;
    void keepBackupOfCurrentFile() const;

    std::string path_;
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
    RenameFunction rename_;
};

}  // namespace pf
