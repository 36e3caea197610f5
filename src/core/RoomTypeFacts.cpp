/*
 * Holds the room type table as a constexpr array and derives the picker order from it at compile
 * time: the rows with a picker slot, each placed at its slot. Look-ups scan the table linearly and
 * return pointers or spans into static storage, so their results stay valid for the whole program.
 * Picker slots that collide or leave a gap stop the build rather than the game.
 */
#include "core/RoomTypeFacts.h"

#include <algorithm>
#include <array>

#include "core/Settings.h"

namespace bh {

namespace {

// Rows that leave fields out take the struct's defaults: no name, no price, kPlainEarlyBuildBonus,
// kNotOffered and no module. So weapons, which sets no bonus, scores 2.0 early, while quarters
// sets 0.0 on purpose; core and enemy give only a colour, cost nothing and never appear in the
// picker.
constexpr std::array kFacts = {
    RoomTypeFacts{.type = CellType::weapon,
                  .name = "weapons",
                  .description = "lets your minions defend against attackers.",
                  .color = Settings::COLOR_ROOM_WEAPON,
                  .price = {2, 2, 2},
                  .colorblindMark = "colorblind-weapon",
                  .pickerSlot = 5,
                  .hasModule = true},
    RoomTypeFacts{.type = CellType::barrack,
                  .name = "quarters",
                  .description = "each quarter houses two additional minions.",
                  .color = Settings::COLOR_ROOM_BARRACK,
                  .price = {4, 6, 4},
                  .colorblindMark = "colorblind-barrack",
                  .earlyBuildBonus = 0.0,
                  .pickerSlot = 6,
                  .hasModule = true,
                  .progressMeter = true},
    RoomTypeFacts{.type = CellType::harvester,
                  .name = "extractor",
                  .description = "extracts materials from particle fields.",
                  .color = Settings::COLOR_ROOM_HARVESTER,
                  .price = {2, 3, 0},
                  .colorblindMark = "colorblind-harvester",
                  .earlyBuildBonus = 6.0,
                  .pickerSlot = 1,
                  .hasModule = true,
                  .progressMeter = true},
    RoomTypeFacts{.type = CellType::reactor,
                  .name = "reactor",
                  .description = "harnesses the power of the sun to produce energy.",
                  .color = Settings::COLOR_ROOM_REACTOR,
                  .price = {6, 2, 0},
                  .colorblindMark = "colorblind-reactor",
                  .earlyBuildBonus = 6.0,
                  .pickerSlot = 2,
                  .hasModule = true,
                  .progressMeter = true},
    RoomTypeFacts{.type = CellType::garden,
                  .name = "gardens",
                  .description = "grows sludge that needs processing before eating.",
                  .color = Settings::COLOR_ROOM_GARDEN,
                  .price = {3, 1, 1},
                  .colorblindMark = "colorblind-garden",
                  .earlyBuildBonus = 4.0,
                  .pickerSlot = 3,
                  .hasModule = true,
                  .progressMeter = true},
    RoomTypeFacts{.type = CellType::kitchen,
                  .name = "kitchen",
                  .description = "processes sludge from the gardens into edible form.",
                  .color = Settings::COLOR_ROOM_KITCHEN,
                  .price = {3, 2, 3},
                  .colorblindMark = "colorblind-kitchen",
                  .earlyBuildBonus = 4.0,
                  .pickerSlot = 4,
                  .hasModule = true,
                  .progressMeter = true},
    RoomTypeFacts{.type = CellType::floor,
                  .name = "corridor",
                  .description = "connects the rooms of your station. cannot be removed once built.",
                  .color = Settings::COLOR_FLOOR,
                  .price = {1, 1, 0},
                  .pickerSlot = 0},
    RoomTypeFacts{.type = CellType::core, .color = Settings::COLOR_ROOM_CORE},
    // An enemy cell has its own shade, not the enemies' colour.
    RoomTypeFacts{.type = CellType::enemy, .color = 0x3B3E43},
    // Its module is decoded by researchers; the research laser and its own meter show the progress.
    RoomTypeFacts{.type = CellType::monolith,
                  .description = "a monolith left behind by a previous presence.",
                  .color = Settings::COLOR_FLOOR,
                  .hasModule = true},
};

// Counts the offered rows, which sizes the picker array; seven rows carry slots 0 to 6, so this is
// 7.
constexpr std::size_t pickerSize() {
    return static_cast<std::size_t>(std::count_if(kFacts.begin(), kFacts.end(), [](const RoomTypeFacts& facts) {
        return facts.pickerSlot != RoomTypeFacts::kNotOffered;
    }));
}

// The offered types by slot; the slots must number the offered rows 0, 1, 2, ... once each.
constexpr std::array<CellType, pickerSize()> makePickerOrder() {
    std::array<CellType, pickerSize()> order{};
    // Starting every place at none lets the static_assert below spot a place that no row filled.
    order.fill(CellType::none);
    for (const RoomTypeFacts& facts : kFacts) {
        if (facts.pickerSlot == RoomTypeFacts::kNotOffered) continue;
        // at() throws for a slot past the array's end, which stops compilation in a constant
        // expression; a slot used twice overwrites the earlier type and leaves another place at
        // none.
        order.at(static_cast<std::size_t>(facts.pickerSlot)) = facts.type;
    }
    return order;
}

constexpr std::array kPickerOrder = makePickerOrder();
// There are exactly as many places as offered rows, so a shared slot always leaves one place at
// none and is caught here; a gap instead pushes some slot past the end and fails in at() above.
static_assert(std::find(kPickerOrder.begin(), kPickerOrder.end(), CellType::none) == kPickerOrder.end(),
              "two room types share a picker slot");

}  // namespace

// The span views the static table itself, so it never dangles.
std::span<const RoomTypeFacts> allRoomTypeFacts() { return kFacts; }

const RoomTypeFacts* roomTypeFacts(CellType type) {
    // A linear scan over the ten rows; the first row with a matching type wins.
    const auto found =
        std::find_if(kFacts.begin(), kFacts.end(), [type](const RoomTypeFacts& facts) { return facts.type == type; });
    // Null for any type without a row, such as none, so callers must check before use.
    return found == kFacts.end() ? nullptr : &*found;
}

// constinit binds the span at compile time, so code running during static initialisation elsewhere
// can read it without depending on initialisation order.
constinit const std::span<const CellType> roomTypePickerOrder = kPickerOrder;

}  // namespace bh
