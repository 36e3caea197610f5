// The real program, started the way a player starts it: from a folder of its own, as a process.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/KeyValueStore.h"
#include "progression/SaveManager.h"
#include "support/GameTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Result of one run; a failed fork or wait leaves every field at its default.
struct Finished {
    int exitCode = -1;  // -1: it did not exit normally
    int signal = 0;     // the signal that ended it, or 0
    std::string out;
    std::string err;
};

// Reads the whole file as bytes; a file that cannot be opened reads as empty.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs the game's executable with `folder` as its working folder, with the environment variables
// given set; what it prints is kept in files there.
Finished runProgram(const fs::path& folder, const std::vector<std::string>& arguments,
                    const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    // Path of the built executable, taken from BRENHAVLIN_BINARY_DIR.
    const std::string program = std::string(BRENHAVLIN_BINARY_DIR) + "/brenhavlin";
    const std::string outFile = (folder / "stdout.txt").string();
    const std::string errFile = (folder / "stderr.txt").string();
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings in words, so words must outlive execv; data() gives the
    // writable char* that execv takes.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Any failure to redirect output or change folder ends the child with 126, and a failed
        // execv with 127. _exit keeps the child from running the test process's own exit handlers
        // and from carrying on as a second copy of the test.
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::chdir(folder.c_str()) != 0) _exit(126);
        for (const auto& [name, value] : environment) {
            if (::setenv(name.c_str(), value.c_str(), 1) != 0) _exit(126);
        }
        ::execv(program.c_str(), argv.data());
        _exit(127);
    }
    Finished finished;
    int status = 0;
    // A failed fork or wait returns at once with exitCode -1 and no output.
    if (child < 0 || ::waitpid(child, &status, 0) != child) return finished;
    if (WIFEXITED(status)) finished.exitCode = WEXITSTATUS(status);
    // A run ended by a signal keeps exitCode -1, since WIFEXITED is false for it.
    if (WIFSIGNALED(status)) finished.signal = WTERMSIG(status);
    finished.out = readFile(outFile);
    finished.err = readFile(errFile);
    return finished;
}

// The game exists from frame 46 on; losing the focus then saves.
const std::vector<std::string> kSavingRun = {"--headless", "--frames", "60",        "--user-dir",
                                             "user",       "--input",  "script.txt"};

// The child's working folder is the temporary folder, so the relative --user-dir, --input and
// --screenshot paths must all resolve inside it.
TEST(ProgramTest, RelativePathsAreTakenFromTheFolderItWasStartedIn) {
    bh::test::TemporaryFolder folder;
    std::ofstream(fs::path(folder.path) / "script.txt") << "50 focuslost\n";
    std::vector<std::string> arguments = kSavingRun;
    arguments.insert(arguments.end(), {"--screenshot", "shots/last.png"});
    fs::create_directories(fs::path(folder.path) / "shots");

    const Finished run = runProgram(folder.path, arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(fs::path(folder.path) / "user" / bh::SaveManager::FILE_NAME)) << run.out;
    EXPECT_TRUE(fs::is_regular_file(fs::path(folder.path) / "shots" / "last.png"));
}

// This process writes and flushes the store itself and keeps it open while the second copy starts.
// The second copy must exit with 1, give the reason on stderr after "Error: " and on stdout, and
// leave the stored bytes as they were.
TEST(ProgramTest, ASecondCopyOnTheSamePlayerFolderStopsAndSaysWhy) {
    bh::test::TemporaryFolder folder;
    std::ofstream(fs::path(folder.path) / "script.txt") << "50 focuslost\n";
    const fs::path userFolder = fs::path(folder.path) / "user";
    fs::create_directories(userFolder);
    const std::string storeFile = (userFolder / bh::SaveManager::FILE_NAME).string();
    pf::KeyValueStore running;  // this process is the copy already running
    running.open(storeFile);
    running.set("music_enabled", "false");
    ASSERT_TRUE(running.flush());
    // A copy of the bytes on disk, compared after the run to show the second copy wrote nothing.
    const std::string stored = readFile(storeFile);

    const Finished second = runProgram(folder.path, kSavingRun);
    EXPECT_EQ(second.exitCode, 1);
    const std::string told =
        "Another copy of the game is already running with the player folder " + userFolder.string();
    EXPECT_NE(second.err.find("Error: " + told), std::string::npos) << second.err;
    EXPECT_NE(second.out.find(told), std::string::npos) << second.out;
    EXPECT_EQ(readFile(storeFile), stored);
}

// Each refused --input must exit with 2 and a message after the program's name prefix, before the
// player folder is made. The cases are a device, a folder, a pipe, a file over the size limit and
// a script with a coordinate out of range.
TEST(ProgramTest, AnInputThatIsNoRegularFileOrTooLargeStopsItAtOnce) {
    bh::test::TemporaryFolder folder;
    const fs::path base(folder.path);
    ASSERT_EQ(::mkfifo((base / "pipe").c_str(), 0600), 0);
    fs::create_directories(base / "scripts");
    std::ofstream(base / "large.txt") << "1 close\n";
    // 8 MiB plus one byte, one byte past the limit; the added bytes read as NUL.
    fs::resize_file(base / "large.txt", 8 * 1024 * 1024 + 1);
    std::ofstream(base / "far.txt") << "1 move 0 0\n2 move 1e308 400\n";

    const struct {
        std::string input;
        std::string told;
    } cases[] = {
        {"/dev/zero", "cannot read the input script /dev/zero: it is not a regular file"},
        {"scripts", "cannot read the input script " + (base / "scripts").string() + ": it is not a regular file"},
        {"pipe", "cannot read the input script " + (base / "pipe").string() + ": it is not a regular file"},
        {"large.txt", "it is larger than 8388608 bytes"},
        {"far.txt", "input script line 2: coordinate \"1e308\" is outside -1000000 .. 1000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const Finished run =
            runProgram(folder.path, {"--headless", "--frames", "5", "--user-dir", "user", "--input", c.input});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("brenhavlin: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(base / "user")) << "nothing started";
    }
}

// The kill variable names a save step and a save number. A killed run shows SIGKILL and exitCode
// -1; temporary-written:1 dies before the store file exists, and store-renamed:1 dies after it is
// in place.
TEST(ProgramTest, TheKillTestsVariableEndsTheProgramAtTheStepOfTheSaveItNames) {
    const char* variable = "BRENHAVLIN_KILL_AT_SAVE_STEP";
    const struct {
        const char* value;
        bool killed;
        bool storeWritten;
    } cases[] = {
        {"temporary-written:1", true, false},
        {"store-renamed:1", true, true},
        {"backup-renamed:1", false, true},  // a first save has no earlier file to keep
        {"", false, true},                  // empty: as if unset
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        bh::test::TemporaryFolder folder;
        std::ofstream(fs::path(folder.path) / "script.txt") << "50 focuslost\n";
        const Finished run = runProgram(folder.path, kSavingRun, {{variable, c.value}});
        EXPECT_EQ(run.signal, c.killed ? SIGKILL : 0) << run.err;
        EXPECT_EQ(run.exitCode, c.killed ? -1 : 0) << run.err;
        EXPECT_EQ(fs::exists(fs::path(folder.path) / "user" / bh::SaveManager::FILE_NAME), c.storeWritten);
    }

    bh::test::TemporaryFolder folder;
    std::ofstream(fs::path(folder.path) / "script.txt") << "50 focuslost\n";
    // A save of 0 is refused with exit code 2 and the variable's name and value quoted, before any
    // player folder is made.
    const Finished refused = runProgram(folder.path, kSavingRun, {{variable, "store-renamed:0"}});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("brenhavlin: BRENHAVLIN_KILL_AT_SAVE_STEP=\"store-renamed:0\": the save \"0\" is not"),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(fs::path(folder.path) / "user")) << "nothing started";
}

}  // namespace
