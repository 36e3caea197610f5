#pragma once
// What sets one room type apart from another, in one table: its name and description in the
// interface, its colour, its price, the colour-blind mark on its cells, the bonus builders give it
// early in a game, its place in the room type picker, whether its completed rooms run a module and
// whether that module's progress is shown as a meter. A new room type adds its row here; what reads
// these facts (the settings' look-ups, the picker order, the module maker, the construction job,
// the grid and meter drawers) follows.

#include <cstdint>
#include <span>
#include <string_view>

#include "core/CellType.h"
#include "core/Price.h"

namespace bh {

struct RoomTypeFacts {
    static constexpr double kPlainEarlyBuildBonus = 2.0;  // of every type without a bonus of its own
    static constexpr int kNotOffered = -1;                // the picker slot of a type the player cannot choose

    CellType type = CellType::none;
    std::string_view name{};            // in the interface; empty: the type has no name of its own
    std::string_view description{};     // of the selected-room panel; empty for none
    std::uint32_t color = 0;            // its cells' fill
    Price price{};                      // what its builders deliver; nothing for types never built
    std::string_view colorblindMark{};  // the sprite drawn on its cells for colour-blind players; empty: none
    double earlyBuildBonus = kPlainEarlyBuildBonus;  // added to a site's score while the station has few rooms
    int pickerSlot = kNotOffered;                    // its place in the room type picker, from 0
    bool hasModule = false;                          // its completed rooms run a module
    bool progressMeter = false;                      // an active module's progress is drawn as a meter
};

// Every room type with facts of its own, in the order of the cell types.
std::span<const RoomTypeFacts> allRoomTypeFacts();
// The facts of a type; none for a type without any (none, _null, a resource field).
const RoomTypeFacts* roomTypeFacts(CellType type);

// The room types the player can choose, in the picker's order (the rows with a picker slot).
extern const std::span<const CellType> roomTypePickerOrder;

}  // namespace bh
