/*
 * Turns sound effect ids into their names and back through one table kept in enum order.
 * sfxFromName is a linear search that compares a name against every id's name.
 */
#include "core/Sfx.h"

#include <array>

namespace bh {
namespace {

// The entries must follow the enum's order. With fewer names than kSfxCount it still compiles, and
// the missing ids get empty names.
constexpr std::array<std::string_view, kSfxCount> kNames = {
    "room_move",
    "room_rotate",
    "room_type_select",
    "room_place",
    "room_place_cancel",
    "room_place_invalid",
    "room_sell",
    "room_build_cancel",
    "room_build_complete",
    "room_select",
    "room_prioritize",
    "minion_fire",
    "minion_die",
    "minion_task_toggle",
    "minion_task_assign",
    "minion_task_cancel",
    "minion_spawn",
    "minion_resource_pickup",
    "minion_resource_drop",
    "minion_pickup_weapon",
    "minion_boost",
    "minion_research",
    "flyer_die",
    "flyer_fire",
    "flyer_spawn",
    "flyer_warning",
    "flyer_ambience",
    "scout_ping",
    "monolith_unlock",
    "monolith_discover",
    "flyer_wave_complete",
    "logo_sound",
    "ending",
    "mission_complete",
    "instabuilder_spawn",
    "instabuilder_die",
    "menu_select",
    "menu_error",
    "menu_hover",
};

}  // namespace

std::string_view sfxName(Sfx sfx) {
    const auto index = static_cast<std::size_t>(sfx);
    // An index outside the table, such as a cast from a bad saved number, gives an empty name
    // instead of reading past the array.
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<Sfx> sfxFromName(std::string_view name) {
    // There are kSfxCount steps at most; the first id whose name matches wins.
    for (int i = 0; i < kSfxCount; ++i) {
        if (sfxName(static_cast<Sfx>(i)) == name) return static_cast<Sfx>(i);
    }
    return std::nullopt;
}

}  // namespace bh
