#include "platform/KeyValueStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/JsonText.h"
#include "platform/Log.h"

namespace pf {

namespace fs = std::filesystem;

namespace {

// The JSON object stored in a file, or nothing when the file can't be read or isn't one.
std::optional<nlohmann::ordered_json> readStoreFile(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    auto value = JsonText::parseOrdered(text);
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

// Writes the whole text and forces it to the disk. On failure says why.
bool writeDurably(const std::string& path, const std::string& text, std::string& why) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = ok && std::fflush(file) == 0;
    ok = ok && ::fsync(::fileno(file)) == 0;
    if (!ok) why = std::strerror(errno);
    if (std::fclose(file) != 0 && ok) {
        why = std::strerror(errno);
        ok = false;
    }
    return ok;
}

// Makes a rename in the folder durable. Best effort: some file systems refuse it.
void syncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

void KeyValueStore::open(const std::string& path) {
    path_ = path;
    values_ = nlohmann::ordered_json::object();
    std::error_code error;
    if (fs::symlink_status(path_, error).type() == fs::file_type::not_found) {
        // A first run has nothing stored yet; a store lost outside the game still has its backup.
        if (auto backup = readStoreFile(backupPath())) {
            values_ = std::move(*backup);
            PF_LOG("The store " + path_ + " is missing: using its backup " + backupPath());
        }
        return;
    }

    if (auto stored = readStoreFile(path_)) {
        values_ = std::move(*stored);
        return;
    }
    PF_LOG("The store " + path_ + " is unreadable or corrupt");
    moveAside();
    if (auto backup = readStoreFile(backupPath())) {
        values_ = std::move(*backup);
        PF_LOG("Using the store's backup " + backupPath());
    } else {
        PF_LOG("No usable backup of the store: starting empty");
    }
}

void KeyValueStore::moveAside() const {
    // Never delete it: the player may want it back, and the next flush must not rename over it.
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = path_ + ".corrupt-" + std::to_string(n);
        std::error_code error;
        if (fs::exists(fs::symlink_status(aside, error))) continue;
        fs::rename(path_, aside, error);
        if (error) {
            PF_LOG("Couldn't move the unreadable store aside: " + error.message());
        } else {
            PF_LOG("Moved the unreadable store to " + aside);
        }
        return;
    }
    PF_LOG("Couldn't move the unreadable store aside: too many earlier copies");
}

nlohmann::ordered_json KeyValueStore::get(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nlohmann::ordered_json() : *found;
}

bool KeyValueStore::has(std::string_view key) const { return values_.contains(key); }

void KeyValueStore::set(std::string_view key, nlohmann::ordered_json value) {
    values_[std::string(key)] = std::move(value);
}

void KeyValueStore::remove(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) values_.erase(found);
}

void KeyValueStore::keepBackupOfCurrentFile() const {
    // Only a good file becomes the backup: a broken one must never replace a good backup.
    if (!readStoreFile(path_)) return;
    const std::string staging = backupPath() + ".tmp";
    std::error_code error;
    fs::remove(staging, error);
    fs::create_hard_link(path_, staging, error);
    if (error) {
        error.clear();
        fs::copy_file(path_, staging, fs::copy_options::overwrite_existing, error);
    }
    if (!error) fs::rename(staging, backupPath(), error);
    if (error) {
        PF_LOG("Couldn't keep a backup of the store: " + error.message());
        fs::remove(staging, error);
    }
}

bool KeyValueStore::flush() {
    if (path_.empty()) {
        PF_LOG("Couldn't write the store: no store file was opened");
        return false;
    }
    try {
        const std::string text = JsonText::write(values_);
        // A file that would not open again is worse than the last good one.
        if (!JsonText::parseOrdered(text)) {
            PF_LOG("Couldn't write the store " + path_ + ": its text would not read back");
            return false;
        }
        std::string why;
        std::error_code ignored;
        if (!writeDurably(temporaryPath(), text, why)) {
            PF_LOG("Couldn't write the store " + temporaryPath() + ": " + why);
            fs::remove(temporaryPath(), ignored);
            return false;
        }
        keepBackupOfCurrentFile();
        std::error_code error;
        if (rename_) {
            rename_(temporaryPath(), path_, error);
        } else {
            fs::rename(temporaryPath(), path_, error);
        }
        if (error) {
            PF_LOG("Couldn't replace the store " + path_ + ": " + error.message());
            fs::remove(temporaryPath(), ignored);
            return false;
        }
        syncFolder(fs::path(path_).parent_path());
        return true;
    } catch (const std::exception& error) {
        PF_LOG(std::string("Couldn't write the store: ") + error.what());
        return false;
    }
}

}  // namespace pf
