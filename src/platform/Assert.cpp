/*
 * Reports a broken invariant on stderr, naming only the file's last path component, then flushes
 * and aborts so the message is not lost.
 */
#include "platform/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pf {

void assertionFailed(const char* condition, const char* message, const char* file, int line) {
    const char* name = std::strrchr(file, '/');
    std::fprintf(stderr, "%s:%d: invariant broken: %s (%s)\n", name != nullptr ? name + 1 : file, line, message,
                 condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace pf
