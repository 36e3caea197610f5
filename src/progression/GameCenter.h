#pragma once
// The front end of the achievements and leaderboards service. This is its least form: it only
// knows whether its reports are switched on; the service itself joins with the progression work.

namespace bh {

class GameCenter {
public:
    GameCenter() = delete;

    // Sets the front end up on the first call; later calls do nothing.
    static void init();
    // On the first call only, switches the reports on or off by ACHIEVEMENTS_ENABLED.
    static void onReset();

    static bool initialized() { return initialized_; }
    static bool reportsEnabled() { return reportsEnabled_; }
    static bool resetSeen() { return resetSeen_; }

    // Back to the state before init (tests).
    static void reset();

private:
    static bool initialized_;
    static bool resetSeen_;
    static bool reportsEnabled_;
};

}  // namespace bh
