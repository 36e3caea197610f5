/*
 * Holds the table of sound effects, one row per id, and turns a row and a variant into finished
 * samples. makeTable builds the rows, and each row's recipe calls synthesiseEffect with the row's
 * id. soundEffects builds the table once and checks that each row's id equals its position.
 * renderEffect picks the take's pitch and seed from the variant, runs the recipe, fades
 * non-looping sounds at the edges and normalises the peak.
 */
#include "assetgen/sound/SoundEffects.h"

#include <algorithm>
#include <stdexcept>

namespace bh::assetgen {
namespace {

// Pitch steps of the variants: the first as designed, then a semitone down, a semitone up, ...
constexpr double kVariantPitch[] = {1.0, 0.9439, 1.0595, 0.9715, 1.0293};

SoundEffect row(Sfx id, int variants, int maxChannels, double volume, int rate = kSampleRate, bool loops = false) {
    SoundEffect effect;
    effect.id = id;
    effect.variants = variants;
    effect.maxChannels = maxChannels;
    effect.volume = volume;
    effect.rate = rate;
    effect.loops = loops;
    // The id is captured by value, so the recipe stays valid after the row is copied into the
    // table.
    effect.recipe = [id](const Take& take) { return synthesiseEffect(id, take); };
    return effect;
}

std::vector<SoundEffect> makeTable() {
    using S = Sfx;
    // Rows must follow the ids' index order; soundEffects throws on the first row out of place.
    return {
        row(S::room_move, 3, 1, 0.35),
        row(S::room_rotate, 1, 1, 0.4),
        row(S::room_type_select, 1, 1, 0.45),
        row(S::room_place, 2, 0, 0.6),
        row(S::room_place_cancel, 1, 1, 0.45),
        row(S::room_place_invalid, 1, 1, 0.3),
        row(S::room_sell, 1, 0, 0.55),
        row(S::room_build_cancel, 1, 0, 0.5),
        row(S::room_build_complete, 2, 0, 0.55),
        row(S::room_select, 1, 1, 0.4),
        row(S::room_prioritize, 1, 1, 0.5),
        row(S::minion_fire, 3, 0, 0.3),
        row(S::minion_die, 2, 0, 0.6),
        row(S::minion_task_toggle, 1, 1, 0.25),
        row(S::minion_task_assign, 1, 1, 0.45),
        row(S::minion_task_cancel, 1, 1, 0.4),
        row(S::minion_spawn, 2, 0, 0.5),
        row(S::minion_resource_pickup, 3, 0, 0.3),
        row(S::minion_resource_drop, 3, 0, 0.3),
        row(S::minion_pickup_weapon, 1, 0, 0.45),
        row(S::minion_boost, 1, 0, 0.35),
        row(S::minion_research, 1, 0, 0.35),
        row(S::flyer_die, 3, 0, 0.7),
        row(S::flyer_fire, 3, 0, 0.45),
        row(S::flyer_spawn, 1, 0, 0.5),
        row(S::flyer_warning, 1, 1, 0.35),
        row(S::flyer_ambience, 1, 1, 0.45, 22050, true),
        row(S::scout_ping, 1, 0, 0.4),
        row(S::monolith_unlock, 1, 1, 0.8),
        // Up to nine cells change hands in one frame: one play at a time or nine copies stack.
        row(S::monolith_discover, 1, 1, 0.6),
        row(S::flyer_wave_complete, 1, 1, 0.6),
        row(S::logo_sound, 1, 1, 0.7),
        row(S::ending, 1, 1, 0.8, 22050),
        row(S::mission_complete, 1, 1, 0.7),
        row(S::instabuilder_spawn, 1, 0, 0.45),
        row(S::instabuilder_die, 1, 0, 0.5),
        row(S::menu_select, 1, 1, 0.5),
        row(S::menu_error, 1, 1, 0.35),
        row(S::menu_hover, 2, 1, 0.2),
    };
}

}  // namespace

const std::vector<SoundEffect>& soundEffects() {
    static const std::vector<SoundEffect> table = [] {
        std::vector<SoundEffect> rows = makeTable();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Lets code index the table by an id's numeric value, as effectFile does with at().
            if (static_cast<std::size_t>(rows[i].id) != i) throw std::logic_error("sound table out of index order");
        }
        return rows;
    }();
    return table;
}

Mono renderEffect(const SoundEffect& effect, int variant) {
    // Pitch steps repeat every five variants: variant 2 gets 1.0595, and variant 6 gets 0.9439
    // again but a different seed. The seed is id * 131 + variant + 7.
    const Take take{variant, kVariantPitch[variant % 5], static_cast<std::uint64_t>(effect.id) * 131 + variant + 7};
    Mono samples = effect.recipe(take);
    if (!effect.loops) {
        // Whatever still rings at the end dies away instead of stopping dead.
        const double seconds = static_cast<double>(samples.size()) / effect.rate;
        // The fade is a quarter of the sound, clamped: 0.03 s for room_move gives 7.5 ms, and 0.6
        // s for flyer_die gives 0.15 s, clamped to 80 ms.
        fadeOut(samples, std::clamp(0.25 * seconds, 0.002, 0.08), effect.rate);
        fadeEdges(samples, 0.002, effect.rate);
    }
    // Looping effects are normalised too; only the fades are skipped.
    normalisePeak(samples, -3);
    return samples;
}

std::string effectFileName(const SoundEffect& effect, int variant) {
    const std::string id(sfxName(effect.id));
    // With several variants, the number is variant + 1: variant 0 of room_move becomes
    // "room_move1.wav".
    return effect.variants > 1 ? id + std::to_string(variant + 1) + ".wav" : id + ".wav";
}

}  // namespace bh::assetgen
