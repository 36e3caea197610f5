#pragma once
// A saved game that cannot be read back: a broken or hostile saved-object table. Loading throws
// it instead of touching bad data; the save store catches it and starts a new game.

#include <stdexcept>
#include <string>

namespace bh {

class LoadError : public std::runtime_error {
public:
    explicit LoadError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace bh
