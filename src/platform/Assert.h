#pragma once
// BH_ASSERT(condition, message): an invariant of the game's own state. The sanitizer build (and any
// build with BH_CHECKS) checks it, logs the failure with its place and aborts; other builds do not
// evaluate it. Never use it for outside input: files and saves are checked and refused normally.

namespace pf {

[[noreturn]] void assertionFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace pf

#if defined(BH_CHECKS) && BH_CHECKS
#define BH_ASSERT(condition, message)                                                     \
    do {                                                                                  \
        if (!(condition)) ::pf::assertionFailed(#condition, message, __FILE__, __LINE__); \
    } while (false)
#else
#define BH_ASSERT(condition, message)               \
    do {                                            \
        (void)sizeof(static_cast<bool>(condition)); \
    } while (false)
#endif
