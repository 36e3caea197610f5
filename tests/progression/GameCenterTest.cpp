/*
 * Tests the GameCenter front end over a fake Steam wrapper on a headless platform. Each test
 * builds the front end with init, which records every status event into statuses_, then drives it
 * through onReset, connect, enable and reports. It advances the headless clock and runs frames so
 * that the pending connect answer and the queued reports come through. The fake library records
 * each call and returns the answers a test sets, and the log capture is read through prefix
 * filters. Every test calls init before onReset; connected() leaves a logged-in front end with all
 * records cleared.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ServiceRegistry.h"
#include "core/Settings.h"
#include "platform/EventDispatcher.h"
#include "platform/headless/HeadlessPlatform.h"
#include "progression/GameCenter.h"
#include "progression/SteamAPI.h"
#include "support/FakeSteamLibrary.h"
#include "support/FreshServices.h"
#include "support/GameTestSupport.h"
#include "support/LogCapture.h"

namespace bh {
namespace {

using Lines = std::vector<std::string>;

class GameCenterTest : public ::testing::Test {
protected:
    ~GameCenterTest() override { GameCenter::reset(); }  // before the platform goes

    // The front end over the fake library (or the given one), its status events recorded.
    void init(SteamWrap::Loader loader = {}) {
        // An empty loader means the fake library in fake_ as it is when init runs, so the table
        // test replaces fake_ before calling start.
        GameCenter::init(headless_.platform(), loader ? loader : test::FakeSteamLibrary::loaderFor(fake_));
        // The listeners attach only after init, so a status dispatched inside init is never
        // recorded; the first recorded status comes from onReset.
        for (const char* type : {GameCenter::CONNECTING, GameCenter::CONNECTED, GameCenter::DISCONNECTED,
                                 GameCenter::FAILED, GameCenter::TOGGLE_DISABLED}) {
            GameCenter::eventDispatcher->addEventListener(type,
                                                          [this](pf::Event& e) { statuses_.push_back(e.type()); });
        }
    }
    // Started with the service running, as the game root's first reset leaves it.
    void start() {
        init();
        GameCenter::onReset();
        ASSERT_TRUE(GameCenter::enabled());
    }
    void connected() {
        start();
        GameCenter::connect();
        // Half the quick-failure window is enough for the running fake's answer to arrive, so
        // loggedIn must hold after this frame.
        answerAfter(GameCenter::QUICK_FAILURE_MS / 2);
        ASSERT_TRUE(GameCenter::loggedIn);
        // Clearing every record here lets the tests after connected() see only what follows the
        // connection.
        statuses_.clear();
        fake_->calls.clear();
        log_.messages.clear();
    }
    // One frame that comes `ms` after the last, so a pending answer arrives that late.
    void answerAfter(std::uint64_t ms) {
        // Moving the clock before the single frame makes that frame arrive `ms` late, which is how
        // these tests model a stalled frame.
        headless_.clock().advance(ms);
        headless_.platform().runFrame();
    }
    Lines logged(const Lines& prefixes) const { return test::onlyThese(log_.messages, prefixes); }

    test::FreshServices services_;
    test::TemporaryFolder folder_;
    test::LogCapture log_;
    // Members are built in declaration order, so the temporary folder exists before the platform
    // that uses its path is built.
    pf::HeadlessPlatform headless_{test::headlessOptions(folder_.path)};
    std::shared_ptr<test::FakeSteamLibrary> fake_ = std::make_shared<test::FakeSteamLibrary>();
    Lines statuses_;
};

TEST_F(GameCenterTest, WithoutTheLibraryTheFrontEndStaysOffAndKeepsEveryReport) {
    // With the library missing, the expected log carries the loader's error text, the front end is
    // initialized but not capable, and the only status is TOGGLE_DISABLED.
    init(test::FakeSteamLibrary::missing("libsteamwrap.so: cannot open shared object file"));
    GameCenter::onReset();
    EXPECT_EQ(logged({"Running", "Steam"}),
              (Lines{"Running non-Steam version (libsteamwrap.so: cannot open shared object file)",
                     "Steam API init complete, Steam is not running"}));
    EXPECT_TRUE(GameCenter::initialized);
    EXPECT_FALSE(GameCenter::capable);
    EXPECT_FALSE(GameCenter::enabled());
    EXPECT_EQ(statuses_, Lines{GameCenter::TOGGLE_DISABLED});

    log_.messages.clear();
    GameCenter::reportAchievement("researchAnyMonolith");
    GameCenter::reportScore("lastManyWaves", 12);
    GameCenter::show(true);
    headless_.stepFrame(120);
    // Each report tries to send at once: the achievement with 1 queued item, then the score with
    // 2. Neither show nor the 120 frames adds a line, because no connection attempt is ever made.
    EXPECT_EQ(log_.messages, (Lines{"Trying to send 1 queued items...", "Not connected to GameCenter",
                                    "Trying to send 2 queued items...", "Not connected to GameCenter"}));
    EXPECT_EQ(GameCenter::queue.size(), 2u);
    EXPECT_EQ(statuses_, Lines{GameCenter::TOGGLE_DISABLED}) << "no attempt is ever made";
}

TEST_F(GameCenterTest, AchievementsOffAtStartLeaveTheAdapterUnstartedUntilSwitchedOn) {
    Settings::ACHIEVEMENTS_ENABLED = false;
    init();
    // With achievements off, onReset dispatches TOGGLE_DISABLED but makes no library call at all,
    // so initialized stays false.
    GameCenter::onReset();
    EXPECT_EQ(statuses_, Lines{GameCenter::TOGGLE_DISABLED});
    EXPECT_FALSE(GameCenter::initialized);
    EXPECT_TRUE(fake_->calls.empty());

    Settings::ACHIEVEMENTS_ENABLED = true;
    // Enabling starts the adapter now: exactly one SteamWrap_Init call and a second
    // TOGGLE_DISABLED.
    GameCenter::enable();
    EXPECT_TRUE(GameCenter::enabled());
    EXPECT_EQ(fake_->callsTo("SteamWrap_Init").size(), 1u);
    EXPECT_EQ(statuses_, (Lines{GameCenter::TOGGLE_DISABLED, GameCenter::TOGGLE_DISABLED}));

    Settings::ACHIEVEMENTS_ENABLED = false;
    GameCenter::disable();
    EXPECT_FALSE(GameCenter::enabled()) << "it follows the setting";
}

TEST_F(GameCenterTest, StartingAsksForBothResearchAndWaveBoardsAndResetsOnlyOnce) {
    start();
    GameCenter::onReset();
    // A second onReset adds no status and makes no further library call.
    EXPECT_EQ(statuses_, Lines{GameCenter::TOGGLE_DISABLED}) << "a second reset does nothing";
    EXPECT_EQ(logged({"Steam"}), (Lines{"Steam active", "Steam API init complete, Steam is running"}));
    // Only the lastManyWaves lookup reaches the library; the other lookup and both downloads stay
    // queued in leaderboardOps.
    EXPECT_EQ(fake_->callsTo("SteamWrap_FindLeaderboard"), Lines{"SteamWrap_FindLeaderboard(lastManyWaves)"});
    EXPECT_EQ(SteamWrap::leaderboardOps.size(), 3u) << "the other board's lookup and both downloads wait";
}

TEST_F(GameCenterTest, ASecondEnableForcesACheckInsteadOfStartingAgain) {
    start();
    // Once the adapter is started, enable only forces a check (CONNECTING), and Init is still
    // called just once.
    GameCenter::enable();
    EXPECT_EQ(fake_->callsTo("SteamWrap_Init").size(), 1u);
    EXPECT_EQ(statuses_, (Lines{GameCenter::TOGGLE_DISABLED, GameCenter::CONNECTING, GameCenter::TOGGLE_DISABLED}));
}

TEST_F(GameCenterTest, TheAnswerComesHalfASecondLaterAndItsTimingTellsFailedFromDisconnected) {
    struct Case {
        bool running;
        std::uint64_t ms;
        const char* status;
        const char* line;
    };
    // Each case sets whether the client runs and how late the answer frame comes. A false answer
    // at 500 or 999 ms counts as FAILED, while at 1000 ms it counts as DISCONNECTED. A true answer
    // is CONNECTED even at 2500 ms.
    const Case cases[] = {
        {true, 500, GameCenter::CONNECTED, "Game Center connected: true took: 500"},
        {false, 500, GameCenter::FAILED, "Game Center connected: false took: 500"},
        {false, 999, GameCenter::FAILED, "Game Center connected: false took: 999"},
        {false, 1000, GameCenter::DISCONNECTED, "Game Center connected: false took: 1000"},
        {true, 2500, GameCenter::CONNECTED, "Game Center connected: true took: 2500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        // Every service and a fresh fake are reset per case, so no connection state or recorded
        // call carries over from the previous case.
        ServiceRegistry::resetAll();
        fake_ = std::make_shared<test::FakeSteamLibrary>();
        statuses_.clear();
        log_.messages.clear();
        start();
        fake_->answers["SteamWrap_IsSteamRunning"] = c.running;
        GameCenter::connect();
        // For the exact answer delay, a frame 1 ms short must still show CONNECTING; the next 1 ms
        // frame delivers the answer.
        if (c.ms == SteamAPI::CONNECT_ANSWER_MS) {
            answerAfter(c.ms - 1);
            EXPECT_EQ(statuses_.back(), GameCenter::CONNECTING) << "not answered sooner";
            answerAfter(1);
        } else {
            answerAfter(c.ms);  // a frame that stalled so long
        }
        EXPECT_EQ(statuses_, (Lines{GameCenter::TOGGLE_DISABLED, GameCenter::CONNECTING, c.status}));
        // A quick failure adds the "probably disabled" line after the timing line; other outcomes
        // log only "connect" and the timing.
        EXPECT_EQ(logged({"connect", "Game Center", "Failed"}),
                  c.status == GameCenter::FAILED
                      ? (Lines{"connect", c.line, "Failed Game Center connection quickly, probably disabled"})
                      : (Lines{"connect", c.line}));
        EXPECT_EQ(GameCenter::loggedIn, c.running);
        // Both loggedIn and retryLogin follow whether the client answered it was running.
        EXPECT_EQ(GameCenter::retryLogin, c.running) << "a failed first attempt stops the automatic retries";
    }
}

TEST_F(GameCenterTest, AchievementsGoToTheFrontNewestFirstAndScoresToTheBackWhenConnected) {
    start();
    GameCenter::reportAchievement("researchAnyMonolith");
    GameCenter::reportAchievement("surviveWaves");
    GameCenter::reportScore("researchAllMonoliths", 1834, true);
    GameCenter::reportAchievement("researchAllMonoliths");
    EXPECT_TRUE(logged({"Reporting"}).empty()) << "nothing leaves before the connection";
    EXPECT_EQ(GameCenter::queue.size(), 4u);

    answerAfter(500);
    // Achievements are sent newest first, ahead of the score queued between them, which goes last.
    EXPECT_EQ(logged({"Reporting"}),
              (Lines{"Reporting achievement:researchAllMonoliths", "Reporting achievement:surviveWaves",
                     "Reporting achievement:researchAnyMonolith",
                     "Reporting score:1834 for category: researchAllMonoliths"}));
    EXPECT_EQ(fake_->callsTo("SteamWrap_SetAchievement"),
              (Lines{"SteamWrap_SetAchievement(researchAllMonoliths)", "SteamWrap_SetAchievement(surviveWaves)",
                     "SteamWrap_SetAchievement(researchAnyMonolith)"}));
    EXPECT_TRUE(GameCenter::queue.empty());

    log_.messages.clear();
    GameCenter::reportScore("lastManyWaves", 12);
    // Once connected, each report flushes the queue at once, so the log shows a one-item send
    // followed by the report.
    EXPECT_EQ(log_.messages,
              (Lines{"Trying to send 1 queued items...", "Reporting score:12 for category: lastManyWaves"}))
        << "connected, a report goes at once";
}

TEST_F(GameCenterTest, AViewAskedForOfflineIsOpenedAfterTheNextSuccessfulAttempt) {
    start();
    fake_->answers["SteamWrap_IsSteamRunning"] = false;
    GameCenter::reportScore("lastManyWaves", 12);
    answerAfter(500);
    ASSERT_EQ(statuses_.back(), GameCenter::FAILED);

    statuses_.clear();
    GameCenter::reportScore("lastManyWaves", 13);
    // After a failed attempt, a report queues without trying again, and no status is dispatched.
    EXPECT_TRUE(statuses_.empty()) << "after a failure only a forced check attempts again";
    // show(true) forces a new attempt and remembers both view flags until a login succeeds.
    GameCenter::show(true);
    EXPECT_EQ(statuses_, Lines{GameCenter::CONNECTING});
    EXPECT_TRUE(GameCenter::showOnLogin);
    EXPECT_TRUE(GameCenter::showLeaderboardsOnLogin);

    fake_->answers["SteamWrap_IsSteamRunning"] = true;
    answerAfter(500);
    EXPECT_EQ(statuses_, (Lines{GameCenter::CONNECTING, GameCenter::CONNECTED}));
    EXPECT_FALSE(GameCenter::showOnLogin);
    // The successful answer clears showOnLogin and sends both queued scores.
    EXPECT_EQ(logged({"Reporting"}).size(), 2u);
}

TEST_F(GameCenterTest, AClientThatRefusedTheStartUpTakesNoReports) {
    fake_->answers["SteamWrap_Init"] = false;  // the client runs, but said no
    init();
    GameCenter::onReset();
    // The client is running, but Init answered false, so the front end is not capable.
    EXPECT_TRUE(SteamWrap::isSteamRunning());
    EXPECT_FALSE(GameCenter::capable);
    GameCenter::reportAchievement("researchAnyMonolith");
    headless_.stepFrame(60);
    // Over 60 frames the achievement stays queued and SetAchievement is never called.
    EXPECT_EQ(GameCenter::queue.size(), 1u) << "kept, not lost in a wrapper that answers false";
    EXPECT_TRUE(fake_->callsTo("SteamWrap_SetAchievement").empty());
}

TEST_F(GameCenterTest, AnAchievementIsStoredAfterItIsSetAndOneTheServiceRefusesStaysQueued) {
    connected();
    GameCenter::reportAchievement("researchAnyMonolith");
    // A set achievement is followed by StoreStats in the same flush.
    EXPECT_EQ(fake_->calls, (Lines{"SteamWrap_SetAchievement(researchAnyMonolith)", "SteamWrap_StoreStats()"}));

    fake_->calls.clear();
    fake_->answers["SteamWrap_SetAchievement"] = false;
    GameCenter::reportScore("lastManyWaves", 12);
    GameCenter::reportAchievement("surviveWaves");
    // When SetAchievement answers false, the score still goes, the refused achievement alone stays
    // queued, and there is no StoreStats because nothing was set.
    EXPECT_EQ(GameCenter::queue.size(), 1u);
    EXPECT_EQ(GameCenter::queue.front().label, "surviveWaves");
    EXPECT_TRUE(fake_->callsTo("SteamWrap_StoreStats").empty()) << "nothing to store";
    EXPECT_EQ(logged({"Kept"}), Lines{"Kept 1 reports the service did not take"});

    fake_->answers["SteamWrap_SetAchievement"] = true;
    // Any later report flushes the kept achievement once the service accepts it again.
    GameCenter::reportScore("lastManyWaves", 13);
    EXPECT_TRUE(GameCenter::queue.empty());
    EXPECT_EQ(fake_->callsTo("SteamWrap_SetAchievement").back(), "SteamWrap_SetAchievement(surviveWaves)");
}

TEST_F(GameCenterTest, TheLibraryIsPumpedEveryFrameUntilTheFrontEndGoes) {
    start();
    fake_->post("UserStatsReceived", 1, "");
    EXPECT_FALSE(SteamWrap::haveReceivedUserStats);
    // A posted callback takes effect only when a frame pumps the library.
    headless_.stepFrame();
    EXPECT_TRUE(SteamWrap::haveReceivedUserStats);

    GameCenter::connect();  // its answer would come in half a second
    // Reset right after connect drops both the per-frame pumping and the answer still pending.
    GameCenter::reset();
    fake_->calls.clear();
    log_.messages.clear();
    headless_.stepFrame(60);
    EXPECT_TRUE(fake_->callsTo("SteamWrap_RunCallbacks").empty());
    EXPECT_TRUE(logged({"Game Center"}).empty()) << "the pending answer went with it";
}

}  // namespace
}  // namespace bh
