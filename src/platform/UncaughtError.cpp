#include "platform/UncaughtError.h"

#include <string>

#include "platform/Log.h"

namespace pf {

void logUncaught(const std::exception& error, std::source_location where) {
    log(where.file_name(), static_cast<int>(where.line()),
        std::string("Uncaught error (this is bad): ") + error.what());
}

void reportError(const ErrorHandler& onError, const std::exception& error, std::source_location where) {
    if (onError) {
        onError(error);
    } else {
        logUncaught(error, where);
    }
}

}  // namespace pf
