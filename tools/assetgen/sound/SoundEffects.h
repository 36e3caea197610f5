#pragma once
// The game's sound effects: one row per effect id, in the id's index order, with what the game's
// sounds.cfg says of it (variants, channel rule, volume) and the recipe that synthesises it. The
// same table writes the WAV files and sounds.cfg, so the two always agree.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "assetgen/sound/Dsp.h"
#include "core/Sfx.h"

namespace bh::assetgen {

// One recorded variant of an effect: variants differ a little in pitch and noise.
struct Take {
    int variant = 0;   // 0-based
    double pitch = 1;  // frequency factor
    std::uint64_t seed = 1;
};

struct SoundEffect {
    Sfx id = Sfx::room_move;
    int variants = 1;
    int maxChannels = 1;  // 1: a new play cuts the previous one; 0: plays overlap
    double volume = 1;
    int rate = kSampleRate;
    bool loops = false;  // rendered to loop seamlessly: no fades at the ends
    std::function<Mono(const Take&)> recipe;
};

// Every effect, in index order.
const std::vector<SoundEffect>& soundEffects();

// The variant's samples as they go into the file: unless the effect loops, faded in over 2 ms and
// out over its last quarter (2 to 80 ms); then normalised to -3 dBFS.
Mono renderEffect(const SoundEffect& effect, int variant);
// The file name in assets/sounds/ ("room_move2.wav"; no number with one variant).
std::string effectFileName(const SoundEffect& effect, int variant);

// The recipes (SoundEffectRecipes.cpp): every id's sound, given its take.
Mono synthesiseEffect(Sfx id, const Take& take);

}  // namespace bh::assetgen
