#pragma once
// What becomes of an error a callback threw (a frame, key, mouse, timer or tween handler): the
// handler the caller was given takes it, or, without one, the log gets "Uncaught error (this is
// bad): " and the message, on the caller's line.

#include <exception>
#include <functional>
#include <source_location>

namespace pf {

using ErrorHandler = std::function<void(const std::exception&)>;

void logUncaught(const std::exception& error, std::source_location where = std::source_location::current());
void reportError(const ErrorHandler& onError, const std::exception& error,
                 std::source_location where = std::source_location::current());

}  // namespace pf
