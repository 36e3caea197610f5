#pragma once
// The game's only contact with the online service's client: the primitives of the native wrapper
// library "steamwrap", loaded by name at run time. It keeps whether the client accepted the start-up
// (`active`), lets the library deliver its events once per frame, runs leaderboard operations one at
// a time (looking a board up before its first upload or download) and writes a trace line for every
// call it makes. Nothing throws to a caller; without the library, or before the client accepted the
// start-up, every operation that answers a truth value answers false and no primitive is called.
//
// Texts from the library (board names, score texts, event texts) are only ever data: they are
// compared, split, parsed as numbers and appended to trace lines.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "progression/LeaderboardOp.h"
#include "progression/LeaderboardScore.h"
#include "progression/SteamPrimitives.h"

namespace bh {

class SteamWrap {
public:
    SteamWrap() = delete;

    // Opens the library: the primitives, or nothing with the reason in `error`.
    using Loader = std::function<std::shared_ptr<SteamPrimitives>(std::string& error)>;

    // An issued leaderboard operation whose event has not come in this long no longer holds back the
    // operations queued behind it: the next one is issued. The service answers in well under a few
    // seconds; a client that went away never answers.
    static constexpr std::uint64_t LEADERBOARD_ANSWER_TIMEOUT_MS = 30000;

    static bool active;
    static int appId;
    static std::vector<std::string> leaderboardIds;
    static std::deque<LeaderboardOp> leaderboardOps;
    static bool wantStoreStats;
    static bool haveReceivedUserStats;
    static bool haveGlobalStats;

    // Hooks: every trace text; a stored achievement's id; each downloaded and each uploaded score.
    static std::function<void(const std::string&)> whenTrace;
    static std::function<void(const std::string&)> whenAchievementStored;
    static std::function<void(const LeaderboardScore&)> whenLeaderboardScoreDownloaded;
    static std::function<void(const LeaderboardScore&)> whenLeaderboardScoreUploaded;

    // Loads the primitives through `load` and starts the connection to the client; does nothing
    // when already active.
    static void init(int applicationId, const Loader& load);
    static bool isSteamRunning();
    // Once per frame, with the millisecond clock: the library delivers its pending events now.
    static void onEnterFrame(std::uint64_t nowMs);

    static bool setAchievement(const std::string& id);
    static bool clearAchievement(const std::string& id);
    static bool setStat(const std::string& name, int value);
    static bool storeStats();
    static bool uploadLeaderboardScore(const LeaderboardScore& score);
    static bool downloadLeaderboardScore(const std::string& name);
    static void shutdown();

    // Writes the call's trace line ("[STEAM] name(a,b)  SUCCEEDED" or "...  FAILED"); answers result.
    static bool report(const std::string& name, const std::vector<std::string>& arguments, bool result);
    // The event function handed to the library.
    static void steamWrap_onEvent(const std::string& type, int success, const std::string& data);

    // Back to the state before init; the library is let go (tests).
    static void reset();

private:
    static void trace(const std::string& text);
    static void findLeaderboardIfNecessary(const std::string& name);
    static void processNextLeaderboardOp();
    // Issues one operation; false when its primitive answered false.
    static bool issue(const LeaderboardOp& op);
    static void moveOnFromSilentLeaderboard(std::uint64_t nowMs);

    static std::shared_ptr<SteamPrimitives> primitives_;
    // The frame at which a leaderboard operation was last issued or answered; a request or an answer
    // unsets it, and the next frame's time is taken.
    static std::uint64_t leaderboardProgressMs_;
    static bool leaderboardProgressDated_;
};

}  // namespace bh
