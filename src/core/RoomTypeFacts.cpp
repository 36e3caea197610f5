#include "core/RoomTypeFacts.h"

#include <algorithm>
#include <array>

#include "core/Settings.h"

namespace bh {

namespace {

constexpr std::array kFacts = {
    RoomTypeFacts{CellType::weapon,
                  "weapons",
                  "lets your minions defend against attackers.",
                  Settings::COLOR_ROOM_WEAPON,
                  {2, 2, 2},
                  "colorblind-weapon",
                  RoomTypeFacts::kPlainEarlyBuildBonus},
    RoomTypeFacts{CellType::barrack,
                  "quarters",
                  "each quarter houses two additional minions.",
                  Settings::COLOR_ROOM_BARRACK,
                  {4, 6, 4},
                  "colorblind-barrack",
                  0.0},
    RoomTypeFacts{CellType::harvester,
                  "extractor",
                  "extracts materials from particle fields.",
                  Settings::COLOR_ROOM_HARVESTER,
                  {2, 3, 0},
                  "colorblind-harvester",
                  6.0},
    RoomTypeFacts{CellType::reactor,
                  "reactor",
                  "harnesses the power of the sun to produce energy.",
                  Settings::COLOR_ROOM_REACTOR,
                  {6, 2, 0},
                  "colorblind-reactor",
                  6.0},
    RoomTypeFacts{CellType::garden,
                  "gardens",
                  "grows sludge that needs processing before eating.",
                  Settings::COLOR_ROOM_GARDEN,
                  {3, 1, 1},
                  "colorblind-garden",
                  4.0},
    RoomTypeFacts{CellType::kitchen,
                  "kitchen",
                  "processes sludge from the gardens into edible form.",
                  Settings::COLOR_ROOM_KITCHEN,
                  {3, 2, 3},
                  "colorblind-kitchen",
                  4.0},
    RoomTypeFacts{CellType::floor,
                  "corridor",
                  "connects the rooms of your station. cannot be removed once built.",
                  Settings::COLOR_FLOOR,
                  {1, 1, 0},
                  "",
                  RoomTypeFacts::kPlainEarlyBuildBonus},
    RoomTypeFacts{CellType::core, "", "", Settings::COLOR_ROOM_CORE, {}, "", RoomTypeFacts::kPlainEarlyBuildBonus},
    // An enemy cell has its own shade, not the enemies' colour.
    RoomTypeFacts{CellType::enemy, "", "", 0x3B3E43, {}, "", RoomTypeFacts::kPlainEarlyBuildBonus},
    RoomTypeFacts{CellType::monolith,
                  "",
                  "a monolith left behind by a previous presence.",
                  Settings::COLOR_FLOOR,
                  {},
                  "",
                  RoomTypeFacts::kPlainEarlyBuildBonus},
};

}  // namespace

std::span<const RoomTypeFacts> allRoomTypeFacts() { return kFacts; }

const RoomTypeFacts* roomTypeFacts(CellType type) {
    const auto found =
        std::find_if(kFacts.begin(), kFacts.end(), [type](const RoomTypeFacts& facts) { return facts.type == type; });
    return found == kFacts.end() ? nullptr : &*found;
}

}  // namespace bh
