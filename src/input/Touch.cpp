/*
 * Tracks one pointer. activate stamps the press time and resets the positions, the update calls
 * move current and measure delta, and get_isClick compares the distance and time against the click
 * thresholds.
 */
#include "input/Touch.h"

#include <cmath>

#include "core/Fullscreen.h"
#include "core/Settings.h"
#include "platform/Backend.h"

namespace bh {

Touch::Touch(const pf::Clock& clock) : clock_(clock) {}

bool Touch::get_isClick() const {
    const double distance = std::hypot(current.x - start.x, current.y - start.y);
    return distance <= Settings::CLICK_DISTANCE_THRESHOLD && get_downTime() <= Settings::CLICK_TIME_THRESHOLD;
}

double Touch::get_downTime() const { return static_cast<double>(clock_.ms()) - downAtTime; }

void Touch::deactivate() {
    delta = {0, 0};
    isDown = false;
}

void Touch::updateFull() { _update(current.x, current.y); }

void Touch::updatePartial(double x, double y) {
    _update(x / Settings::SCREEN_SCALING, y / Settings::SCREEN_SCALING, false, true);
}

void Touch::update(double x, double y) {
    const double logicalX = x / Settings::SCREEN_SCALING;
    const double logicalY = y / Settings::SCREEN_SCALING;
    // This only applies in a window; in fullscreen, 0 is an ordinary edge position.
    if ((logicalX == 0 || logicalY == 0) && !Fullscreen::enabled()) {
        deactivate();
        return;
    }
    _update(logicalX, logicalY);
}

void Touch::activate(double x, double y, int touchId) {
    id = touchId;
    isDown = true;
    downAtTime = static_cast<double>(clock_.ms());
    _update(x / Settings::SCREEN_SCALING, y / Settings::SCREEN_SCALING, true);
}

void Touch::_update(double x, double y, bool isStart, bool keepLast) {
    if (!keepLast) {
        // delta spans two updates: after currents 0, 2 and 5, delta is 5, because last still holds
        // 0. A further updateFull at 5 gives 3.
        delta = {x - last.x, y - last.y};
        last = current;
    }
    current = {x, y};
    // A start discards the measurement, so the first move is measured from the press.
    if (isStart) {
        start = {x, y};
        last = {x, y};
        delta = {0, 0};
    }
}

}  // namespace bh
