#pragma once
// The local key-value store: one JSON object in a file of its own. Values live in memory between
// flushes. A flush writes a fresh temporary file of its own, forces it to the disk and renames it
// over the store, after copying the previous good file to "<name>.bak", so a crash, a full disk or a
// killed process never leaves half a store.
//
// One writer at a time: opening takes an advisory lock on "<name>.lock" beside the store and holds
// it until the store is closed or opened again. A store without the lock only reads: it never
// flushes, moves or removes a file. That is so when another store (in this process or another one)
// holds the lock, and also when the lock can't be taken at all (the lock file is a folder or a link,
// the folder is missing or not permitted): such a store could not tell whether another writer runs.
//
// Opening never fails: a file that can't be read or parsed, or is larger than kMaxFileBytes, is moved
// aside as "<name>.corrupt-<n>" (the first free n) and the backup (or an empty store) is used
// instead. A file that can't be moved aside is never written over: flushes refuse until it is gone.
// Keys stay in the order they were first set, and numbers read back exactly (see JsonText); a list
// or object the file holds as a value is held as its JSON text (see StoreText).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace pf {

class KeyValueStore {
public:
    // Far beyond any real save (a large station's store is about 5 MB). Opening a file takes time and
    // memory in proportion to its size, whatever its shape, so this bounds both: the text is read in
    // one pass (StoreText), and the values it holds take at most about the text's size again, plus
    // some 50 bytes a key.
    static constexpr std::uintmax_t kMaxFileBytes = 8u << 20;

    // Replaces the renames of the store's own file: moving an unreadable file aside at open, and the
    // final rename of a flush (from the temporary file onto the store). Tests and headless runs use
    // it to simulate a disk that fails at the last moment.
    using RenameFunction =
        std::function<void(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error)>;

    // The moments of a flush, in this order. A flush with no good file to keep skips the two backup
    // steps; a flush that fails stops before the step it did not reach.
    enum class FlushStep {
        temporaryWritten,   // the new text is in a temporary file of its own, forced to the disk
        backupCopyWritten,  // the copy of the current file is in the backup's temporary file
        backupRenamed,      // that copy is the backup
        storeRenamed,       // the temporary file is the store
        folderSynced,       // the renames are forced to the disk: the flush is done
    };
    // Called as a flush reaches each step. The kill test ends the program there, as a crash would.
    using StepFunction = std::function<void(FlushStep step)>;

    KeyValueStore() = default;
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    enum class Lock {
        held,    // this store may write
        inUse,   // another store holds the lock
        failed,  // the lock could not be taken (lockFailure says why)
        none,    // not opened
    };

    // Takes the store's lock when it is free, then reads the store file at path (absent: an empty
    // store). Forgets anything held before, the lock included.
    void open(const std::string& path);

    // The stored value, or null when the key is absent.
    nlohmann::ordered_json get(std::string_view key) const;
    bool has(std::string_view key) const;
    void set(std::string_view key, nlohmann::ordered_json value);
    void remove(std::string_view key);
    // Replaces everything held with `values` (a JSON object), keys in its order.
    void assign(nlohmann::ordered_json values);
    // Everything held now, as one JSON object.
    const nlohmann::ordered_json& values() const { return values_; }
    // The backup's values, or nothing when there is no backup that reads as a store.
    std::optional<nlohmann::ordered_json> readBackup() const;

    // The store file reads, but what it holds could not be used (its saved game failed to load): it
    // must not take the backup's place at the next flush. Holds until a flush replaces the file.
    void markFileUnfitForBackup() { fileFitForBackup_ = false; }
    // The store file could not be kept anywhere else: no flush replaces it while it is there.
    void protectFile() { fileProtected_ = true; }

    // Writes the store file. Returns false, with a log line, when it can't (or may not: another
    // store holds the lock, the text is larger than kMaxFileBytes, or it would not parse back); the file on disk then
    // still holds what the last successful flush wrote. Never throws.
    bool flush();

    // Whether this store holds the lock; without it the store only reads.
    bool writable() const { return lock_ == Lock::held; }
    Lock lock() const { return lock_; }
    // Why the lock could not be taken (the system's reason), or "".
    const std::string& lockFailure() const { return lockFailure_; }

    const std::string& path() const { return path_; }
    std::string backupPath() const { return path_ + ".bak"; }
    std::string lockPath() const { return path_ + ".lock"; }

    void setRenameFunction(RenameFunction rename) { rename_ = std::move(rename); }
    void setStepFunction(StepFunction step) { step_ = std::move(step); }

private:
    void takeLock();
    void releaseLock();
    void removeLeftoverTemporaryFiles() const;
    bool moveAside() const;
    void keepBackupOfCurrentFile() const;
    void reached(FlushStep step) const {
        if (step_) step_(step);
    }
    bool protectedFileInTheWay();

    std::string path_;
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
    RenameFunction rename_;
    StepFunction step_;
    int lockDescriptor_ = -1;
    Lock lock_ = Lock::none;
    std::string lockFailure_;
    bool fileFitForBackup_ = true;
    bool fileProtected_ = false;
};

}  // namespace pf
