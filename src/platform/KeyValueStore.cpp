#include "platform/KeyValueStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/StoreText.h"

namespace pf {

namespace fs = std::filesystem;

namespace {

// The whole file, or nothing when it is not a regular file or can't be read. A file larger than
// the store's limit is not read at all: it sets tooLarge.
std::optional<std::string> readBounded(const std::string& path, bool& tooLarge) {
    tooLarge = false;
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size > KeyValueStore::kMaxFileBytes) {
        tooLarge = true;
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    std::vector<char> buffer(1 << 16);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
        text.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
        if (text.size() > KeyValueStore::kMaxFileBytes) {  // it grew while being read
            tooLarge = true;
            return std::nullopt;
        }
    }
    if (in.bad()) return std::nullopt;
    return text;
}

// The JSON object of a store text, or nothing when the text isn't one.
std::optional<nlohmann::ordered_json> parseStore(const std::string& text) { return StoreText::parse(text); }

std::optional<nlohmann::ordered_json> readStoreFile(const std::string& path, bool& tooLarge) {
    const std::optional<std::string> text = readBounded(path, tooLarge);
    if (!text) return std::nullopt;
    return parseStore(*text);
}

bool writeAll(int descriptor, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(descriptor, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

// Writes the text to a new file named prefix + six random characters and forces it to the disk.
// The name is never one another writer uses, and the file is new, so nothing else writes into it.
// Returns its path; on failure nothing (with the reason) and no file is left.
std::optional<std::string> writeNewFileDurably(const std::string& prefix, const std::string& text, std::string& why) {
    std::string name = prefix + "XXXXXX";
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    const bool ok = writeAll(descriptor, text) && ::fsync(descriptor) == 0;
    if (!ok) why = std::strerror(errno);
    if (::close(descriptor) != 0 && ok) {
        why = std::strerror(errno);
        ::unlink(name.c_str());
        return std::nullopt;
    }
    if (!ok) {
        ::unlink(name.c_str());
        return std::nullopt;
    }
    return name;
}

// Makes a rename in the folder durable. Best effort: some file systems refuse it.
void syncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

std::string tooLargeNote() { return " (larger than " + std::to_string(KeyValueStore::kMaxFileBytes) + " bytes)"; }

// Whether `name` is one a flush gives its temporary files: "<store>.tmp-" or "<store>.bak.tmp-"
// followed by the six letters or digits of mkostemp (earlier builds used the two without a suffix).
bool isTemporaryFileName(const std::string& name, const std::string& storeName) {
    for (const std::string& prefix : {storeName + ".tmp", storeName + ".bak.tmp"}) {
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        if (rest.empty()) return true;
        const auto letterOrDigit = [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        };
        if (rest.size() == 7 && rest[0] == '-' && std::all_of(rest.begin() + 1, rest.end(), letterOrDigit)) {
            return true;
        }
    }
    return false;
}

}  // namespace

KeyValueStore::~KeyValueStore() { releaseLock(); }

void KeyValueStore::takeLock() {
    const int descriptor = ::open(lockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        lockDescriptor_ = descriptor;
        lock_ = Lock::held;
        return;
    }
    const int reason = errno;
    if (descriptor >= 0) ::close(descriptor);
    if (descriptor >= 0 && reason == EWOULDBLOCK) {
        lock_ = Lock::inUse;
        PF_LOG("The store " + path_ + " is in use by another copy of the game: reading it only");
        return;
    }
    // Without the lock there is no telling whether another copy writes: this one must not.
    lock_ = Lock::failed;
    lockFailure_ = std::strerror(reason);
    PF_LOG("Couldn't lock the store " + path_ + " (" + lockPath() + ": " + lockFailure_ + "): reading it only");
}

void KeyValueStore::releaseLock() {
    if (lockDescriptor_ >= 0) ::close(lockDescriptor_);  // closing the file releases the lock
    lockDescriptor_ = -1;
    lock_ = Lock::none;
    lockFailure_.clear();
}

void KeyValueStore::open(const std::string& path) {
    releaseLock();
    path_ = path;
    values_ = nlohmann::ordered_json::object();
    fileFitForBackup_ = true;
    fileProtected_ = false;
    takeLock();
    if (writable()) removeLeftoverTemporaryFiles();

    bool tooLarge = false;
    std::error_code error;
    const fs::file_type type = fs::symlink_status(path_, error).type();
    if (type == fs::file_type::not_found) {
        // A first run has nothing stored yet; a store lost outside the game still has its backup.
        if (auto backup = readStoreFile(backupPath(), tooLarge)) {
            values_ = std::move(*backup);
            PF_LOG("The store " + path_ + " is missing: using its backup " + backupPath());
        }
        return;
    }

    if (auto stored = readStoreFile(path_, tooLarge)) {
        values_ = std::move(*stored);
        return;
    }
    if (type == fs::file_type::none) {
        // Not even its kind is known (a folder on the way that can't be searched, a name too long):
        // there is nothing to set aside.
        PF_LOG("Couldn't reach the store " + path_ + ": " + error.message());
    } else {
        PF_LOG("The store " + path_ + " is unreadable or corrupt" + (tooLarge ? tooLargeNote() : ""));
        // What can't be moved aside stays where it is, and no flush may replace it.
        if (writable() && !moveAside()) fileProtected_ = true;
    }
    if (auto backup = readStoreFile(backupPath(), tooLarge)) {
        values_ = std::move(*backup);
        PF_LOG("Using the store's backup " + backupPath());
    } else {
        PF_LOG("No usable backup of the store: starting empty");
    }
}

void KeyValueStore::removeLeftoverTemporaryFiles() const {
    // What a writer killed in the middle of a flush leaves; only the lock holder may remove them.
    // Only files named exactly as a flush names them: anything else beside the store is the player's.
    const fs::path store(path_);
    const std::string ownName = store.filename().string();
    std::error_code error;
    const fs::path folder = store.parent_path().empty() ? fs::path(".") : store.parent_path();
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (isTemporaryFileName(it->path().filename().string(), ownName) && it->is_regular_file(typeError) &&
            !it->is_symlink(typeError)) {
            leftovers.push_back(it->path());
        }
    }
    for (const fs::path& leftover : leftovers) {
        if (fs::remove(leftover, error)) PF_LOG("Removed " + leftover.string() + ", left by an interrupted save");
    }
}

bool KeyValueStore::moveAside() const {
    // Never delete it: the player may want it back, and the next flush must not rename over it. The
    // first free name is taken, however many earlier copies there are.
    for (std::uint64_t n = 1;; ++n) {
        const std::string aside = path_ + ".corrupt-" + std::to_string(n);
        std::error_code error;
        if (fs::exists(fs::symlink_status(aside, error))) continue;
        if (rename_) {
            rename_(path_, aside, error);
        } else {
            fs::rename(path_, aside, error);
        }
        if (error) {
            PF_LOG("Couldn't move the unreadable store aside to " + aside + ": " + error.message());
            return false;
        }
        PF_LOG("Moved the unreadable store to " + aside);
        return true;
    }
}

nlohmann::ordered_json KeyValueStore::get(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nlohmann::ordered_json() : *found;
}

bool KeyValueStore::has(std::string_view key) const { return values_.contains(key); }

void KeyValueStore::set(std::string_view key, nlohmann::ordered_json value) {
    values_[std::string(key)] = std::move(value);
}

void KeyValueStore::assign(nlohmann::ordered_json values) {
    if (!values.is_object()) throw std::invalid_argument("a store holds a JSON object");
    values_ = std::move(values);
}

void KeyValueStore::remove(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) values_.erase(found);
}

std::optional<nlohmann::ordered_json> KeyValueStore::readBackup() const {
    bool tooLarge = false;
    return readStoreFile(backupPath(), tooLarge);
}

void KeyValueStore::keepBackupOfCurrentFile() const {
    // Only a good file becomes the backup: a broken one must never replace a good backup, nor must
    // one whose game failed to load. The backup is a copy, a file of its own, so nothing written to
    // the store's file reaches it.
    if (!fileFitForBackup_) return;
    bool tooLarge = false;
    const std::optional<std::string> text = readBounded(path_, tooLarge);
    if (!text || !parseStore(*text)) return;
    std::string why;
    const std::optional<std::string> copy = writeNewFileDurably(backupPath() + ".tmp-", *text, why);
    if (copy) reached(FlushStep::backupCopyWritten);
    std::error_code error;
    if (copy) fs::rename(*copy, backupPath(), error);
    if (copy && !error) reached(FlushStep::backupRenamed);
    if (!copy || error) {
        PF_LOG("Couldn't keep a backup of the store: " + (copy ? error.message() : why));
        if (copy) fs::remove(*copy, error);
    }
}

bool KeyValueStore::protectedFileInTheWay() {
    if (!fileProtected_) return false;
    std::error_code error;
    if (fs::symlink_status(path_, error).type() == fs::file_type::not_found) {
        fileProtected_ = false;  // the player moved it away: saving goes on
        return false;
    }
    PF_LOG("Not writing the store " + path_ +
           ": the file there could not be kept aside, and a save would replace it. Move it out of the folder "
           "and the next save writes the store again.");
    return true;
}

bool KeyValueStore::flush() {
    if (path_.empty()) {
        PF_LOG("Couldn't write the store: no store file was opened");
        return false;
    }
    if (lock_ == Lock::inUse) {
        PF_LOG("Not writing the store " + path_ + ": another copy of the game holds it");
        return false;
    }
    if (!writable()) {
        PF_LOG("Not writing the store " + path_ + ": its lock could not be taken (" + lockFailure_ + ")");
        return false;
    }
    if (protectedFileInTheWay()) return false;
    try {
        const std::string text = JsonText::write(values_);
        // A file that would not open again is worse than the last good one.
        if (!JsonText::parseOrdered(text)) {
            PF_LOG("Couldn't write the store " + path_ + ": its text would not read back");
            return false;
        }
        if (text.size() > kMaxFileBytes) {
            PF_LOG("Couldn't write the store " + path_ + ": its text is " + std::to_string(text.size()) +
                   " bytes, over the limit of " + std::to_string(kMaxFileBytes));
            return false;
        }
        std::string why;
        const std::optional<std::string> temporary = writeNewFileDurably(path_ + ".tmp-", text, why);
        if (!temporary) {
            PF_LOG("Couldn't write the store " + path_ + ": " + why);
            return false;
        }
        reached(FlushStep::temporaryWritten);
        keepBackupOfCurrentFile();
        std::error_code error;
        if (rename_) {
            rename_(*temporary, path_, error);
        } else {
            fs::rename(*temporary, path_, error);
        }
        if (error) {
            PF_LOG("Couldn't replace the store " + path_ + ": " + error.message());
            std::error_code ignored;
            fs::remove(*temporary, ignored);
            return false;
        }
        reached(FlushStep::storeRenamed);
        syncFolder(fs::path(path_).parent_path());
        fileFitForBackup_ = true;  // the file is now the one just written
        reached(FlushStep::folderSynced);
        return true;
    } catch (const std::exception& error) {
        PF_LOG(std::string("Couldn't write the store: ") + error.what());
        return false;
    }
}

}  // namespace pf
