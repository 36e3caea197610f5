// The room type picker in the running game: which type a press picks, what it does to the piece
// being placed, the drag of a new piece out of the band onto the field, and its layout in both
// stage sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "gui/GUIManager.h"
#include "gui/RoomTypePicker.h"
#include "input/InputManager.h"
#include "renderers/RenderManager.h"
#include "shell/Game.h"
#include "support/InterfaceHarness.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Core.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

using test::InterfaceHarness;
using test::StageSize;

// Runs on both stage sizes, each with a fresh new game.
class RoomTypePickerTest : public ::testing::TestWithParam<StageSize> {
protected:
    void SetUp() override { ui_.startNewGame(); }

    RoomTypePicker& picker() { return *ui_.gui().roomtype; }
    BuildManager& build() { return *ui_.game().build; }
    // A press and its release at x in the band.
    void pressBand(double x) {
        // Moves before pressing so the pointer is over the band at y 40 when the button goes down.
        ui_.move(x, 40);
        ui_.press(x, 40);
        ui_.release(x, 40);
    }
    // The alpha each slot's selection shape was last drawn with, in slot order.
    std::vector<double> slotAlphas() {
        std::vector<double> alphas;
        // One fill per slot, read in slot order.
        for (const auto& fill : picker().selections->graphics().fills()) alphas.push_back(fill.alpha);
        return alphas;
    }

    InterfaceHarness ui_{GetParam()};
};

TEST_P(RoomTypePickerTest, APressPicksTheTypeWhoseSlotHoldsItsXStrictly) {
    // Slot k covers 185 + 155k to 185 + 155(k + 1), so the seven slots end at 1270.
    ASSERT_EQ(picker()._item_offset, 155) << "1280 units: seven slots of 155 from x 185";
    struct Row {
        double x;
        CellType picked;  // after the rows before it
    };
    // Traced: 400 lies in slot 1 (340–495). 340 is a boundary and keeps harvester. 1200 is in slot
    // 6 (1115–1270), and 1275 lies past it. 200 is in slot 0, and 100 is left of it. 650.5 is in
    // slot 3, 650 is a boundary and keeps garden, and 649.5 is in slot 2. 806 is in slot 4
    // (805–960) and 1114 in slot 5 (960–1115).
    const Row rows[] = {
        {400, CellType::harvester}, {340, CellType::harvester},  // a boundary keeps the last pick
        {1200, CellType::barrack},  {1275, CellType::barrack},   // right of the last slot too
        {200, CellType::floor},     {100, CellType::floor},      // left of the first slot: corridor
        {650.5, CellType::garden},  {650, CellType::garden},    {649.5, CellType::reactor},
        {806, CellType::kitchen},   {1114, CellType::weapon},
    };
    for (const Row& row : rows) {
        ui_.sounds.clear();
        pressBand(row.x);
        EXPECT_EQ(picker().roomType, row.picked) << "x " << row.x;
        // Every press sounds once, including a boundary press that keeps the pick.
        EXPECT_EQ(ui_.sounds, std::vector<Sfx>{Sfx::room_type_select}) << "x " << row.x;
    }
    EXPECT_EQ(build().room, nullptr) << "without a piece out, a press changes nothing in the game";
}

TEST_P(RoomTypePickerTest, APressMarksItsSlotWhileHeldAndTurnsAShownPieceIntoThatType) {
    ui_.move(420, 40);
    ui_.press(420, 40);
    EXPECT_TRUE(picker().pointerInMenu);
    std::vector<double> alphas = slotAlphas();
    ASSERT_EQ(alphas.size(), 7u);
    // 420 lies in slot 1; only that slot is marked while the button is down.
    EXPECT_DOUBLE_EQ(alphas[1], RoomTypePicker::SELECTED_ALPHA) << "the extractor's slot while held";
    EXPECT_DOUBLE_EQ(alphas[0], RoomTypePicker::UNSELECTED_ALPHA);
    ui_.release(420, 40);
    EXPECT_FALSE(picker().pointerInMenu);
    alphas = slotAlphas();
    EXPECT_EQ(std::count(alphas.begin(), alphas.end(), RoomTypePicker::UNSELECTED_ALPHA), 7) << "released, no piece";

    // A floor piece is put out, then a press on slot 2 (reactor) retypes that same piece rather
    // than making a new one.
    build().showRoom(CellType::floor);
    Room* piece = build().room;
    pressBand(560);
    EXPECT_EQ(build().room, piece);
    EXPECT_EQ(piece->type(), CellType::reactor);
    alphas = slotAlphas();
    EXPECT_DOUBLE_EQ(alphas[2], RoomTypePicker::SELECTED_ALPHA) << "the piece's type stays marked";
    EXPECT_EQ(std::count(alphas.begin(), alphas.end(), RoomTypePicker::UNSELECTED_ALPHA), 6);
}

TEST_P(RoomTypePickerTest, DraggingOutOfTheBandBringsTheNextPieceUnderThePointer) {
    const double top = Settings::GUI_TOP_END;
    ui_.move(880, 40);
    ui_.press(880, 40);
    // The band's lower edge still counts as inside the band.
    ui_.move(880, top);  // on the band's edge: still in
    EXPECT_EQ(build().room, nullptr);
    // Leaving the band with the button held brings out a piece of the type pressed (880 is slot 4,
    // kitchen) in move mode.
    ui_.move(700, 400);
    Room* piece = build().room;
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->type(), CellType::kitchen);
    EXPECT_EQ(ui_.game().input->mode, InputMode::move);
    EXPECT_FALSE(picker().pointerInMenu);
    const pf::Point under = ui_.game().render->screenToGrid({700, 400});
    // Grid coordinates are floored, so a point left of or above the origin rounds down, not toward
    // zero.
    EXPECT_EQ(piece->offsetX, static_cast<int>(std::floor(under.x)));
    EXPECT_EQ(piece->offsetY, static_cast<int>(std::floor(under.y)));

    // Back into the band (the input drops the piece there) and out again: the same shape comes
    // out under the pointer.
    ui_.move(880, 30);
    EXPECT_TRUE(picker().pointerInMenu);
    EXPECT_EQ(build().room, nullptr);
    ui_.move(500, 300);
    Room* again = build().room;
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->type(), CellType::kitchen);
    // Re-entering and leaving again brings out the same shape, not a new random one.
    EXPECT_EQ(again->shape, piece->shape);
    EXPECT_EQ(ui_.game().input->mode, InputMode::move);
    const pf::Point now = ui_.game().render->screenToGrid({500, 300});
    EXPECT_EQ(again->offsetX, static_cast<int>(std::floor(now.x)));
    EXPECT_EQ(again->offsetY, static_cast<int>(std::floor(now.y)));
    ui_.release(500, 300);
    EXPECT_FALSE(picker().pointerInMenu);
    EXPECT_EQ(build().room, again) << "released over the field, the piece stays out";
}

TEST_P(RoomTypePickerTest, AfterTheLossTheBandIgnoresPresses) {
    Station& station = *build().station;
    // No minions left and an old core together make alive() false, which the assertion confirms
    // before the presses.
    station.numMinions = 0;  // nobody left, long after the start
    station.core->age = 1000;
    ASSERT_FALSE(station.alive());
    ui_.sounds.clear();
    const CellType before = picker().roomType;
    ui_.move(400, 40);
    ui_.press(400, 40);
    ui_.move(400, 400);
    ui_.release(400, 400);
    // After the loss a press and drag play no sound, keep the pick and put out no piece.
    EXPECT_TRUE(ui_.sounds.empty());
    EXPECT_EQ(picker().roomType, before);
    EXPECT_EQ(build().room, nullptr);
}

TEST_P(RoomTypePickerTest, TheTutorialPulseFollowsItsTypeAndAnEmptyCallClearsIt) {
    picker().drawHighlight(CellType::garden, 0);
    const auto& fills = picker().highlight->graphics().fills();
    ASSERT_EQ(fills.size(), 1u);
    // The pulse has alpha 0.2 at phase 0 and 0.3 at phase π/4, in the type's room colour.
    EXPECT_DOUBLE_EQ(fills[0].alpha, 0.2);
    EXPECT_EQ(fills[0].rgb, Settings::COLOR_ROOM_GARDEN);
    picker().drawHighlight(CellType::garden, M_PI / 4);
    ASSERT_EQ(picker().highlight->graphics().fills().size(), 1u) << "each pulse replaces the last";
    EXPECT_DOUBLE_EQ(picker().highlight->graphics().fills()[0].alpha, 0.3);
    // CellType::none removes the pulse.
    picker().drawHighlight(CellType::none, 1);
    EXPECT_TRUE(picker().highlight->graphics().fills().empty());
    picker().needsHighlightClear = false;
    // The core has no slot, so nothing is drawn, but needsHighlightClear is set again.
    picker().drawHighlight(CellType::core, 1);
    EXPECT_TRUE(picker().highlight->graphics().fills().empty()) << "the core has no slot";
    EXPECT_TRUE(picker().needsHighlightClear);
}

TEST_P(RoomTypePickerTest, TheLabelsOfEachSlotStandOverItsPrices) {
    const bool small = Settings::SCREEN_SMALL;
    const double yo = small ? -15 : 0;
    EXPECT_EQ(picker().selections->y(), small ? -20 : 0);
    EXPECT_EQ(picker().highlight->y(), small ? -20 : 0);
    // The reactor's slot: centre floor(495 + 77.5) = 572.
    const double x0 = 572 - (small ? 65 : 60);
    const auto& texts = picker()._text->children();
    // Four texts per slot, a name and then three prices, so the reactor's slot 2 starts at index
    // 8.
    ASSERT_EQ(texts.size(), 7u * 4u);
    const auto* name = texts[2 * 4];
    EXPECT_EQ(name->x(), x0 + 30);
    EXPECT_EQ(name->y(), yo + 30);
    // The prices stand 8, 39 and 70 right of x0, 32 below the name.
    const double priceX[] = {x0 + 8, x0 + 39, x0 + 70};
    const char* prices[] = {"6 ", "2 ", "0 "};
    for (int k = 0; k < 3; ++k) {
        const auto& price = dynamic_cast<const RTextField&>(*texts[2 * 4 + 1 + k]);
        EXPECT_EQ(price.x(), priceX[k]);
        EXPECT_EQ(price.y(), yo + 62);
        EXPECT_EQ(price.get_text(), prices[k]);
    }
    EXPECT_EQ(dynamic_cast<const RTextField&>(*name).get_text(), "reactor ");
    const pf::Rect box = ui_.hitBoxOf("roomtype");
    // The band's hit box spans the whole stage width and the height up to GUI_TOP_END.
    EXPECT_EQ(box.width, Settings::STAGE_W);
    EXPECT_EQ(box.height, Settings::GUI_TOP_END);
}

INSTANTIATE_TEST_SUITE_P(Stages, RoomTypePickerTest, ::testing::Values(test::kNormalStage, test::kSmallStage),
                         [](const ::testing::TestParamInfo<StageSize>& stage) {
                             // Names each instance after its stage size.
                             return std::string(stage.param.name);
                         });

}  // namespace
}  // namespace bh
