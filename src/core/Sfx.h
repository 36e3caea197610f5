#pragma once
// The sound effect ids. Each id's name is also the base name of its sound file, and saved weapons
// store their sound as the id's index, so the order below never changes.

#include <optional>
#include <string_view>

namespace bh {

enum class Sfx {
    room_move,
    room_rotate,
    room_type_select,
    room_place,
    room_place_cancel,
    room_place_invalid,
    room_sell,
    room_build_cancel,
    room_build_complete,
    room_select,
    room_prioritize,
    minion_fire,
    minion_die,
    minion_task_toggle,
    minion_task_assign,
    minion_task_cancel,
    minion_spawn,
    minion_resource_pickup,
    minion_resource_drop,
    minion_pickup_weapon,
    minion_boost,
    minion_research,
    flyer_die,
    flyer_fire,
    flyer_spawn,
    flyer_warning,
    flyer_ambience,
    scout_ping,
    monolith_unlock,
    monolith_discover,
    flyer_wave_complete,
    logo_sound,
    ending,
    mission_complete,
    instabuilder_spawn,
    instabuilder_die,
    menu_select,
    menu_error,
    menu_hover,
};

inline constexpr int kSfxCount = static_cast<int>(Sfx::menu_hover) + 1;

// The id's name ("room_move").
std::string_view sfxName(Sfx sfx);
// The id of a name; none for a name that is not an effect.
std::optional<Sfx> sfxFromName(std::string_view name);

}  // namespace bh
