/*
 * Reads a headless run's scripted input. load opens the file, refuses anything that is not a
 * regular file within the size limit, and passes the text to parse. parse splits the text into
 * lines and skips blank and # lines. LineReader turns each remaining line into a frame number and
 * a RawInput, throwing an InputScriptError that names the line at the first bad one. Entries are
 * then stable-sorted by frame, so inputsFor can find a frame's events by binary search in file
 * order.
 */
#include "app/InputScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

namespace app {
namespace {

using pf::RawInput;

// The largest width or height a resize event may give.
constexpr std::uint64_t kMaxWindowSide = 16384;  // pixels
// A held pointer may lie outside the window (left of it, above it, past its far edge), but never by
// more than the screens beside it: a million pixels either way is sixty of the widest windows a
// script may ask for, and keeps every position the game works out from it far inside int.
constexpr double kMaxCoordinate = 1'000'000;  // pixels

// Splits on any run of whitespace, so repeated spaces or tabs never make empty words.
std::vector<std::string> words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> found;
    for (std::string word; stream >> word;) found.push_back(word);
    return found;
}

// The one Unicode character of a UTF-8 text, or 0 when the text is not exactly one: a code point
// above U+10FFFF, a surrogate or an overlong form is none.
std::uint32_t singleCharacter(const std::string& text) {
    // The text is one word of the line, so it is never empty and bytes[0] exists.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned lead = bytes[0];
    std::size_t length = 0;
    std::uint32_t code = 0;
    // The lead byte gives the length and its payload bits: 0xxxxxxx one byte, 110xxxxx two,
    // 1110xxxx three, 11110xxx four; a continuation byte or a byte of 0xF8 and above as lead
    // leaves length 0.
    if (lead < 0x80) {
        length = 1;
        code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    }
    // The word must be exactly that one character long, so "ab" is refused.
    if (length == 0 || text.size() != length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        // Every following byte must be 10xxxxxx and adds six bits to the code.
        if ((bytes[i] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (bytes[i] & 0x3F);
    }
    constexpr std::uint32_t kShortestFrom[] = {0, 0, 0x80, 0x800, 0x10000};  // by length
    // For example, C0 80 decodes to 0, below 0x80, and is refused as overlong; ED A0 80 decodes to
    // 0xD800 and is refused as a surrogate.
    if (code < kShortestFrom[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return code;
}

std::string tooLarge() { return "it is larger than " + std::to_string(InputScript::kMaxFileBytes) + " bytes"; }

// Reads the open file to its end into text; returns why it could not, or "". A file that grows past
// the limit while it is read is refused too.
std::string readAll(int descriptor, std::string& text) {
    // The file is read in 64 KiB chunks.
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer.data(), buffer.size());
        // A read interrupted by a signal is retried.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::strerror(errno);
        // A read of zero bytes marks the end of the file.
        if (count == 0) return "";
        text.append(buffer.data(), static_cast<std::size_t>(count));
        // The check runs after each chunk, so the text may pass the limit by less than one chunk
        // before the read is refused.
        if (text.size() > InputScript::kMaxFileBytes) return tooLarge();
    }
}

class LineReader {
public:
    LineReader(int lineNumber, std::vector<std::string> words) : number_(lineNumber), words_(std::move(words)) {}

    InputScript::Entry read() {
        InputScript::Entry entry;
        // Frames run from 1 to INT_MAX, so "0" or "-1" fails.
        entry.frame = static_cast<int>(whole(0, "frame number", 1, std::numeric_limits<int>::max()));
        // fail throws, so words_[1] below is read only when it exists.
        if (words_.size() < 2) fail("an event must follow the frame number");
        entry.input = event(words_[1]);
        return entry;
    }

private:
    RawInput event(const std::string& name) {
        if (name == "keydown" || name == "keyup") {
            arguments(1, 2);
            RawInput input{.kind = name == "keydown" ? RawInput::Kind::KeyDown : RawInput::Kind::KeyUp};
            input.keyCode =
                static_cast<std::uint32_t>(whole(2, "key code", 0, std::numeric_limits<std::uint32_t>::max()));
            // Four words mean the optional character follows the key code.
            if (words_.size() == 4) {
                input.charCode = singleCharacter(words_[3]);
                // singleCharacter returns 0 for anything that is not one character, so a NUL
                // character cannot be scripted.
                if (input.charCode == 0) fail("\"" + words_[3] + "\" is not one character");
            }
            return input;
        }
        if (name == "move") return pointer(RawInput::Kind::MouseMove, pf::MouseButton::Left);
        if (name == "down") return pointer(RawInput::Kind::MouseDown, pf::MouseButton::Left);
        if (name == "up") return pointer(RawInput::Kind::MouseUp, pf::MouseButton::Left);
        if (name == "rightdown") return pointer(RawInput::Kind::MouseDown, pf::MouseButton::Right);
        if (name == "rightup") return pointer(RawInput::Kind::MouseUp, pf::MouseButton::Right);
        if (name == "wheel") {
            arguments(3, 3);
            RawInput input{.kind = RawInput::Kind::MouseWheel, .x = coordinate(2), .y = coordinate(3)};
            // signedWhole has already bounded the value to the int range, so the cast keeps it; a
            // negative delta is allowed.
            input.wheelDelta = static_cast<int>(signedWhole(4, "wheel delta"));
            return input;
        }
        if (name == "resize") {
            arguments(2, 2);
            RawInput input{.kind = RawInput::Kind::Resize};
            // Each side is from 1 to 16384 pixels.
            input.width = static_cast<int>(whole(2, "window width", 1, kMaxWindowSide));
            input.height = static_cast<int>(whole(3, "window height", 1, kMaxWindowSide));
            return input;
        }
        if (name == "leave") return plain(RawInput::Kind::MouseLeave);
        if (name == "focuslost") return plain(RawInput::Kind::FocusLost);
        if (name == "focusgained") return plain(RawInput::Kind::FocusGained);
        if (name == "close") return plain(RawInput::Kind::Close);
        fail("unknown event \"" + name + "\"");
        // Never reached, because fail throws.
        return {};
    }

    RawInput pointer(RawInput::Kind kind, pf::MouseButton button) {
        arguments(2, 2);
        RawInput input{.kind = kind, .x = coordinate(2), .y = coordinate(3)};
        input.button = button;
        return input;
    }

    RawInput plain(RawInput::Kind kind) {
        arguments(0, 0);
        return RawInput{.kind = kind};
    }

    void arguments(std::size_t fewest, std::size_t most) {
        // read has checked that there are at least two words, so this subtraction cannot wrap.
        const std::size_t given = words_.size() - 2;
        if (given < fewest || given > most) {
            const std::string wanted =
                fewest == most ? std::to_string(fewest) : std::to_string(fewest) + " or " + std::to_string(most);
            fail("\"" + words_[1] + "\" takes " + wanted + " argument" + (most == 1 ? "" : "s") + ", not " +
                 std::to_string(given));
        }
    }

    std::uint64_t whole(std::size_t index, const std::string& what, std::uint64_t minimum, std::uint64_t maximum) {
        const std::string& text = words_[index];
        std::uint64_t value = 0;
        // The unsigned from_chars refuses a leading sign, and the end check refuses trailing
        // characters such as "12x".
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value < minimum || value > maximum) {
            fail("bad " + what + " \"" + text + "\"");
        }
        return value;
    }

    std::int64_t signedWhole(std::size_t index, const std::string& what) {
        const std::string& text = words_[index];
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value < std::numeric_limits<int>::min() ||
            value > std::numeric_limits<int>::max()) {
            fail("bad " + what + " \"" + text + "\"");
        }
        return value;
    }

    double coordinate(std::size_t index) {
        const std::string& text = words_[index];
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars for double parses "inf" and "nan", so the isfinite check is what refuses
        // them.
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
            fail("bad coordinate \"" + text + "\"");
        }
        // For example, 1000000 passes and 1000000.5 fails.
        if (std::abs(value) > kMaxCoordinate) {
            const std::string limit = std::to_string(static_cast<int>(kMaxCoordinate));
            fail("coordinate \"" + text + "\" is outside -" + limit + " .. " + limit);
        }
        return value;
    }

    [[noreturn]] void fail(const std::string& message) const {
        throw InputScriptError("input script line " + std::to_string(number_) + ": " + message);
    }

    int number_;
    std::vector<std::string> words_;
};

}  // namespace

InputScript InputScript::parse(std::string_view text) {
    InputScript script;
    std::istringstream lines{std::string(text)};
    int number = 0;
    // Every line is counted, including the skipped ones, so an error names the file's own line
    // number.
    for (std::string line; std::getline(lines, line);) {
        ++number;
        auto found = words(line);
        // Only a line whose first word starts with # is skipped; "12 # note" is parsed as an event
        // and fails.
        if (found.empty() || found.front().front() == '#') continue;
        script.entries_.push_back(LineReader(number, std::move(found)).read());
    }
    // The sort is stable, so events of the same frame keep the order the file gives them.
    std::stable_sort(script.entries_.begin(), script.entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::load(const std::string& path) {
    // Opened without waiting, so that a pipe with no writer is refused instead of blocking; its kind
    // and size come from the open file itself, so nothing can be swapped in after the check.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) throw InputScriptError("cannot read the input script " + path + ": " + std::strerror(errno));
    struct stat status {};
    // fstat runs on the same descriptor that is read, so its kind and size describe the file
    // actually read.
    const bool known = ::fstat(descriptor, &status) == 0;
    std::string text;
    std::string problem;
    if (!known) {
        problem = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        problem = "it is not a regular file";
    } else if (static_cast<std::uintmax_t>(status.st_size) > kMaxFileBytes) {
        problem = tooLarge();
    } else {
        problem = readAll(descriptor, text);
    }
    ::close(descriptor);
    if (!problem.empty()) throw InputScriptError("cannot read the input script " + path + ": " + problem);
    return parse(text);
}

std::vector<pf::RawInput> InputScript::inputsFor(int frame) const {
    // lower_bound depends on the frame order parse sorted into; a frame with no events gives an
    // empty vector.
    const auto first = std::lower_bound(entries_.begin(), entries_.end(), frame,
                                        [](const Entry& entry, int wanted) { return entry.frame < wanted; });
    std::vector<pf::RawInput> inputs;
    for (auto it = first; it != entries_.end() && it->frame == frame; ++it) inputs.push_back(it->input);
    return inputs;
}

}  // namespace app
