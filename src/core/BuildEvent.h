#pragma once
// Changes of the piece being placed, the piece queue and the selection. The type string is the
// whole message; listeners ask the build manager for details. QUEUE_NEXT is "buildevent_queue_change".

#include <string>
#include <utility>

#include "platform/Event.h"

namespace bh {

class BuildEvent : public pf::Event {
public:
    static constexpr const char* ROOM_CHANGE = "buildevent_room_change";
    static constexpr const char* QUEUE_NEXT = "buildevent_queue_change";
    static constexpr const char* QUEUE_RESET = "buildevent_queue_reset";
    static constexpr const char* SELECTED_CHANGE = "buildevent_selected_change";
    static constexpr const char* ROOM_MOVE = "buildevent_room_move";
    static constexpr const char* UPDATE = "buildevent_update";

    explicit BuildEvent(std::string type) : pf::Event(std::move(type)) {}
};

}  // namespace bh
