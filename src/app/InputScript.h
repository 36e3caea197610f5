#pragma once
// Scripted input for headless runs: one event a line, "<frame> <event> [arguments]".
//   keydown CODE [CHAR] | keyup CODE [CHAR]        CHAR: the one character the key types
//   move X Y | down X Y | up X Y | rightdown X Y | rightup X Y
//   wheel X Y DELTA | leave | focuslost | focusgained | close
//   resize W H                                     the window resized to W x H pixels
// Frames count from 1; an event is handed over before its frame runs. Blank lines and lines whose
// first non-blank character is '#' are skipped.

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

    // Both throw InputScriptError at the first bad line (or an unreadable file).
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
