#pragma once

#include <stdexcept>
#include <string>

namespace bh {

// The sprite sheet or its description can't be used; start-up can't draw anything without them.
class SheetLoadError : public std::runtime_error {
public:
    explicit SheetLoadError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace bh
