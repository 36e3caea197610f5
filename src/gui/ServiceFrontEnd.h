#pragma once
// What the main menu's service status icon needs of the achievements and leaderboards front end
// (progression's GameCenter): its five status events, whether it is switched on and usable, and a
// way to ask for the service's own achievements or leaderboards view. The game root hands the menu
// the front end; without one the icon stays invisible.

namespace pf {
class EventDispatcher;
}

namespace bh {

class ServiceFrontEnd {
public:
    // The status events, plain events without payload.
    static constexpr const char* CONNECTING = "gamecenter_connecting";
    static constexpr const char* CONNECTED = "gamecenter_connected";
    static constexpr const char* DISCONNECTED = "gamecenter_disconnected";
    static constexpr const char* FAILED = "gamecenter_failed";
    static constexpr const char* TOGGLE_DISABLED = "gamecenter_toggle";

    virtual ~ServiceFrontEnd() = default;

    // Where the status events are sent; nullptr while the front end is not set up.
    virtual pf::EventDispatcher* statusEvents() = 0;
    // The achievements setting is on and the service can be used.
    virtual bool enabled() const = 0;
    // Opens the leaderboards view (true) or the achievements view (false) when connected; otherwise
    // attempts a connection and opens it after the next successful one.
    virtual void show(bool leaderboards) = 0;
};

}  // namespace bh
