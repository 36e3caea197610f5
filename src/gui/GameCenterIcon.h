#pragma once
// The online service's status in the top right corner of the main menu. It has no picture of its
// own: two click areas with a fully transparent fill, one for the service's achievements view and
// one (above it) for its leaderboards view. They exist only while the front end is enabled; a
// connection attempt makes them bob, a quick failure dims them and plays the error sound. A click
// asks the front end for the view, which connects first when it must.

#include <memory>

#include "gui/GUIBase.h"
#include "renderers/Renderable.h"

namespace pf {
class Event;
class EventDispatcher;
}  // namespace pf

namespace bh {

class ServiceFrontEnd;

class GameCenterIcon : public GUIBase {
public:
    static constexpr std::uint32_t AREA_COLOR = 0x0E1117;
    static constexpr double AREA_Y = 16;
    static constexpr double BOB_Y = 26;
    static constexpr double BOB_SECONDS = 0.7;
    static constexpr double FAILED_DIM = 0.3;
    static constexpr double EDGE = 20;  // from the stage's right edge (shown) and past it (hidden)

    explicit GameCenterIcon(GUIContext& context);
    ~GameCenterIcon() override;

    // Listens to the front end's status events from now on (none: stops listening).
    void setFrontEnd(ServiceFrontEnd* frontEnd);

    void show(bool instant = false) override;
    Values getShowValues() const override;
    Values getHideValues() const override;
    void handleResize() override;

    // A status event of the front end.
    void handleStatus(pf::Event& event);
    // A click on either area.
    void handleClick(pf::Event& event);

    std::unique_ptr<Renderable> icon;   // the achievements view; only its strip x 25..50 lies bare
    std::unique_ptr<Renderable> icon2;  // the leaderboards view, above icon

private:
    void stopListening();

    ServiceFrontEnd* frontEnd_ = nullptr;
    pf::EventDispatcher* events_ = nullptr;  // the front end's, while listened to
    std::weak_ptr<const void> eventsAlive_;
};

}  // namespace bh
