#pragma once
// The achievements and leaderboards front end: what the rest of the game talks to when it reports an
// achievement or a leaderboard score. Reports wait in a queue until a connection to the service
// exists (achievements at the front, newest first; scores at the back); a small connection state
// machine announces itself through five status events; the player's achievements setting switches it
// on and off. Without the service's client the game plays the same and the reports simply stay
// queued for the life of the process (they are never saved).
//
// Connection states: not started (until `enable` first runs) -> started; without the service
// (`capable` false) it stays disabled for good. Enabled and not logged in, an attempt starts on the
// next report; its answer comes CONNECT_ANSWER_MS later. A failed first attempt stops the automatic
// retries: only forced checks (`show`, a later `enable`) attempt again. Once connected, every report
// goes out at once.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "gui/ServiceFrontEnd.h"
#include "progression/GameCenterData.h"
#include "progression/SteamWrap.h"

namespace pf {
class EventDispatcher;
class Platform;
}  // namespace pf

namespace bh {

class SteamAPI;

class GameCenter {
public:
    GameCenter() = delete;

    static constexpr const char* CONNECTING = ServiceFrontEnd::CONNECTING;
    static constexpr const char* CONNECTED = ServiceFrontEnd::CONNECTED;
    static constexpr const char* DISCONNECTED = ServiceFrontEnd::DISCONNECTED;
    static constexpr const char* FAILED = ServiceFrontEnd::FAILED;
    static constexpr const char* TOGGLE_DISABLED = ServiceFrontEnd::TOGGLE_DISABLED;
    // An attempt that fails sooner than this was refused at once ("failed"), a later failure is a
    // lost connection ("disconnected").
    static constexpr std::uint64_t QUICK_FAILURE_MS = 1000;

    // Sets the front end up on the first call (later calls do nothing). The wrapper library is looked
    // for beside the executable; `loader` replaces that (tests). The platform must stay alive until
    // reset().
    static void init(pf::Platform& platform);
    static void init(pf::Platform& platform, SteamWrap::Loader loader);
    // The first call only: enable or disable by the achievements setting.
    static void onReset();
    // Switch on or off; the options call them after the player changed the achievements setting.
    static void enable();
    static void disable();
    // The achievements setting is on, the adapter was started and the service is there.
    static bool enabled();
    // True when connected; otherwise may start an attempt (always when forced) and answers false.
    static bool checkConnection(bool force = false);
    static void connect();
    // Opens the leaderboards (true) or the achievements view (false); when not connected, forces an
    // attempt and opens the view right after the next successful one.
    static void show(bool leaderboards);
    static void reportAchievement(const std::string& label);
    static void reportScore(const std::string& label, int score, bool isTime = false);
    // Sends the whole queue if connected. A report the service does not take stays queued.
    static void sendQueue();
    // The answer to a connection attempt.
    static void handleConnect(bool success);

    // The front end as the main menu's status icon sees it.
    static ServiceFrontEnd& frontEnd();

    static std::unique_ptr<SteamAPI> api;
    static std::unique_ptr<pf::EventDispatcher> eventDispatcher;
    static std::deque<GameCenterData> queue;
    static bool initialized;
    static bool capable;
    static bool loggedIn;
    static bool retryLogin;
    static bool firstReset;
    static bool showOnLogin;
    static bool showLeaderboardsOnLogin;
    static std::uint64_t startedConnection;

    // Back to the state before init; stops the wrapper's pump and any pending answer (tests, and the
    // game root as it goes, before the platform).
    static void reset();

private:
    static void send(const char* type);
    static std::uint64_t now();

    static pf::Platform* platform_;
};

}  // namespace bh
