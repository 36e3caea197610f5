/*
 * Tests a store that keeps JSON key/value pairs in memory and writes them to disk only on flush; a
 * fresh store opened on the same path reads them back. Each test gets its own folder, and a
 * replaced log sink collects log lines so tests can check messages. The tests cover the order of a
 * flush: a temporary file, a backup copy renamed over .bak, then the rename over the store and a
 * folder sync. They also cover recovery from a missing, corrupt or oversized file through .bak,
 * moving unreadable files aside as numbered .corrupt-N copies, and a lock that lets only one store
 * per file write. Injected rename and step functions let tests force failures and watch each step.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/JsonText.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;
using StoreJson = nlohmann::ordered_json;

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep parallel test processes and separate tests out of
        // each other's folders, and remove_all clears what an earlier crashed run left.
        folder_ = fs::temp_directory_path() / ("brenhavlin_store_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        path_ = (folder_ / "quadrevault.json").string();
        // setLogSink hands back the sink it replaces, which is kept for TearDown; the new lambda
        // captures this, so it must not outlive the fixture.
        previousSink_ = pf::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
    }
    void TearDown() override {
        // The old sink is put back before the fixture goes away, because the captured sink refers
        // to this fixture's logLines_.
        pf::setLogSink(previousSink_);
        fs::remove_all(folder_);
    }

    static void writeFile(const std::string& file, const std::string& text) {
        // The unnamed stream is flushed and closed at the end of this statement, so the text is on
        // disk before the caller goes on.
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string readFile(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        // A file that does not exist reads as "", which the flush-step test uses to mean there is
        // no file.
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // A store that already flushed {"station": <n>} to disk.
    void flushStation(int station) {
        // The store is a local, so it releases its lock when the helper returns, and the next
        // store on the path can write; a failing ASSERT_TRUE returns only from this helper.
        pf::KeyValueStore store;
        store.open(path_);
        store.set("station", station);
        ASSERT_TRUE(store.flush());
    }
    StoreJson reopenedStation() {
        pf::KeyValueStore store;
        store.open(path_);
        // A key that was never set comes back as a null JSON value.
        return store.get("station");
    }
    // Files in the folder other than the store, its backup and its lock: temporary files a flush
    // left behind.
    std::vector<std::string> strayFiles() const {
        std::vector<std::string> stray;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            // The lock file is expected, so only leftover temporaries or unknown names are
            // reported.
            if (name != "quadrevault.json" && name != "quadrevault.json.bak" && name != "quadrevault.json.lock") {
                stray.push_back(name);
            }
        }
        return stray;
    }
    bool logged(const std::string& part) const {
        for (const auto& line : logLines_) {
            // Matches a fragment anywhere in a line, so tests can check a message without its full
            // wording.
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    fs::path folder_;
    std::string path_;
    std::vector<std::string> logLines_;
    pf::LogSink previousSink_;
};

TEST_F(KeyValueStoreTest, ValuesSurviveAFlushAndReopen) {
    pf::KeyValueStore store;
    store.open(path_);  // no file yet: an empty store
    EXPECT_TRUE(store.get("station").is_null());
    store.set("station", 0);
    store.set("version", "11");
    store.set("timestamp", "1.7654321e+12");
    store.set("gone", "soon");
    store.remove("gone");
    // Removing a key that is absent is harmless.
    store.remove("never there");
    ASSERT_TRUE(store.flush());

    pf::KeyValueStore reopened;
    reopened.open(path_);
    EXPECT_EQ(reopened.get("station"), 0);
    // The stored 0 comes back as a JSON number, not text, while "11" and the timestamp stay
    // strings.
    EXPECT_TRUE(reopened.get("station").is_number());
    EXPECT_EQ(reopened.get("version"), "11");
    EXPECT_EQ(reopened.get("timestamp"), "1.7654321e+12");
    EXPECT_FALSE(reopened.has("gone"));
    EXPECT_TRUE(reopened.get("gone").is_null());
    // A successful flush leaves no temporary file in the folder.
    EXPECT_EQ(strayFiles(), std::vector<std::string>{});
}

TEST_F(KeyValueStoreTest, TextValuesSurviveAFlushAndReopenByteForByte) {
    std::string table;  // a saved-object table's text is JSON inside the store's JSON
    // 2000 copies build a long text full of escaped quotes, backslashes and newlines, so that
    // every character the writer escapes must be unescaped exactly.
    for (int k = 0; k < 2000; ++k) table += R"({"t":"grid.Cell","data":{"name":"a \"b\"\\c\n"}},)";
    // The other texts add control bytes, DEL and multibyte UTF-8 ahead of the long table.
    const std::string texts[] = {
        table,
        "\"quoted\" \\ \n\t\x01\x1f\x7f",
        "Gr\xc3\xb6\xc3\x9f"
        "e \xe2\x9c\x93 " +
            table,
    };
    pf::KeyValueStore store;
    store.open(path_);
    for (std::size_t k = 0; k < std::size(texts); ++k) store.set("text" + std::to_string(k), texts[k]);
    ASSERT_TRUE(store.flush());

    pf::KeyValueStore reopened;
    reopened.open(path_);
    for (std::size_t k = 0; k < std::size(texts); ++k) {
        const Json value = reopened.get("text" + std::to_string(k));
        ASSERT_TRUE(value.is_string()) << k;
        // Comparing with == inside EXPECT_TRUE makes a failure report only the index k instead of
        // printing the long text.
        EXPECT_TRUE(value.get_ref<const std::string&>() == texts[k]) << k;
    }
}

TEST_F(KeyValueStoreTest, FirstRunOpensQuietlyAndAMissingStoreFallsBackToItsBackup) {
    {
        pf::KeyValueStore store;
        store.open(path_);
        EXPECT_TRUE(store.get("station").is_null());
    }
    // A path with no file yet is a normal first run, so open logs nothing.
    EXPECT_TRUE(logLines_.empty()) << logLines_.front();

    flushStation(4);
    flushStation(5);  // the backup now holds 4
    fs::remove(path_);
    // With the store gone, open falls back to .bak, which still holds the value from the flush
    // before last.
    EXPECT_EQ(reopenedStation(), 4);
    EXPECT_TRUE(logged("using its backup"));
}

TEST_F(KeyValueStoreTest, NumbersReadBackExactlyAndKeysKeepTheOrderTheyWereSet) {
    // None of these values except the last has an exact short decimal, so the file must hold
    // enough digits for each to read back as the same double.
    const double values[] = {0.1, 1.0 / 3.0, 1e-300, 123456789012.0};
    pf::KeyValueStore store;
    store.open(path_);
    store.set("tenth", values[0]);
    store.set("third", values[1]);
    store.set("tiny", values[2]);
    store.set("large", values[3]);
    store.set("whole", 3.0);
    // NaN has no JSON form; the expected text shows it written as 0.
    store.set("broken", std::nan(""));
    ASSERT_TRUE(store.flush());
    // The text keeps keys in the order they were set, has no spaces, and writes whole doubles such
    // as 3.0 without a decimal point.
    EXPECT_EQ(readFile(path_),
              R"({"tenth":0.1,"third":0.3333333333333333,"tiny":1e-300,"large":123456789012,"whole":3,"broken":0})");

    pf::KeyValueStore reopened;
    reopened.open(path_);
    const char* keys[] = {"tenth", "third", "tiny", "large"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(reopened.get(keys[i]).get<double>(), values[i]) << keys[i];
}

TEST_F(KeyValueStoreTest, AStoreWhoseTextWouldNotReadBackIsNotWritten) {
    flushStation(1);
    pf::KeyValueStore store;
    store.open(path_);
    StoreJson deep = StoreJson::array();
    // kMaxDepth + 1 wrappings nest the array past the depth JsonText reads, so flush refuses to
    // write text it could not load again.
    for (int i = 0; i < pf::JsonText::kMaxDepth + 1; ++i) deep = StoreJson::array({deep});
    store.set("deep", deep);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(logged("would not read back"));
    EXPECT_EQ(reopenedStation(), 1);
    // The refused flush leaves no temporary file behind.
    EXPECT_FALSE(fs::exists(path_ + ".tmp"));
}

TEST_F(KeyValueStoreTest, FlushKeepsThePreviousFileAsBackup) {
    flushStation(1);
    flushStation(2);
    EXPECT_EQ(reopenedStation(), 2);
    // The backup holds the byte-exact text of the file that the second flush replaced.
    EXPECT_EQ(readFile(path_ + ".bak"), R"({"station":1})");
}

TEST_F(KeyValueStoreTest, CrashBeforeTheRenameLeavesTheOldContentInForce) {
    flushStation(1);
    // What a crash in the middle of writing leaves: a partial temporary file beside the store.
    writeFile(path_ + ".tmp", R"({"station":2, "obj)");
    // A partial .tmp beside the store is ignored when reading; only the store file counts.
    EXPECT_EQ(reopenedStation(), 1);
    flushStation(3);  // the stray file is simply replaced
    EXPECT_EQ(reopenedStation(), 3);
    EXPECT_FALSE(fs::exists(path_ + ".tmp"));
}

TEST_F(KeyValueStoreTest, FailedRenameReportsFailureAndKeepsTheOldFile) {
    flushStation(1);
    pf::KeyValueStore store;
    store.open(path_);
    store.set("station", 2);
    // Every rename through the hook fails with an I/O error, which is what fails the replacing of
    // the store here.
    store.setRenameFunction([](const fs::path&, const fs::path&, std::error_code& error) {
        error = std::make_error_code(std::errc::io_error);
    });
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(logged("Couldn't replace the store"));
    EXPECT_EQ(readFile(path_), R"({"station":1})");
    // The failed flush removes its temporary file.
    EXPECT_EQ(strayFiles(), std::vector<std::string>{});

    store.setRenameFunction(nullptr);  // the disk recovers: the values held in memory get written
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(reopenedStation(), 2);
}

TEST_F(KeyValueStoreTest, CorruptFileIsMovedAsideAndTheBackupUsed) {
    flushStation(1);
    flushStation(2);                                                  // backup holds station 1
    writeFile(path_, "{\"station\": 2, \"objects\": \"[{\\\"t\\\"");  // cut off mid-write

    pf::KeyValueStore store;
    store.open(path_);
    EXPECT_EQ(store.get("station"), 1);
    EXPECT_TRUE(logged("unreadable or corrupt"));
    // The corrupt file is moved, not copied, so the path is empty until the next flush.
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_EQ(readFile(path_ + ".corrupt-1"), "{\"station\": 2, \"objects\": \"[{\\\"t\\\"");

    // The next flush writes the store without giving up the good backup.
    store.set("station", 3);
    ASSERT_TRUE(store.flush());
    // There was no store file to keep at this flush, so the good backup from before stays.
    EXPECT_EQ(readFile(path_ + ".bak"), R"({"station":1})");
    EXPECT_EQ(reopenedStation(), 3);

    // A second corrupt file never replaces the first one set aside.
    writeFile(path_, "garbage");
    // Reopening the same object reads the disk again and moves the new corrupt file aside.
    store.open(path_);
    EXPECT_EQ(readFile(path_ + ".corrupt-1"), "{\"station\": 2, \"objects\": \"[{\\\"t\\\"");
    EXPECT_EQ(readFile(path_ + ".corrupt-2"), "garbage");
}

TEST_F(KeyValueStoreTest, AnUnreadableStoreIsMovedAsidePastAThousandEarlierCopies) {
    // Copies numbered 1 through 999 already exist, so the first free number is 1000; an existing
    // .corrupt-N is never overwritten.
    for (int n = 1; n <= 999; ++n) writeFile(path_ + ".corrupt-" + std::to_string(n), "");
    writeFile(path_, "garbage");
    pf::KeyValueStore store;
    store.open(path_);
    EXPECT_TRUE(logged("Moved the unreadable store to " + path_ + ".corrupt-1000"));
    EXPECT_EQ(readFile(path_ + ".corrupt-1000"), "garbage");
    store.set("station", 1);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(reopenedStation(), 1);
}

TEST_F(KeyValueStoreTest, AnUnreadableStoreThatCannotBeMovedAsideIsNeverWrittenOver) {
    flushStation(1);
    flushStation(2);  // backup: station 1
    writeFile(path_, "{broken");
    pf::KeyValueStore store;
    // This hook makes the move aside during open fail.
    store.setRenameFunction([](const fs::path&, const fs::path&, std::error_code& error) {
        error = std::make_error_code(std::errc::operation_not_permitted);
    });
    store.open(path_);
    store.setRenameFunction(nullptr);  // only the move aside failed
    EXPECT_TRUE(logged("Couldn't move the unreadable store aside to " + path_ + ".corrupt-1"));
    EXPECT_EQ(store.get("station"), 1) << "it still reads, from the backup";

    store.set("station", 3);
    // The unreadable file is still at the path and was never set aside, so flush refuses rather
    // than overwrite it or make it the backup.
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(logged("Not writing the store " + path_ + ": the file there could not be kept aside"));
    EXPECT_EQ(readFile(path_), "{broken");
    EXPECT_EQ(readFile(path_ + ".bak"), R"({"station":1})");
    EXPECT_EQ(strayFiles(), std::vector<std::string>{});

    // Once the player has moved it away, saving goes on.
    fs::rename(path_, folder_ / "kept by hand");
    // With the path empty, flush goes ahead; there is no file to back up, so .bak keeps station 1.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(reopenedStation(), 3);
    EXPECT_EQ(readFile(path_ + ".bak"), R"({"station":1})");
}

TEST_F(KeyValueStoreTest, AFileWhoseContentsFailedToLoadNeverBecomesTheBackup) {
    {
        pf::KeyValueStore empty;
        empty.open(path_);
        // With no .bak file, readBackup returns nullopt.
        EXPECT_EQ(empty.readBackup(), std::nullopt) << "no backup yet";
    }
    flushStation(1);
    flushStation(2);  // backup: station 1
    pf::KeyValueStore store;
    store.open(path_);
    EXPECT_EQ(store.readBackup(), StoreJson::parse(R"({"station":1})"));

    // The file now on disk is not copied to .bak by the next flush, which keeps the older good
    // backup.
    store.markFileUnfitForBackup();
    store.set("station", 3);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(path_ + ".bak"), R"({"station":1})") << "the good backup stays";
    store.set("station", 4);
    ASSERT_TRUE(store.flush());
    // After the store has written the file itself, the following flush backs it up again.
    EXPECT_EQ(readFile(path_ + ".bak"), R"({"station":3})") << "a file the store wrote itself is fit again";

    writeFile(path_ + ".bak", "{broken");
    // A .bak that does not parse also gives nullopt.
    EXPECT_EQ(store.readBackup(), std::nullopt);
}

TEST_F(KeyValueStoreTest, UnusableFilesWithoutBackupGiveAnEmptyStore) {
    // Each text fails in its own way: empty, an array, a string, a cut-off object, and three raw
    // bytes including a NUL, so the length is passed explicitly.
    const std::string unusable[] = {"", "[1, 2]", "\"text\"", "{\"a\":", std::string("\x00\x01\xff", 3)};
    for (const auto& text : unusable) {
        // A fresh folder for each text keeps .corrupt-1 as the name to check.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        writeFile(path_, text);
        pf::KeyValueStore store;
        store.open(path_);
        EXPECT_TRUE(store.values().empty()) << text;
        EXPECT_TRUE(fs::exists(path_ + ".corrupt-1")) << text;
        EXPECT_TRUE(logged("No usable backup")) << text;
    }
}

TEST_F(KeyValueStoreTest, ABrokenStoreFileNeverBecomesTheBackup) {
    flushStation(1);
    flushStation(2);  // backup: station 1
    pf::KeyValueStore store;
    store.open(path_);
    // Flush judges the file on disk at flush time, not as it was when opened, so the spoiled file
    // does not become the backup.
    writeFile(path_, "{broken");  // spoiled after it was opened
    store.set("station", 5);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(path_ + ".bak"), R"({"station":1})");
    EXPECT_EQ(reopenedStation(), 5);
}

TEST_F(KeyValueStoreTest, UnwritableFolderMakesFlushReturnFalse) {
    // A regular file where the folder should be: refused even for root.
    writeFile((folder_ / "not-a-folder").string(), "x");
    const std::string blocked = (folder_ / "not-a-folder" / "quadrevault.json").string();
    pf::KeyValueStore store;
    store.open(blocked);
    EXPECT_TRUE(store.values().empty());
    store.set("station", 0);
    EXPECT_FALSE(store.flush());
    // The message carries the system's reason why the lock file could not be made.
    EXPECT_TRUE(logged("Not writing the store " + blocked + ": its lock could not be taken (Not a directory)"));

    pf::KeyValueStore neverOpened;
    // Flush without open fails.
    EXPECT_FALSE(neverOpened.flush());
}

// --- One writer at a time, never a torn store ---

TEST_F(KeyValueStoreTest, ASecondStoreOnTheSameFileOnlyReads) {
    flushStation(1);
    {
        pf::KeyValueStore first;
        first.open(path_);
        // The first store on the path takes the lock.
        ASSERT_TRUE(first.writable());

        pf::KeyValueStore second;
        second.open(path_);
        // The second store cannot take the lock, but it still loads the values.
        EXPECT_FALSE(second.writable());
        EXPECT_TRUE(logged("in use by another copy of the game"));
        EXPECT_EQ(second.get("station"), 1);
        second.set("station", 2);
        EXPECT_FALSE(second.flush());
        EXPECT_TRUE(logged("Not writing the store"));
        EXPECT_EQ(readFile(path_), R"({"station":1})");

        first.set("station", 3);
        EXPECT_TRUE(first.flush());
        EXPECT_EQ(readFile(path_), R"({"station":3})");
    }
    pf::KeyValueStore next;  // the lock goes with the store that held it
    next.open(path_);
    EXPECT_TRUE(next.writable());
    next.set("station", 4);
    EXPECT_TRUE(next.flush());
    // Reopening reads the file again without giving up the lock.
    next.open(path_);  // opening again keeps the lock it had
    EXPECT_TRUE(next.writable());
}

TEST_F(KeyValueStoreTest, AStoreThatOnlyReadsLeavesEveryFileAlone) {
    flushStation(1);
    flushStation(2);  // backup: station 1
    pf::KeyValueStore holder;
    holder.open(path_);
    writeFile(path_, "{broken");
    // A name shaped like a flush's temporary file, left as if by a writer that died.
    writeFile(path_ + ".tmp-Ab12Cd", R"({"station":)");

    pf::KeyValueStore reader;
    reader.open(path_);
    EXPECT_EQ(reader.get("station"), 1);
    EXPECT_EQ(readFile(path_), "{broken");
    // A store without the lock moves nothing aside and removes no temporaries, even while it reads
    // through the backup.
    EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
    EXPECT_TRUE(fs::exists(path_ + ".tmp-Ab12Cd"));
}

// Without the lock there is no telling whether another copy writes, so a store that could not take
// it writes, moves and removes nothing either.
TEST_F(KeyValueStoreTest, AStoreThatCannotTakeItsLockOnlyReads) {
    // Each case puts something other than a plain lock file at the lock path: a folder, a link to
    // a usable file, and a link to nowhere.
    const struct {
        const char* name;
        std::function<void(const std::string& lock)> spoil;
        std::string reason;
    } cases[] = {
        {"a folder", [](const std::string& lock) { fs::create_directory(lock); }, "Is a directory"},
        {"a link to a free file",
         [this](const std::string& lock) {
             writeFile((folder_ / "elsewhere").string(), "");
             fs::create_symlink(folder_ / "elsewhere", lock);
         },
         "Too many levels of symbolic links"},
        {"a dangling link", [](const std::string& lock) { fs::create_symlink("/nowhere/at/all", lock); },
         "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        flushStation(1);
        flushStation(2);  // backup: station 1
        // flushStation left a lock file, removed here so the case can put its own thing in its
        // place.
        fs::remove(path_ + ".lock");
        c.spoil(path_ + ".lock");
        writeFile(path_, "{broken");
        writeFile(path_ + ".tmp-Ab12Cd", R"({"station":)");
        // Clears the lines logged by the setup flushes, so the checks see only this open.
        logLines_.clear();

        pf::KeyValueStore store;
        store.open(path_);
        EXPECT_FALSE(store.writable());
        EXPECT_EQ(store.lock(), pf::KeyValueStore::Lock::failed);
        EXPECT_EQ(store.lockFailure(), c.reason);
        // The open message names the store and the lock path and gives the reason.
        EXPECT_TRUE(logged("Couldn't lock the store " + path_ + " (" + path_ + ".lock: " + c.reason + ")"));
        EXPECT_EQ(store.get("station"), 1) << "it still reads, from the backup";
        store.set("station", 3);
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(logged("Not writing the store " + path_ + ": its lock could not be taken (" + c.reason + ")"));
        EXPECT_EQ(readFile(path_), "{broken");
        EXPECT_EQ(readFile(path_ + ".bak"), R"({"station":1})");
        EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
        EXPECT_TRUE(fs::exists(path_ + ".tmp-Ab12Cd"));
    }
}

TEST_F(KeyValueStoreTest, AStoreInAFolderThatIsNotThereOnlyReadsAndSaysWhy) {
    const std::string unreachable[] = {
        (folder_ / "missing" / "quadrevault.json").string(),
        (folder_ / std::string(300, 'n') / "quadrevault.json").string(),  // a name too long for the system
    };
    for (const std::string& store : unreachable) {
        SCOPED_TRACE(store);
        logLines_.clear();
        pf::KeyValueStore opened;
        opened.open(store);
        EXPECT_EQ(opened.lock(), pf::KeyValueStore::Lock::failed);
        EXPECT_TRUE(opened.values().empty());
        // When the lock fails because the folder is missing, open reports nothing about the file
        // itself.
        EXPECT_FALSE(logged("unreadable")) << "nothing is known of the file, let alone that it is corrupt";
        EXPECT_FALSE(logged("aside"));
        EXPECT_FALSE(opened.flush());
    }
}

TEST_F(KeyValueStoreTest, OnlyTheTemporaryFilesOfAKilledWriterAreRemovedByTheNextOne) {
    flushStation(1);
    // These four names have the forms a flush gives its temporaries, which the next writer
    // removes.
    for (const char* leftover : {".tmp", ".tmp-Zq81xA", ".bak.tmp", ".bak.tmp-0aB9cd"}) {
        writeFile(path_ + leftover, R"({"station":)");
    }
    // The player's own files, however alike in name, and what is not a file.
    std::vector<std::string> players = {"notes.json.tmp-123456",        "quadrevault.json.tmp-notes.txt",
                                        "quadrevault.json.tmpfile",     "quadrevault.json.tmp-Ab12C",
                                        "quadrevault.json.tmp-Ab12Cd7", "quadrevault.json.bak.tmp-ab_12c",
                                        "quadrevault.json.bak.tmp.old", "quadrevault.json.tmp-Qw12Er"};
    // Every name but the last becomes a regular file; each differs from a flush temporary by
    // prefix, suffix length, characters or an extra ending.
    for (std::size_t i = 0; i + 1 < players.size(); ++i) writeFile((folder_ / players[i]).string(), "mine");
    // The last name, placed in a folder, is not a file, so it is kept even if its name fits the
    // pattern.
    fs::create_directory(folder_ / players.back());
    // A symlink with a name of the right form is not a regular file either, and stays.
    fs::create_symlink(folder_ / players[0], folder_ / "quadrevault.json.tmp-Zx98Cv");
    players.push_back("quadrevault.json.tmp-Zx98Cv");

    // Opening a store that takes the lock removes the leftover temporaries; the strays that remain
    // must be exactly the player's names.
    EXPECT_EQ(reopenedStation(), 1);
    std::vector<std::string> stray = strayFiles();
    std::sort(stray.begin(), stray.end());
    std::sort(players.begin(), players.end());
    EXPECT_EQ(stray, players);
}

TEST_F(KeyValueStoreTest, ALockLeftByAKilledCopyDoesNotBlockTheNextStart) {
    flushStation(1);
    // Another copy holds the store and is killed without closing it: its lock file stays behind.
    int ready[2];
    // The pipe lets the child report that it holds the lock before the parent tries to open.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t copy = ::fork();
    ASSERT_GE(copy, 0);
    // The child keeps its store open and waits in pause until the kill, so its lock is held and
    // never released cleanly.
    if (copy == 0) {
        pf::KeyValueStore held;
        held.open(path_);
        const char answer = held.writable() ? '1' : '0';
        [[maybe_unused]] const auto written = ::write(ready[1], &answer, 1);
        ::pause();
        ::_exit(0);
    }
    char held = '0';
    // The blocking read waits until the child has opened its store.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, '1') << "the other copy held the lock";
    pf::KeyValueStore whileRunning;
    whileRunning.open(path_);
    EXPECT_FALSE(whileRunning.writable()) << "refused while the other copy runs";
    ::kill(copy, SIGKILL);
    ::waitpid(copy, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    // The lock file is still on disk, so what blocks a second writer ends with the process that
    // held it, not with the file being removed.
    ASSERT_TRUE(fs::exists(path_ + ".lock"));
    pf::KeyValueStore next;
    next.open(path_);
    EXPECT_TRUE(next.writable()) << "the dead copy's lock file blocks nothing";
    next.set("station", 2);
    EXPECT_TRUE(next.flush());
}

TEST_F(KeyValueStoreTest, EachFlushWritesAFreshTemporaryFileAndABackupOfItsOwn) {
    flushStation(1);
    pf::KeyValueStore store;
    store.open(path_);
    std::vector<fs::path> temporaries;
    // Only the rename that replaces the store goes through this hook, so each flush records one
    // temporary file.
    store.setRenameFunction([&](const fs::path& from, const fs::path& to, std::error_code& error) {
        temporaries.push_back(from);
        // When the new file replaces the store, the backup is already a file of its own: a late
        // write into the store's file can never reach it.
        EXPECT_FALSE(fs::equivalent(to, path_ + ".bak"));
        EXPECT_EQ(fs::hard_link_count(to), 1u);
        // The backup already holds the same text as the store about to be replaced.
        EXPECT_EQ(readFile(path_ + ".bak"), readFile(to.string()));
        // The real rename runs so that the flush succeeds.
        fs::rename(from, to, error);
    });
    store.set("station", 2);
    ASSERT_TRUE(store.flush());
    store.set("station", 3);
    ASSERT_TRUE(store.flush());

    ASSERT_EQ(temporaries.size(), 2u);
    // Each flush writes a temporary file with a new name.
    EXPECT_NE(temporaries[0], temporaries[1]);
    for (const fs::path& temporary : temporaries) {
        EXPECT_EQ(temporary.parent_path(), folder_) << "a rename within one folder is atomic";
        // A fixed .tmp name would clash with a partial .tmp left by a crash.
        EXPECT_NE(temporary.string(), path_ + ".tmp");
    }
    EXPECT_EQ(readFile(path_ + ".bak"), R"({"station":2})");
    EXPECT_EQ(reopenedStation(), 3);
}

// --- The steps of a flush ---

TEST_F(KeyValueStoreTest, AFlushReachesItsStepsInOrderWithTheFilesAsEachStepSays) {
    using Step = pf::KeyValueStore::FlushStep;
    // A snapshot of the files at one step of a flush.
    struct Seen {
        Step step;
        std::string store;   // "" while there is none
        std::string backup;  // likewise
        std::size_t temporaries;
    };
    std::vector<Seen> seen;
    pf::KeyValueStore store;
    store.open(path_);
    store.setStepFunction([&](Step step) {
        // At each step the callback records the store and backup texts and how many temporary
        // files are present.
        seen.push_back({step, readFile(path_), readFile(path_ + ".bak"), strayFiles().size()});
    });
    const std::string one = R"({"station":1})";
    const std::string two = R"({"station":2})";
    const auto expectSeen = [&](const std::vector<Seen>& expected) {
        ASSERT_EQ(seen.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            EXPECT_EQ(seen[i].step, expected[i].step);
            EXPECT_EQ(seen[i].store, expected[i].store);
            EXPECT_EQ(seen[i].backup, expected[i].backup);
            EXPECT_EQ(seen[i].temporaries, expected[i].temporaries);
        }
        seen.clear();
    };

    store.set("station", 1);
    ASSERT_TRUE(store.flush());
    // The first flush has no file to keep as the backup.
    expectSeen(
        {{Step::temporaryWritten, "", "", 1}, {Step::storeRenamed, one, "", 0}, {Step::folderSynced, one, "", 0}});

    store.set("station", 2);
    ASSERT_TRUE(store.flush());
    // Five steps: the new text is written to a temporary, the old store is copied to a second
    // temporary, that copy is renamed over .bak, the first temporary is renamed over the store,
    // then the folder is synced.
    expectSeen({{Step::temporaryWritten, one, "", 1},
                {Step::backupCopyWritten, one, "", 2},
                {Step::backupRenamed, one, one, 1},
                {Step::storeRenamed, two, one, 0},
                {Step::folderSynced, two, one, 0}});

    // A flush that fails stops before the step it did not reach.
    store.setRenameFunction([](const fs::path&, const fs::path&, std::error_code& error) {
        error = std::make_error_code(std::errc::io_error);
    });
    store.set("station", 3);
    EXPECT_FALSE(store.flush());
    // The backup is replaced before the store rename fails, so .bak already holds two while the
    // store keeps two as well.
    expectSeen({{Step::temporaryWritten, two, one, 1},
                {Step::backupCopyWritten, two, one, 2},
                {Step::backupRenamed, two, two, 1}});
}

// --- Size ---

TEST_F(KeyValueStoreTest, AStoreFileOverTheSizeLimitIsMovedAsideUnread) {
    flushStation(1);
    flushStation(2);  // backup: station 1
    // The padding alone is kMaxFileBytes long, so the whole file is larger than the limit and open
    // will not read it.
    const std::string huge = R"({"station":7,"padding":")" + std::string(pf::KeyValueStore::kMaxFileBytes, 'x') + "\"}";
    writeFile(path_, huge);

    pf::KeyValueStore store;
    store.open(path_);
    EXPECT_EQ(store.get("station"), 1);
    // The message gives the limit in bytes, 8388608, the same figure that appears in the flush
    // test.
    EXPECT_TRUE(logged("unreadable or corrupt (larger than 8388608 bytes)"));
    EXPECT_TRUE(logged("Using the store's backup"));
    EXPECT_FALSE(fs::exists(path_));
    // The oversized file is moved aside whole.
    EXPECT_EQ(fs::file_size(path_ + ".corrupt-1"), huge.size());
}

TEST_F(KeyValueStoreTest, AFlushOverTheSizeLimitIsRefusedAndKeepsTheFile) {
    flushStation(1);
    pf::KeyValueStore store;
    store.open(path_);
    // The padding is exactly the limit, and with its key and the braces the text written would be
    // larger.
    store.set("padding", std::string(pf::KeyValueStore::kMaxFileBytes, 'x'));
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(logged("over the limit of 8388608"));
    EXPECT_EQ(readFile(path_), R"({"station":1})");
    // The refused flush writes nothing and leaves no temporary file.
    EXPECT_EQ(strayFiles(), std::vector<std::string>{});

    store.remove("padding");
    store.set("station", 2);
    // After the value is taken out, the same store flushes normally.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(reopenedStation(), 2);
}

}  // namespace
