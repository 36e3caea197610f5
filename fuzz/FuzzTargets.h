#pragma once
// The fuzz targets: each takes one input as bytes, runs it through the reader of that kind of
// outside input the way the game does, and checks what must hold afterwards. The libFuzzer
// programs (clang, BRENHAVLIN_FUZZ) and the replay test of the committed inputs (./test) call the
// same functions.
//
// A target returns "" when every check held, else what went wrong. Crashes, sanitizer reports and
// uncaught exceptions are faults too. Each call leaves every static service as it found it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fuzz {

using Input = std::span<const std::uint8_t>;
using Verdict = std::string;
using TargetFunction = Verdict (*)(Input input);

struct Target {
    std::string_view name;  // also the folder of its seeds (fuzz/corpus/<name>) and reproducers
    TargetFunction run;
};

// The store file as the save manager opens it: settings, saved-game checks, a save, a reread.
Verdict storeFile(Input input);
// assets/values.cfg as the configuration applies it.
Verdict valuesConfig(Input input);
// The sprite sheet description, its sprites drawn and flattened.
Verdict sheetDescription(Input input);
// A level image given as a decoded bitmap: two bytes of size, then one palette byte per pixel.
Verdict levelBitmap(Input input);
// A level image given as PNG bytes.
Verdict levelPng(Input input);
// A saved-object table as a saved game in the store: the store's load, frames, then save, load,
// save, the two saves identical.
Verdict savedObjects(Input input);
// A headless input script, played in a new game of the whole program.
Verdict inputScript(Input input);
// The command line: arguments separated by zero bytes.
Verdict commandLine(Input input);
// assets/sounds.cfg as the sound service applies it: every effect loaded and played, the ambience and
// every music track.
Verdict soundsConfig(Input input);

inline constexpr Target kTargets[] = {
    {"store", storeFile},          {"values_cfg", valuesConfig},  {"sheet", sheetDescription},
    {"level_bitmap", levelBitmap}, {"level_png", levelPng},       {"saved_objects", savedObjects},
    {"input_script", inputScript}, {"command_line", commandLine}, {"sounds_cfg", soundsConfig},
};

inline std::string_view asText(Input input) { return {reinterpret_cast<const char*>(input.data()), input.size()}; }

}  // namespace fuzz
