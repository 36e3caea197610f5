#pragma once

#include <cstdint>

#include "platform/Event.h"

namespace pf {

class KeyboardEvent : public Event {
public:
    KeyboardEvent(std::string type, std::uint32_t key, std::uint32_t character)
        : Event(std::move(type), true), keyCode(key), charCode(character) {}

    std::uint32_t keyCode = 0;   // see Key:: in InputEvents.h
    std::uint32_t charCode = 0;  // the typed character, 0 if none
};

}  // namespace pf
