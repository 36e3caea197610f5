/*
 * These tests check how the Steam wrapper is loaded from a shared library through
 * NativeSteamPrimitives. A missing library, or one missing a single C function, leaves SteamWrap
 * inactive and produces exactly one trace that says why. A complete library is driven through its
 * C functions, and its answers arrive only during onEnterFrame. callsReceivedBy opens the same
 * file again and reads the library's own call log. The fixture collects SteamWrap traces, and
 * FreshServices releases the library after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/NativeLibrary.h"
#include "progression/NativeSteamPrimitives.h"
#include "progression/SteamWrap.h"
#include "support/FreshServices.h"

namespace bh {
namespace {

// The stand-in libraries the build puts in folders of their own (tests/support/native).
std::string fakeFolder(const std::string& variant) {
    // Each variant of the library is built into its own folder under the build directory, so one
    // folder path picks one variant.
    return std::string(BRENHAVLIN_BINARY_DIR) + "/fake-steamwrap-" + variant + "/";
}

// What a stand-in library received, by its own log.
std::string callsReceivedBy(const std::string& path) {
    std::string error;
    const auto library = pf::NativeLibrary::open(path, error);
    if (library == nullptr) return "cannot open: " + error;
    using CallsFunction = const char* (*)();
    // The log function is looked up by name and cast to a function returning a C string. Failures
    // come back as text, so a failing EXPECT_EQ shows the reason.
    auto calls = reinterpret_cast<CallsFunction>(library->function("FakeSteamwrap_Calls", error));
    return calls != nullptr ? calls() : "no log: " + error;
}

SteamWrap::Loader loaderFrom(const std::string& folder) {
    // The folder is captured by value, so the loader stays valid after the caller's string is
    // gone.
    return [folder](std::string& error) -> std::shared_ptr<SteamPrimitives> {
        return NativeSteamPrimitives::load(NativeSteamPrimitives::libraryPath(folder), error);
    };
}

class NativeSteamPrimitivesTest : public ::testing::Test {
protected:
    NativeSteamPrimitivesTest() {
        // Every trace SteamWrap emits is stored in the order it was emitted, so a test can assert
        // there was exactly one.
        SteamWrap::whenTrace = [this](const std::string& text) { traces_.push_back(text); };
    }
    test::FreshServices services_;  // lets the library go after each test
    std::vector<std::string> traces_;
};

TEST_F(NativeSteamPrimitivesTest, TheLibraryFileIsNamedAfterTheWrapperInTheGivenFolder) {
    EXPECT_EQ(NativeSteamPrimitives::libraryPath("/opt/game/"), "/opt/game/libsteamwrap.so");
}

TEST_F(NativeSteamPrimitivesTest, AMissingLibraryRunsTheGameWithoutTheServiceAndSaysWhy) {
    SteamWrap::init(0, loaderFrom(std::string(BRENHAVLIN_BINARY_DIR) + "/no-such-folder/"));
    EXPECT_FALSE(SteamWrap::active);
    ASSERT_EQ(traces_.size(), 1u);
    // rfind with position 0 succeeds only when the trace starts with this prefix.
    EXPECT_EQ(traces_[0].rfind("Running non-Steam version (", 0), 0u) << traces_[0];
    EXPECT_NE(traces_[0].find("libsteamwrap.so"), std::string::npos) << traces_[0];
    EXPECT_FALSE(SteamWrap::isSteamRunning());
}

TEST_F(NativeSteamPrimitivesTest, ALibraryWithoutOnePrimitiveIsNotUsedAtAll) {
    const std::string folder = fakeFolder("partial");
    std::string error;
    const auto held = pf::NativeLibrary::open(NativeSteamPrimitives::libraryPath(folder), error);
    ASSERT_NE(held, nullptr) << error << " (the library stays loaded, with its log, while held)";
    SteamWrap::init(0, loaderFrom(folder));
    EXPECT_FALSE(SteamWrap::active);
    ASSERT_EQ(traces_.size(), 1u);
    EXPECT_EQ(traces_[0].rfind("Running non-Steam version (", 0), 0u) << traces_[0];
    // The trace names the C function the library lacks.
    EXPECT_NE(traces_[0].find("SteamWrap_GetGlobalStat"), std::string::npos) << traces_[0];
    EXPECT_FALSE(SteamWrap::isSteamRunning());
    EXPECT_FALSE(SteamWrap::setAchievement("researchAnyMonolith"));
    // An empty log shows that the library was rejected before any of its functions was called.
    EXPECT_EQ(callsReceivedBy(NativeSteamPrimitives::libraryPath(folder)), "") << "no primitive was called";
}

TEST_F(NativeSteamPrimitivesTest, AWholeLibraryIsCalledThroughItsCFunctionsAndAnswersThroughTheEventFunction) {
    const std::string folder = fakeFolder("whole");
    std::vector<LeaderboardScore> downloaded;
    SteamWrap::whenLeaderboardScoreDownloaded = [&](const LeaderboardScore& s) { downloaded.push_back(s); };
    SteamWrap::init(0, loaderFrom(folder));
    ASSERT_TRUE(SteamWrap::active) << (traces_.empty() ? "" : traces_[0]);
    EXPECT_TRUE(SteamWrap::isSteamRunning());
    EXPECT_TRUE(SteamWrap::downloadLeaderboardScore("lastManyWaves"));
    EXPECT_TRUE(SteamWrap::setStat("waves", 7));
    SteamWrap::onEnterFrame(16);  // the statistics' answers and the lookup's
    SteamWrap::onEnterFrame(32);  // the download's
    EXPECT_TRUE(SteamWrap::haveReceivedUserStats);
    EXPECT_TRUE(SteamWrap::haveGlobalStats);
    EXPECT_EQ(SteamWrap::leaderboardIds, std::vector<std::string>{"lastManyWaves"});
    EXPECT_EQ(downloaded, (std::vector<LeaderboardScore>{{"lastManyWaves", 31, 0, 1}, {"lastManyWaves", 12, 0, 2}}));
    // The three calls made during init come before isSteamRunning, and the download is logged only
    // after the leaderboard lookup it depends on.
    EXPECT_EQ(callsReceivedBy(NativeSteamPrimitives::libraryPath(folder)),
              "Init\nRequestStats\nRequestGlobalStats\nIsSteamRunning\nFindLeaderboard lastManyWaves\n"
              "SetStat waves 7\nDownloadScores lastManyWaves 0 0\n");
}

TEST(NativeLibrary, OpensOnlyFullPaths) {
    std::string error;
    // A bare file name is refused with an error naming it, before any attempt to load it.
    EXPECT_EQ(pf::NativeLibrary::open("libsteamwrap.so", error), nullptr);
    EXPECT_EQ(error, "libsteamwrap.so: not a full path");
}

}  // namespace
}  // namespace bh
