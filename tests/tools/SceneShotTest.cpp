// The scene rig's player folder and the scene screenshot tool's failure: a scene plays in a folder
// of its own, and a tool that cannot run says why and ends with status 1 instead of aborting.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "scene/ScratchFolder.h"
#include "support/GameTestSupport.h"

namespace bh::scene {
namespace {

namespace fs = std::filesystem;

TEST(ScratchFolderTest, EachIsNewAndGoesWithEverythingInIt) {
    fs::path kept;
    {
        ScratchFolder first;
        ScratchFolder second;
        EXPECT_NE(first.path(), second.path());
        ASSERT_TRUE(fs::is_directory(first.path()));
        EXPECT_TRUE(fs::is_empty(first.path()));
        fs::create_directories(fs::path(first.path()) / "user" / "saves");
        kept = first.path();
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(SceneShotTest, AToolThatCannotStartSaysWhyAndEndsWithStatusOne) {
    test::TemporaryFolder folder;
    const std::string shot = folder.path + "/shot.png";
    // No temporary folder to make the player folder in.
    const std::string command =
        "TMPDIR='" + folder.path + "/missing' '" + BRENHAVLIN_BINARY_DIR + "/scene_shot' '" + shot + "' 2>&1";
    FILE* output = popen(command.c_str(), "r");
    ASSERT_NE(output, nullptr);
    std::string told;
    char line[4096];
    while (std::fgets(line, sizeof line, output) != nullptr) told += line;
    const int status = pclose(output);
    ASSERT_TRUE(WIFEXITED(status)) << "it ended by a signal: " << told;
    EXPECT_EQ(WEXITSTATUS(status), 1) << told;
    EXPECT_EQ(told.rfind("scene_shot: ", 0), 0u) << told;
    EXPECT_FALSE(fs::exists(shot));
}

}  // namespace
}  // namespace bh::scene
