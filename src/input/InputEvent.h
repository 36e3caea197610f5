#pragma once
// What the player's input asks the game to do. The type string is the whole message; listeners
// ask the sender for details.

#include <string>
#include <utility>

#include "platform/Event.h"

namespace bh {

class InputEvent : public pf::Event {
public:
    static constexpr const char* BUILD = "inputevent_build";
    static constexpr const char* MOVE = "inputevent_move";
    static constexpr const char* ROTATE = "inputevent_rotate";
    static constexpr const char* MENU = "inputevent_menu";

    explicit InputEvent(std::string type) : pf::Event(std::move(type)) {}
};

}  // namespace bh
