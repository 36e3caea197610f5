/*
 * Drives SteamWrap, a static wrapper over a library it loads at init, through a fake whose loader
 * records each primitive call, answers with booleans set per test, and holds posted events until
 * the wrapper's pump, onEnterFrame, runs its callbacks. init either makes the wrapper active or
 * leaves every operation answering false with no primitive but IsSteamRunning called. Leaderboard
 * work runs through leaderboardOps: a board missing from leaderboardIds is looked up first, one
 * operation is issued at a time, and the next goes when its answering event arrives, when a
 * primitive answers false, or after LEADERBOARD_ANSWER_TIMEOUT_MS.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "progression/SteamWrap.h"
#include "support/FakeSteamLibrary.h"
#include "support/FreshServices.h"

namespace bh {
namespace {

using Calls = std::vector<std::string>;

class SteamWrapTest : public ::testing::Test {
protected:
    // whenTrace is a static hook; each test collects the wrapper's trace lines in traces_.
    SteamWrapTest() {
        SteamWrap::whenTrace = [this](const std::string& text) { traces_.push_back(text); };
    }

    // An active wrapper over the fake, its start-up calls forgotten.
    void start() {
        SteamWrap::init(480, test::FakeSteamLibrary::loaderFor(fake_));
        ASSERT_TRUE(SteamWrap::active);
        // The start-up calls and the "Steam active" trace are cleared so that tests compare only
        // what follows.
        fake_->calls.clear();
        traces_.clear();
    }
    // The leaderboard primitives called so far.
    Calls leaderboardCalls() const {
        // Leaves out RunCallbacks and IsSteamRunning, which are not part of the leaderboard queue.
        return fake_->callsExcept({"SteamWrap_RunCallbacks", "SteamWrap_IsSteamRunning"});
    }
    void frame() {
        // Each frame moves 16 ms on and pumps the library; posted events and the answer time-out
        // are handled only here.
        now_ += 16;
        SteamWrap::onEnterFrame(now_);
    }

    test::FreshServices services_;
    std::shared_ptr<test::FakeSteamLibrary> fake_ = std::make_shared<test::FakeSteamLibrary>();
    std::vector<std::string> traces_;
    std::uint64_t now_ = 0;
};

TEST_F(SteamWrapTest, WithoutTheLibraryOrItsClientEveryOperationAnswersFalseAndNothingIsCalled) {
    struct Case {
        const char* name;
        bool libraryThere;
        const char* trace;
    };
    // The first case has no library to load, while the second loads the fake but its Init answers
    // false; each must leave the wrapper inactive with one trace line.
    for (const Case& c : {Case{"no library", false, "Running non-Steam version (libsteamwrap.so: no such file)"},
                          Case{"start-up refused", true, "Steam failed to activate"}}) {
        SCOPED_TRACE(c.name);
        SteamWrap::reset();
        SteamWrap::whenTrace = [this](const std::string& text) { traces_.push_back(text); };
        traces_.clear();
        // A fresh fake in each round, so the calls and answers of the previous case do not carry
        // over.
        fake_ = std::make_shared<test::FakeSteamLibrary>();
        fake_->answers["SteamWrap_Init"] = false;
        SteamWrap::init(480, c.libraryThere ? test::FakeSteamLibrary::loaderFor(fake_)
                                            : test::FakeSteamLibrary::missing("libsteamwrap.so: no such file"));
        EXPECT_FALSE(SteamWrap::active);
        EXPECT_EQ(traces_, Calls{c.trace});
        fake_->calls.clear();

        EXPECT_FALSE(SteamWrap::setAchievement("researchAnyMonolith"));
        EXPECT_FALSE(SteamWrap::clearAchievement("researchAnyMonolith"));
        EXPECT_FALSE(SteamWrap::setStat("waves", 3));
        EXPECT_FALSE(SteamWrap::storeStats());
        EXPECT_FALSE(SteamWrap::uploadLeaderboardScore(LeaderboardScore("lastManyWaves", 12, 0)));
        EXPECT_FALSE(SteamWrap::downloadLeaderboardScore("lastManyWaves"));
        SteamWrap::shutdown();
        frame();
        // While inactive, the wrapper queues nothing and calls no primitive; only IsSteamRunning
        // is left out of the check.
        EXPECT_TRUE(SteamWrap::leaderboardOps.empty());
        EXPECT_EQ(fake_->callsExcept({"SteamWrap_IsSteamRunning"}), Calls{}) << "no primitive is called";
    }
    // After the loop the last case stands: the library is loaded but refused start-up, and
    // isSteamRunning still asks the fake, whose answer is true.
    EXPECT_TRUE(SteamWrap::isSteamRunning()) << "a refused start-up still asks the client whether it runs";
    SteamWrap::reset();
    SteamWrap::init(480, test::FakeSteamLibrary::missing("gone"));
    EXPECT_FALSE(SteamWrap::isSteamRunning()) << "without the library";
}

TEST_F(SteamWrapTest, AnAcceptedStartUpAsksForTheStatisticsOnceAndASecondInitDoesNothing) {
    // Two inits give one Init call and one trace; the second returns without loading again.
    SteamWrap::init(480, test::FakeSteamLibrary::loaderFor(fake_));
    SteamWrap::init(480, test::FakeSteamLibrary::loaderFor(fake_));
    EXPECT_TRUE(SteamWrap::active);
    EXPECT_EQ(SteamWrap::appId, 480);
    EXPECT_EQ(traces_, Calls{"Steam active"});
    EXPECT_EQ(fake_->calls, (Calls{"SteamWrap_Init()", "SteamWrap_RequestStats()", "SteamWrap_RequestGlobalStats()"}));
}

TEST_F(SteamWrapTest, EachCallIsTracedWithItsArgumentsAndItsAnswer) {
    start();
    // SetStat is made to answer false: setStat returns that answer and its trace ends in FAILED,
    // while the other calls keep the fake's true.
    fake_->answers["SteamWrap_SetStat"] = false;
    EXPECT_TRUE(SteamWrap::setAchievement("researchAnyMonolith"));
    EXPECT_FALSE(SteamWrap::setStat("waves", -3));
    EXPECT_TRUE(SteamWrap::clearAchievement("x"));
    EXPECT_TRUE(SteamWrap::storeStats());
    // A trace line is "[STEAM] ", the call with its arguments joined by commas, two spaces, then
    // SUCCEEDED or FAILED.
    EXPECT_EQ(traces_,
              (Calls{"[STEAM] setAchievement(researchAnyMonolith)  SUCCEEDED", "[STEAM] setStat(waves,-3)  FAILED",
                     "[STEAM] clearAchievement(x)  SUCCEEDED", "[STEAM] storeStats()  SUCCEEDED"}));
    EXPECT_EQ(fake_->calls, (Calls{"SteamWrap_SetAchievement(researchAnyMonolith)", "SteamWrap_SetStat(waves,-3)",
                                   "SteamWrap_ClearAchievement(x)", "SteamWrap_StoreStats()"}));
}

TEST_F(SteamWrapTest, TheFirstUploadToAnUnknownBoardLooksItUpFirstAndTheEventIssuesTheNext) {
    start();
    EXPECT_TRUE(SteamWrap::uploadLeaderboardScore(LeaderboardScore("lastManyWaves", 12, 0)));
    EXPECT_EQ(leaderboardCalls(), Calls{"SteamWrap_FindLeaderboard(lastManyWaves)"}) << "the lookup goes at once";
    // A second upload before the lookup's answer: the issued lookup no longer waits in the list, so
    // the board is looked up again before it.
    EXPECT_TRUE(SteamWrap::uploadLeaderboardScore(LeaderboardScore("lastManyWaves", 14, 0)));
    // The list holds the waiting upload of 12, then a new lookup, then the upload of 14.
    EXPECT_EQ(SteamWrap::leaderboardOps.size(), 3u);

    fake_->post("LeaderboardFound", 1, "lastManyWaves");
    EXPECT_EQ(leaderboardCalls().size(), 1u) << "events arrive only inside the pump";
    // Each answer issues the next operation: the found event issues upload 12, that upload's
    // answer issues the second lookup, and its answer issues upload 14.
    frame();
    fake_->post("ScoreUploaded", 1, "lastManyWaves,12,0,5");
    frame();
    fake_->post("LeaderboardFound", 1, "lastManyWaves");
    frame();
    EXPECT_EQ(leaderboardCalls(),
              (Calls{"SteamWrap_FindLeaderboard(lastManyWaves)", "SteamWrap_UploadScore(lastManyWaves,12,0)",
                     "SteamWrap_FindLeaderboard(lastManyWaves)", "SteamWrap_UploadScore(lastManyWaves,14,0)"}));
    // Each found event appends the board's name, so a board found twice is listed twice.
    EXPECT_EQ(SteamWrap::leaderboardIds, (Calls{"lastManyWaves", "lastManyWaves"}));
    EXPECT_TRUE(SteamWrap::leaderboardOps.empty());
    EXPECT_EQ(traces_[0], "[STEAM] Leaderboard.FIND(lastManyWaves)  SUCCEEDED");
    EXPECT_EQ(traces_[1], "[STEAM] LeaderboardFound SUCCESS (lastManyWaves)");
    // A LeaderboardScore built from three values shows -1 as its fourth field.
    EXPECT_EQ(traces_[2], "[STEAM] Leaderboard.UPLOAD(lastManyWaves,12,0,-1)  SUCCEEDED");

    fake_->calls.clear();
    SteamWrap::downloadLeaderboardScore("lastManyWaves");
    EXPECT_EQ(leaderboardCalls(), Calls{"SteamWrap_DownloadScores(lastManyWaves,0,0)"})
        << "a found board needs no lookup";
}

TEST_F(SteamWrapTest, ALookupWaitingInTheListIsNotQueuedTwice) {
    start();
    SteamWrap::downloadLeaderboardScore("researchAllMonoliths");  // its lookup is issued and waits
    SteamWrap::uploadLeaderboardScore(LeaderboardScore("lastManyWaves", 3, 0));
    SteamWrap::uploadLeaderboardScore(LeaderboardScore("lastManyWaves", 4, 0));
    // The download waits behind its issued lookup; the first upload adds a lookup and itself, and
    // the second finds that lookup still in the list and adds only itself, giving four entries.
    EXPECT_EQ(SteamWrap::leaderboardOps,
              (std::deque<LeaderboardOp>{LeaderboardOp::download("researchAllMonoliths"),
                                         LeaderboardOp::find("lastManyWaves"),
                                         LeaderboardOp::upload(LeaderboardScore("lastManyWaves", 3, 0)),
                                         LeaderboardOp::upload(LeaderboardScore("lastManyWaves", 4, 0))}));
}

TEST_F(SteamWrapTest, AnOperationWhosePrimitiveAnswersFalseIsDroppedAndTheNextGoesAtOnce) {
    start();
    // A lookup that answers false is traced FAILED and dropped, and the upload behind it is issued
    // in the same call without waiting for an event; no board is recorded.
    fake_->answers["SteamWrap_FindLeaderboard"] = false;
    SteamWrap::uploadLeaderboardScore(LeaderboardScore("lastManyWaves", 12, 0));
    EXPECT_EQ(leaderboardCalls(),
              (Calls{"SteamWrap_FindLeaderboard(lastManyWaves)", "SteamWrap_UploadScore(lastManyWaves,12,0)"}));
    EXPECT_EQ(traces_[0], "[STEAM] Leaderboard.FIND(lastManyWaves)  FAILED");
    EXPECT_TRUE(SteamWrap::leaderboardOps.empty());
    EXPECT_TRUE(SteamWrap::leaderboardIds.empty());
}

TEST_F(SteamWrapTest, AFailedLookupStillIssuesTheWaitingUploadAndTheBoardIsLookedUpAgainLater) {
    start();
    SteamWrap::uploadLeaderboardScore(LeaderboardScore("lastManyWaves", 12, 0));
    // Success 0: the board is not recorded, yet the upload waiting on it is still issued.
    fake_->post("LeaderboardFound", 0, "lastManyWaves");
    frame();
    EXPECT_TRUE(SteamWrap::leaderboardIds.empty());
    EXPECT_EQ(fake_->callsTo("SteamWrap_UploadScore"), Calls{"SteamWrap_UploadScore(lastManyWaves,12,0)"});
    fake_->post("ScoreUploaded", 0, "");
    frame();
    // The board is still unknown, so this upload starts with a second lookup.
    SteamWrap::uploadLeaderboardScore(LeaderboardScore("lastManyWaves", 13, 0));
    EXPECT_EQ(fake_->callsTo("SteamWrap_FindLeaderboard").size(), 2u);
}

TEST_F(SteamWrapTest, AnIssuedOperationThatIsNeverAnsweredHoldsTheQueueForThirtySecondsOnly) {
    start();
    SteamWrap::uploadLeaderboardScore(LeaderboardScore("lastManyWaves", 12, 0));
    frame();  // the frame after the lookup dates it
    // issued is 16, the time of the dating frame; frames then run while the next would stay short
    // of issued plus the 30000 ms time-out, so they stop at 30000, only 29984 ms after issue.
    const std::uint64_t issued = now_;
    while (now_ + 16 < issued + SteamWrap::LEADERBOARD_ANSWER_TIMEOUT_MS) frame();
    EXPECT_TRUE(fake_->callsTo("SteamWrap_UploadScore").empty()) << "still waiting for the lookup's answer";
    // The following frame lands exactly at issued plus the time-out, 30016, where the lookup is
    // given up, the time-out is traced and the waiting upload is issued.
    now_ = issued + SteamWrap::LEADERBOARD_ANSWER_TIMEOUT_MS - 16;
    frame();
    EXPECT_EQ(fake_->callsTo("SteamWrap_UploadScore"), Calls{"SteamWrap_UploadScore(lastManyWaves,12,0)"});
    EXPECT_EQ(traces_[1], "[STEAM] no leaderboard answer for 30000 ms, going on with the next operation");

    // The late answer finds nothing left to issue.
    fake_->post("LeaderboardFound", 1, "lastManyWaves");
    frame();
    EXPECT_EQ(SteamWrap::leaderboardIds, Calls{"lastManyWaves"});
    EXPECT_EQ(fake_->callsTo("SteamWrap_UploadScore").size(), 1u);
    // Nothing waits in the list now, so no more time-outs however long the silence.
    now_ += 10 * SteamWrap::LEADERBOARD_ANSWER_TIMEOUT_MS;
    frame();
    // Four traces: the lookup, the time-out, the upload and the late found event.
    EXPECT_EQ(traces_.size(), 4u);
}

TEST_F(SteamWrapTest, EventsChangeStateAndCallHooksAsTheirTypeSays) {
    start();
    std::vector<LeaderboardScore> downloaded;
    std::vector<LeaderboardScore> uploaded;
    Calls stored;
    SteamWrap::whenLeaderboardScoreDownloaded = [&](const LeaderboardScore& s) { downloaded.push_back(s); };
    SteamWrap::whenLeaderboardScoreUploaded = [&](const LeaderboardScore& s) { uploaded.push_back(s); };
    SteamWrap::whenAchievementStored = [&](const std::string& id) { stored.push_back(id); };

    fake_->post("UserStatsReceived", 1, "");
    // A success value of 7, not only 1, sets haveGlobalStats.
    fake_->post("GlobalStatsReceived", 7, "");
    // Entries are split on ';' and fields on ','; a fourth field that is not a number reads as -1,
    // and entries with three or five fields are skipped.
    fake_->post("ScoreDownloaded", 1, "a,1,0,3;b,2,0,x;c,3,0;d,4,0,1,9");
    fake_->post("ScoreDownloaded", 0, "e,1,0,3");
    fake_->post("ScoreUploaded", 1, "f,12,0,2");
    // Three fields, so the upload hook is not called for it.
    fake_->post("ScoreUploaded", 1, "g,12,0");
    fake_->post("UserAchievementStored", 0, "researchAnyMonolith");
    fake_->post("SomethingElse", 1, "ignored");
    frame();
    EXPECT_TRUE(SteamWrap::haveReceivedUserStats);
    EXPECT_TRUE(SteamWrap::haveGlobalStats);
    EXPECT_EQ(downloaded, (std::vector<LeaderboardScore>{{"a", 1, 0, 3}, {"b", 2, 0, -1}}))
        << "entries of other than four fields are skipped; nothing from a failed download";
    EXPECT_EQ(uploaded, (std::vector<LeaderboardScore>{{"f", 12, 0, 2}}));
    EXPECT_EQ(stored, Calls{"researchAnyMonolith"}) << "whatever its success";
    EXPECT_EQ(traces_[0], "[STEAM] UserStatsReceived SUCCESS ()");
    // Index 3 counts from the first event: received, global, the good download, then this failed
    // one.
    EXPECT_EQ(traces_[3], "[STEAM] ScoreDownloaded FAIL (e,1,0,3)");

    fake_->post("UserStatsReceived", 0, "");
    frame();
    EXPECT_FALSE(SteamWrap::haveReceivedUserStats);
}

TEST_F(SteamWrapTest, AFailedStoreIsRepeatedRightAfterTheEventsWithoutATraceLine) {
    start();
    // A failed store event makes the same frame call StoreStats again, right after RunCallbacks,
    // and leaves wantStoreStats false.
    fake_->post("UserStatsStored", 0, "");
    frame();
    EXPECT_FALSE(SteamWrap::wantStoreStats);
    EXPECT_EQ(fake_->calls, (Calls{"SteamWrap_RunCallbacks()", "SteamWrap_StoreStats()"}));
    fake_->post("UserStatsStored", 1, "");
    frame();
    frame();
    EXPECT_EQ(fake_->callsTo("SteamWrap_StoreStats").size(), 1u) << "a successful store is not repeated";
    // Only the two events are traced; the repeated StoreStats call adds no line.
    EXPECT_EQ(traces_, (Calls{"[STEAM] UserStatsStored FAIL ()", "[STEAM] UserStatsStored SUCCESS ()"}));
}

TEST_F(SteamWrapTest, TextsFromTheLibraryStayData) {
    start();
    std::vector<LeaderboardScore> uploaded;
    SteamWrap::whenLeaderboardScoreUploaded = [&](const LeaderboardScore& s) { uploaded.push_back(s); };
    // Text holding format directives, shell syntax and path parts, used as a board name.
    const std::string hostile = "%s%n$(rm -rf ~)../../x";
    SteamWrap::uploadLeaderboardScore(LeaderboardScore(hostile, 1, 0));
    fake_->post("LeaderboardFound", 1, hostile);
    // The upload event carries "%d" as its fourth field, which reads as -1 like any other
    // non-number.
    fake_->post("ScoreUploaded", 1, hostile + ",1,0,%d");
    frame();
    // The name reaches the primitive, the parsed score and the trace unchanged.
    EXPECT_EQ(fake_->callsTo("SteamWrap_UploadScore"), Calls{"SteamWrap_UploadScore(" + hostile + ",1,0)"});
    EXPECT_EQ(uploaded, (std::vector<LeaderboardScore>{{hostile, 1, 0, -1}}));
    EXPECT_EQ(traces_[1], "[STEAM] LeaderboardFound SUCCESS (" + hostile + ")");
}

TEST_F(SteamWrapTest, AHookThatThrowsDoesNotUnwindThroughTheLibrary) {
    start();
    SteamWrap::whenAchievementStored = [](const std::string&) { throw std::runtime_error("broken hook"); };
    fake_->post("UserAchievementStored", 1, "a");
    fake_->post("UserStatsReceived", 1, "");
    EXPECT_NO_THROW(frame());
    // The exception is caught inside the pump and traced with its message, and the event after it
    // is still handled.
    EXPECT_EQ(traces_[1], "[STEAM] event(broken hook)  FAILED");
    EXPECT_TRUE(SteamWrap::haveReceivedUserStats) << "the events after it still arrive";
}

}  // namespace
}  // namespace bh
