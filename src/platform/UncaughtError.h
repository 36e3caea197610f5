#pragma once
// What becomes of an error a callback threw (a frame, key, mouse, timer or tween handler): the
// handler the caller was given takes it, or, without one, the log gets "Uncaught error (this is
// bad): " and the message, on the caller's line.

#include <exception>
#include <functional>

namespace pf {

using ErrorHandler = std::function<void(const std::exception&)>;

// The default arguments name the caller's place (std::source_location would, but not every compiler
// the project builds with has it).
void logUncaught(const std::exception& error, const char* file = __builtin_FILE(), int line = __builtin_LINE());
void reportError(const ErrorHandler& onError, const std::exception& error, const char* file = __builtin_FILE(),
                 int line = __builtin_LINE());

}  // namespace pf
