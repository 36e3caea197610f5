#pragma once
// Scripted input for headless runs: one event a line, "<frame> <event> [arguments]".
//   keydown CODE [CHAR] | keyup CODE [CHAR]        CHAR: the one character the key types
//   move X Y | down X Y | up X Y | rightdown X Y | rightup X Y
//   wheel X Y DELTA | leave | focuslost | focusgained | close
//   resize W H                                     the window resized to W x H pixels
// X and Y are pixels from the window's top left corner, at most 1000000 either way; W and H at
// most 16384.
// Frames count from 1; an event is handed over before its frame runs. Blank lines and lines whose
// first non-blank character is '#' are skipped.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/InputEvents.h"

namespace app {

// A script that cannot be read; the message names the line.
class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InputScript {
public:
    struct Entry {
        int frame = 1;
        pf::RawInput input;
    };

    // Far beyond any hand-written or recorded script; a larger one is refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 8u << 20;

    // Both throw InputScriptError at the first bad line. load also refuses, with the reason, a file
    // it cannot read, one that is not a regular file (a folder, a device, a pipe) and one larger
    // than kMaxFileBytes.
    static InputScript parse(std::string_view text);
    static InputScript load(const std::string& path);

    // The events of one frame, in the order the file lists them.
    std::vector<pf::RawInput> inputsFor(int frame) const;
    // Every event, by frame, file order within a frame.
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace app
