#pragma once
// What the main menu asks the game to do. The type string is the whole message.

#include <string>
#include <utility>

#include "platform/Event.h"

namespace bh {

class GameEvent : public pf::Event {
public:
    static constexpr const char* NEW_GAME = "gameevent_new_game";
    static constexpr const char* NEW_GAME_PLUS = "gameevent_new_game_plus";
    static constexpr const char* NEW_GAME_ZEN = "gameevent_new_game_zen";
    static constexpr const char* MENU = "gameevent_menu";
    static constexpr const char* RESUME_GAME = "gameevent_resume_game";

    explicit GameEvent(std::string type) : pf::Event(std::move(type)) {}
};

}  // namespace bh
