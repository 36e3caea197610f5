#pragma once
// The achievements and leaderboards front end's adapter to the service wrapper (SteamWrap): starting
// it, answering a connection attempt, and handing reports over. It keeps no state of its own beyond
// its hold on the frame (the wrapper's per-frame pump and the pending connection answers), which it
// lets go when it goes. The platform must outlive it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Timers.h"
#include "progression/SteamWrap.h"

namespace pf {
class Platform;
}

namespace bh {

class SteamAPI {
public:
    // The number under which the game is registered with the service; 0 in builds without it.
    static constexpr int APPLICATION_ID = 0;
    // A connection attempt is answered this long after it starts.
    static constexpr std::uint32_t CONNECT_ANSWER_MS = 500;

    // loader: how the wrapper opens the native library.
    SteamAPI(pf::Platform& platform, SteamWrap::Loader loader);
    ~SteamAPI();
    SteamAPI(const SteamAPI&) = delete;
    SteamAPI& operator=(const SteamAPI&) = delete;

    // The service has no views of its own to open.
    void showAchievements() {}
    void showLeaderboards() {}
    // Hands a report to the wrapper; false when it was not taken (the front end keeps it then).
    bool submitAchievement(const std::string& id);
    bool submitScore(const std::string& category, int score);
    // Answers `callback`, CONNECT_ANSWER_MS later on the frame thread, whether the client runs.
    void connect(std::function<void(bool)> callback);
    // Starts the wrapper and its per-frame pump; answers whether the service can be used: the client
    // accepted the start-up and runs.
    bool initialize();

private:
    pf::Platform& platform_;
    SteamWrap::Loader loader_;
    std::vector<pf::TimerId> pendingAnswers_;
    bool pumping_ = false;
};

}  // namespace bh
