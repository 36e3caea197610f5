#pragma once
// An enemy wave starting or ending. Its type strings share the game events' "gameevent_" prefix;
// listeners match on the whole string, so the two families never meet.

#include <string>
#include <utility>

#include "platform/Event.h"

namespace bh {

class EnemyEvent : public pf::Event {
public:
    static constexpr const char* WAVE_START = "gameevent_wave_start";
    static constexpr const char* WAVE_COMPLETE = "gameevent_wave_complete";

    explicit EnemyEvent(std::string type) : pf::Event(std::move(type)) {}
};

}  // namespace bh
