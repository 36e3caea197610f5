#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/JsonText.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / ("brenhavlin_store_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "quadrevault.json").string();
        previousSink = pf::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        pf::setLogSink(previousSink);
        fs::remove_all(folder);
    }

    static void writeFile(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string readFile(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // A store that already flushed {"station": <n>} to disk.
    void flushStation(int station) {
        pf::KeyValueStore store;
        store.open(path);
        store.set("station", station);
        ASSERT_TRUE(store.flush());
    }
    Json reopenedStation() {
        pf::KeyValueStore store;
        store.open(path);
        return store.get("station");
    }
    bool logged(const std::string& part) const {
        for (const auto& line : logLines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    fs::path folder;
    std::string path;
    std::vector<std::string> logLines;
    pf::LogSink previousSink;
};

TEST_F(KeyValueStoreTest, ValuesSurviveAFlushAndReopen) {
    pf::KeyValueStore store;
    store.open(path);  // no file yet: an empty store
    EXPECT_TRUE(store.get("station").is_null());
    store.set("station", 0);
    store.set("version", "11");
    store.set("timestamp", "1.7654321e+12");
    store.set("gone", "soon");
    store.remove("gone");
    store.remove("never there");
    ASSERT_TRUE(store.flush());

    pf::KeyValueStore reopened;
    reopened.open(path);
    EXPECT_EQ(reopened.get("station"), 0);
    EXPECT_TRUE(reopened.get("station").is_number());
    EXPECT_EQ(reopened.get("version"), "11");
    EXPECT_EQ(reopened.get("timestamp"), "1.7654321e+12");
    EXPECT_FALSE(reopened.has("gone"));
    EXPECT_TRUE(reopened.get("gone").is_null());
    EXPECT_FALSE(fs::exists(reopened.temporaryPath()));
}

TEST_F(KeyValueStoreTest, FirstRunOpensQuietlyAndAMissingStoreFallsBackToItsBackup) {
    {
        pf::KeyValueStore store;
        store.open(path);
        EXPECT_TRUE(store.get("station").is_null());
    }
    EXPECT_TRUE(logLines.empty()) << logLines.front();

    flushStation(4);
    flushStation(5);  // the backup now holds 4
    fs::remove(path);
    EXPECT_EQ(reopenedStation(), 4);
    EXPECT_TRUE(logged("using its backup"));
}

TEST_F(KeyValueStoreTest, NumbersReadBackExactlyAndKeysKeepTheOrderTheyWereSet) {
    const double values[] = {0.1, 1.0 / 3.0, 1e-300, 123456789012.0};
    pf::KeyValueStore store;
    store.open(path);
    store.set("tenth", values[0]);
    store.set("third", values[1]);
    store.set("tiny", values[2]);
    store.set("large", values[3]);
    store.set("whole", 3.0);
    store.set("broken", std::nan(""));
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(path),
              R"({"tenth":0.1,"third":0.3333333333333333,"tiny":1e-300,"large":123456789012,"whole":3,"broken":0})");

    pf::KeyValueStore reopened;
    reopened.open(path);
    const char* keys[] = {"tenth", "third", "tiny", "large"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(reopened.get(keys[i]).get<double>(), values[i]) << keys[i];
}

TEST_F(KeyValueStoreTest, AStoreWhoseTextWouldNotReadBackIsNotWritten) {
    flushStation(1);
    pf::KeyValueStore store;
    store.open(path);
    Json deep = Json::array();
    for (int i = 0; i < pf::JsonText::kMaxDepth + 1; ++i) deep = Json::array({deep});
    store.set("deep", deep);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(logged("would not read back"));
    EXPECT_EQ(reopenedStation(), 1);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(KeyValueStoreTest, FlushKeepsThePreviousFileAsBackup) {
    flushStation(1);
    flushStation(2);
    EXPECT_EQ(reopenedStation(), 2);
    EXPECT_EQ(readFile(path + ".bak"), R"({"station":1})");
}

TEST_F(KeyValueStoreTest, CrashBeforeTheRenameLeavesTheOldContentInForce) {
    flushStation(1);
    // What a crash in the middle of writing leaves: a partial temporary file beside the store.
    writeFile(path + ".tmp", R"({"station":2, "obj)");
    EXPECT_EQ(reopenedStation(), 1);
    flushStation(3);  // the stray file is simply replaced
    EXPECT_EQ(reopenedStation(), 3);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(KeyValueStoreTest, FailedRenameReportsFailureAndKeepsTheOldFile) {
    flushStation(1);
    pf::KeyValueStore store;
    store.open(path);
    store.set("station", 2);
    store.setRenameFunction([](const fs::path&, const fs::path&, std::error_code& error) {
        error = std::make_error_code(std::errc::io_error);
    });
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(logged("Couldn't replace the store"));
    EXPECT_EQ(readFile(path), R"({"station":1})");
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    store.setRenameFunction(nullptr);  // the disk recovers: the values held in memory get written
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(reopenedStation(), 2);
}

TEST_F(KeyValueStoreTest, CorruptFileIsMovedAsideAndTheBackupUsed) {
    flushStation(1);
    flushStation(2);                                                 // backup holds station 1
    writeFile(path, "{\"station\": 2, \"objects\": \"[{\\\"t\\\"");  // cut off mid-write

    pf::KeyValueStore store;
    store.open(path);
    EXPECT_EQ(store.get("station"), 1);
    EXPECT_TRUE(logged("unreadable or corrupt"));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(readFile(path + ".corrupt-1"), "{\"station\": 2, \"objects\": \"[{\\\"t\\\"");

    // The next flush writes the store without giving up the good backup.
    store.set("station", 3);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(path + ".bak"), R"({"station":1})");
    EXPECT_EQ(reopenedStation(), 3);

    // A second corrupt file never replaces the first one set aside.
    writeFile(path, "garbage");
    store.open(path);
    EXPECT_EQ(readFile(path + ".corrupt-1"), "{\"station\": 2, \"objects\": \"[{\\\"t\\\"");
    EXPECT_EQ(readFile(path + ".corrupt-2"), "garbage");
}

TEST_F(KeyValueStoreTest, UnusableFilesWithoutBackupGiveAnEmptyStore) {
    const std::string unusable[] = {"", "[1, 2]", "\"text\"", "{\"a\":", std::string("\x00\x01\xff", 3)};
    for (const auto& text : unusable) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeFile(path, text);
        pf::KeyValueStore store;
        store.open(path);
        EXPECT_TRUE(store.values().empty()) << text;
        EXPECT_TRUE(fs::exists(path + ".corrupt-1")) << text;
        EXPECT_TRUE(logged("No usable backup")) << text;
    }
}

TEST_F(KeyValueStoreTest, ABrokenStoreFileNeverBecomesTheBackup) {
    flushStation(1);
    pf::KeyValueStore store;
    store.open(path);
    flushStation(2);             // backup: station 1
    writeFile(path, "{broken");  // spoiled after it was opened
    store.set("station", 5);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(path + ".bak"), R"({"station":1})");
    EXPECT_EQ(reopenedStation(), 5);
}

TEST_F(KeyValueStoreTest, UnwritableFolderMakesFlushReturnFalse) {
    // A regular file where the folder should be: refused even for root.
    writeFile((folder / "not-a-folder").string(), "x");
    const std::string blocked = (folder / "not-a-folder" / "quadrevault.json").string();
    pf::KeyValueStore store;
    store.open(blocked);
    EXPECT_TRUE(store.values().empty());
    store.set("station", 0);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(logged("Couldn't write the store"));

    pf::KeyValueStore neverOpened;
    EXPECT_FALSE(neverOpened.flush());
}

}  // namespace
