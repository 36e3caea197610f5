#pragma once
// One pointer as the input manager sees it: where the press started, where the pointer is, how it
// moved lately, when the press began, and whether the press still counts as a click. Positions are
// logical stage positions (window pixels divided by the screen scale).

#include "platform/Geometry.h"

namespace pf {
class Clock;
}

namespace bh {

class Touch {
public:
    explicit Touch(const pf::Clock& clock);

    int id = 0;  // the mouse is 0
    bool isDown = false;
    pf::Point start;
    pf::Point current;
    pf::Point delta;        // movement over the last two full updates
    pf::Point last;         // the reference for the next delta
    double downAtTime = 0;  // clock milliseconds at activation

    // At most CLICK_DISTANCE_THRESHOLD from the start and at most CLICK_TIME_THRESHOLD since the
    // press began, both inclusive. Not tied to isDown: after a release it answers for the last press.
    bool get_isClick() const;
    // Milliseconds since the press began.
    double get_downTime() const;

    void deactivate();
    // Closes the movement measurement without moving.
    void updateFull();
    // Moves `current` only.
    void updatePartial(double x, double y);
    // Window pixels. In a window, a position with x or y exactly 0 means the pointer left it: the
    // touch ends instead.
    void update(double x, double y);
    // Window pixels.
    void activate(double x, double y, int id);

private:
    void _update(double x, double y, bool isStart = false, bool keepLast = false);

    const pf::Clock& clock_;
};

}  // namespace bh
