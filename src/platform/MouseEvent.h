#pragma once

#include "platform/Event.h"
#include "platform/InputEvents.h"

namespace pf {

class MouseEvent : public Event {
public:
    MouseEvent(std::string type, bool bubbles, double x, double y, MouseButton pressed = MouseButton::Left,
               int wheelDelta = 0)
        : Event(std::move(type), bubbles), stageX(x), stageY(y), button(pressed), delta(wheelDelta) {}

    double stageX = 0;  // raw window pixels
    double stageY = 0;
    MouseButton button = MouseButton::Left;
    int delta = 0;  // wheel steps; only the sign is meaningful
};

}  // namespace pf
