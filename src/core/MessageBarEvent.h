#pragma once
// The message bar showing or hiding. The type string is the whole message.

#include <string>
#include <utility>

#include "platform/Event.h"

namespace bh {

class MessageBarEvent : public pf::Event {
public:
    static constexpr const char* SHOW = "messagebarevent_show";
    static constexpr const char* HIDE = "messagebarevent_hide";

    explicit MessageBarEvent(std::string type) : pf::Event(std::move(type)) {}
};

}  // namespace bh
