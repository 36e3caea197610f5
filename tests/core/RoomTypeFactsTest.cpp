// The table of room-type facts: each type once, and marks the grid drawer can find by colour.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string_view>

#include "core/RoomTypeFacts.h"

namespace bh {
namespace {

TEST(RoomTypeFactsTest, EachTypeHasOneRowAndTypesWithoutOneHaveNone) {
    std::set<CellType> seen;
    for (const RoomTypeFacts& facts : allRoomTypeFacts()) {
        EXPECT_TRUE(seen.insert(facts.type).second) << cellTypeName(facts.type) << " twice";
        EXPECT_EQ(roomTypeFacts(facts.type), &facts);
    }
    for (const CellType type : {CellType::none, CellType::_null, CellType::resourceMaterial}) {
        EXPECT_EQ(roomTypeFacts(type), nullptr) << cellTypeName(type);
    }
}

// The drawer finds a cell's colour-blind mark by the colour it draws: no two marked types may
// share a colour, and every built room type but the corridor has a mark.
TEST(RoomTypeFactsTest, EveryMarkedTypeHasAColourOfItsOwn) {
    std::map<std::uint32_t, std::string_view> markOf;
    for (const RoomTypeFacts& facts : allRoomTypeFacts()) {
        if (facts.colorblindMark.empty()) continue;
        EXPECT_TRUE(markOf.emplace(facts.color, facts.colorblindMark).second) << facts.colorblindMark;
    }
    for (const CellType type : {CellType::weapon, CellType::barrack, CellType::harvester, CellType::reactor,
                                CellType::garden, CellType::kitchen}) {
        EXPECT_FALSE(roomTypeFacts(type)->colorblindMark.empty()) << cellTypeName(type);
    }
    EXPECT_TRUE(roomTypeFacts(CellType::floor)->colorblindMark.empty());
}

}  // namespace
}  // namespace bh
