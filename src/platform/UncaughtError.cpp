/*
 * Hands an exception a callback threw to the caller's handler, or, when there is none, logs it
 * with the file and line that the caller's default arguments captured.
 */
#include "platform/UncaughtError.h"

#include <string>

#include "platform/Log.h"

namespace pf {

void logUncaught(const std::exception& error, const char* file, int line) {
    log(file, line, std::string("Uncaught error (this is bad): ") + error.what());
}

void reportError(const ErrorHandler& onError, const std::exception& error, const char* file, int line) {
    if (onError) {
        onError(error);
    } else {
        logUncaught(error, file, line);
    }
}

}  // namespace pf
