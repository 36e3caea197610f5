#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "fuzz/FuzzTargets.h"
#include "shell/Game.h"
#include "support/InterfaceHarness.h"
#include "support/WorldInvariants.h"
#include "world/grid/BuildManager.h"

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

// The script's frames count from the first frame of a new game; later ones are not played, so a run
// stays short.
constexpr int kMaxFrames = 240;

// What must hold after a frame: no uncaught error, no error exit, the world's invariants.
Verdict checkFrame(bh::test::InterfaceHarness& ui) {
    for (const std::string& line : ui.log.messages) {
        if (line.find("Uncaught error") != std::string::npos) return line;
    }
    ui.log.messages.clear();
    if (ui.quitRequested() && ui.exitCode() != 0) return "the program quit with " + std::to_string(ui.exitCode());
    bh::Station* station = ui.game().build->station;
    if (station == nullptr) return "";
    const std::vector<std::string> wrong = bh::test::worldViolations(*station);
    return wrong.empty() ? "" : wrong.front();
}

// The whole program on the shipped maps, brought into a new normal game through its menu as a
// player would, with a crew of two on board at once, then given the script's events frame by frame
// as --input hands them over.
Verdict playInGame(const app::InputScript& script) {
    if (script.entries().empty()) return "";
    bh::test::InterfaceHarness ui({.width = 1280, .height = 720, .seed = 7, .shippedLevels = true});
    ui.startNewGame();
    ui.addCrew(2);
    const int last = std::min(script.entries().back().frame, kMaxFrames);
    for (int frame = 1; frame <= last && ui.headless().running(); ++frame) {
        for (const pf::RawInput& input : script.inputsFor(frame)) ui.headless().window().inject(input);
        ui.frame();
        if (Verdict wrong = checkFrame(ui); !wrong.empty()) return "frame " + std::to_string(frame) + ": " + wrong;
    }
    return "";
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
    return playInGame(script);
}

}  // namespace fuzz
