#pragma once

#include "platform/Event.h"
#include "platform/InputEvents.h"

namespace pf {

class MouseEvent : public Event {
public:
    MouseEvent(std::string type, bool bubbles, double stageX, double stageY, MouseButton button = MouseButton::Left,
               int delta = 0)
        : Event(std::move(type), bubbles), stageX(stageX), stageY(stageY), button(button), delta(delta) {}

    double stageX = 0;  // raw window pixels
    double stageY = 0;
    MouseButton button = MouseButton::Left;
    int delta = 0;  // wheel steps; only the sign is meaningful
};

}  // namespace pf
