#pragma once
// A level image that cannot start a game: missing, unreadable or without a core. Nothing can run
// without the map, so the program reports the message in its "Error" box and ends.

#include <stdexcept>
#include <string>

namespace bh {

class LevelError : public std::runtime_error {
public:
    explicit LevelError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace bh
