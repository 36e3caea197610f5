// The room-type table against its readers: every type the player can choose has a name, a
// description, a colour, a price and a mark of its own, and a completed room gets a module exactly
// when its row says so; the picker offers each type once.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/RoomTypeFacts.h"
#include "core/Settings.h"
#include "platform/Random.h"
#include "support/EconomyFixture.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Core.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/ModuleBase.h"

namespace bh {
namespace {

TEST(RoomTypeTableTest, ThePickerOffersEachChoosableTypeOnceInSlotOrder) {
    std::set<CellType> offered;
    for (std::size_t slot = 0; slot < BuildManager::cellTypes.size(); ++slot) {
        const CellType type = BuildManager::cellTypes[slot];
        EXPECT_TRUE(offered.insert(type).second) << cellTypeName(type) << " offered twice";
        const RoomTypeFacts* facts = roomTypeFacts(type);
        ASSERT_NE(facts, nullptr) << cellTypeName(type);
        EXPECT_EQ(facts->pickerSlot, static_cast<int>(slot)) << cellTypeName(type);
    }
    for (const RoomTypeFacts& facts : allRoomTypeFacts()) {
        EXPECT_EQ(offered.contains(facts.type), facts.pickerSlot != RoomTypeFacts::kNotOffered)
            << cellTypeName(facts.type);
        // A meter shows a module's progress: no module, no meter.
        EXPECT_TRUE(!facts.progressMeter || facts.hasModule) << cellTypeName(facts.type);
    }
}

TEST(RoomTypeTableTest, EveryChoosableTypeHasWhatTheInterfaceShows) {
    pf::Random random(1);
    std::set<std::uint32_t> colours;
    for (const CellType type : BuildManager::cellTypes) {
        SCOPED_TRACE(cellTypeName(type));
        EXPECT_NE(Settings::getRoomName(type), "unknown");
        EXPECT_FALSE(Settings::getRoomDescription(type).empty());
        EXPECT_NE(Settings::getRoomPrice(type), Price{});
        EXPECT_TRUE(colours.insert(Settings::getCellColor(type, random)).second) << "a colour shared";
    }
}

// One completed room of each type, on a fresh economy station each (the free places are few).
class RoomTypeModuleTest : public test::EconomyFixture, public ::testing::WithParamInterface<CellType> {};

TEST_P(RoomTypeModuleTest, ACompletedRoomGetsAModuleExactlyWhenItsRowSaysSo) {
    const CellType type = GetParam();
    // The extractor's place touches the material field.
    Room* room = built(type, 7, type == CellType::harvester ? 7 : 6);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(room->constructed());
    const ModuleBase* module = room->module;
    if (roomTypeFacts(type)->hasModule) {
        ASSERT_NE(module, nullptr);
        EXPECT_TRUE(module->belongsTo(*room));
    } else {
        EXPECT_EQ(module, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Picker, RoomTypeModuleTest, ::testing::ValuesIn(BuildManager::cellTypes),
                         [](const ::testing::TestParamInfo<CellType>& param) {
                             return std::string(cellTypeName(param.param));
                         });

// The rooms the level brings: the core runs none, the monolith its research.
class RoomTypeLevelTest : public test::EconomyFixture {};

TEST_F(RoomTypeLevelTest, TheLevelsOwnRoomsFollowTheTableToo) {
    const Station& station = h_.station();
    ASSERT_FALSE(roomTypeFacts(CellType::core)->hasModule);
    EXPECT_EQ(station.core->module, nullptr);
    bool sawMonolith = false;
    for (const Room* room : station.rooms) {
        if (room->type() != CellType::monolith) continue;
        sawMonolith = true;
        EXPECT_EQ(room->module != nullptr, roomTypeFacts(CellType::monolith)->hasModule);
    }
    EXPECT_TRUE(sawMonolith);
}

}  // namespace
}  // namespace bh
