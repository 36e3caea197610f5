#include <cmath>
#include <string>

#include "app/InputScript.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {
namespace {

// The shortest UTF-8 form of a Unicode character.
std::string utf8Of(std::uint32_t code) {
    std::string text;
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    return text;
}

}  // namespace

Verdict inputScript(Input input) {
    app::InputScript script;
    try {
        script = app::InputScript::parse(asText(input));
    } catch (const app::InputScriptError&) {
        return "";  // refused with its line number
    }
    int previousFrame = 1;
    for (const app::InputScript::Entry& entry : script.entries()) {
        if (entry.frame < previousFrame) return "the events are not in frame order";
        previousFrame = entry.frame;
        const std::uint32_t character = entry.input.charCode;
        if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
            return "a typed character outside Unicode: " + std::to_string(character);
        }
        // A character the script accepted stands in it in its one shortest form.
        if (character != 0 && asText(input).find(utf8Of(character)) == std::string_view::npos) {
            return "a typed character written in a longer form than UTF-8's: " + std::to_string(character);
        }
        if (!std::isfinite(entry.input.x) || !std::isfinite(entry.input.y)) return "a coordinate is not finite";
    }
    if (!script.entries().empty() && script.inputsFor(script.entries().front().frame).empty()) {
        return "the first frame has no events";
    }
    return "";
}

}  // namespace fuzz
