// Where every in-game panel stands in the two layouts, in the running program: the normal layout of
// a 1280 x 800 window and the small one of 1280 x 720, and the same panels after the window changes
// from one to the other and back.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "gui/GUIManager.h"
#include "support/InterfaceHarness.h"

namespace bh {
namespace {

using test::InterfaceHarness;

// One checked measure: a label for messages, how to read it from the GUI, and the exact value
// expected in the normal (1280 x 800) and small (1280 x 720) layouts.
struct PanelRow {
    const char* what;
    std::function<double(GUIManager&)> measure;
    double normal;
    double small;
};

// The text width of a label, which the fonts decide.
double widthOf(const RTextField& field) { return field.get_textWidth(); }
// Where a button's label ends.
double labelEnd(const TextButton& button) { return button.x() + button.textfield->x() + widthOf(*button.textfield); }

// Built once, on the first call, and shared by both tests; the function-local static avoids
// depending on the order in which globals are initialised.
const std::vector<PanelRow>& rows() {
    // Values are compared exactly. For example, the task picker's y is 800 - 112 = 688 normal and
    // 720 - 97 = 623 small, so any change to a panel's margin must be copied here.
    static const std::vector<PanelRow> table = {
        {"picker: slot width", [](GUIManager& g) { return g.roomtype->_item_offset; }, 155, 155},
        {"picker: a name's y", [](GUIManager& g) { return g.roomtype->_text->getChildAt(0).y(); }, 30, 15},
        {"picker: a name's x", [](GUIManager& g) { return g.roomtype->_text->getChildAt(0).x(); }, 232, 227},
        {"picker: selection layer y", [](GUIManager& g) { return g.roomtype->selections->y(); }, 0, -20},
        {"task picker: y", [](GUIManager& g) { return g.taskpicker->y(); }, 800 - 112, 720 - 97},
        {"task picker: column width", [](GUIManager&) { return TaskPicker::ITEM_SIZE; }, 185, 214},
        {"task picker: last column x", [](GUIManager& g) { return g.taskpicker->_options[5]->x(); }, 960, 1105},
        {"timeline: y", [](GUIManager& g) { return g._timeline->y(); }, 800 - 103, 720 - 88},
        {"timeline: bar width", [](GUIManager& g) { return g._timeline->_bar_w; }, 1140, 1070},
        {"resources: y", [](GUIManager& g) { return g._resourceview->y(); }, 800 - 91, 720 - 91},
        {"resources: x", [](GUIManager& g) { return g._resourceview->x(); }, 1280, 1280},
        {"resources: food's y", [](GUIManager& g) { return g._resourceview->_fields[2]->y(); }, 56, 3},
        {"resources: food's right edge",
         [](GUIManager& g) { return g._resourceview->_fields[2]->x() + widthOf(*g._resourceview->_fields[2]); }, -53,
         -45},
        {"selected: cancel y", [](GUIManager& g) { return g.selectedview->_cancel->y(); }, 154, 134},
        // Our font's labels reach the edge at the layout's places: they end 12 units from it.
        {"selected: build's label end", [](GUIManager& g) { return labelEnd(*g.selectedview->_confirm); }, 1268, 1268},
        {"selected: build y", [](GUIManager& g) { return g.selectedview->_confirm->y(); }, 612, 547},
        {"selected: rotate y", [](GUIManager& g) { return g.selectedview->_rotate->y(); }, 652, 587},
        {"selected: prioritise's label end", [](GUIManager& g) { return labelEnd(*g.selectedview->_priority); }, 1268,
         1268},
        {"selected: description y", [](GUIManager& g) { return g.selectedview->_description->y(); }, 110, 85},
        {"message bar: y", [](GUIManager& g) { return g.tutorial->bar->y(); }, 140, 76},
        {"message bar: text y", [](GUIManager& g) { return g.tutorial->bar->_text->y(); }, 17, 9},
        {"queue: front slot x", [](GUIManager& g) { return g._queuepreview->_blocksParent[2]->x(); }, 80, 105},
    };
    // Returned by reference; callers only read it.
    return table;
}

// Picks the column from the small flag, so the caller decides which layout is expected; the
// message names the row and the phase so a failure points at one panel.
void expectLayout(InterfaceHarness& ui, bool small, const std::string& when) {
    for (const PanelRow& row : rows()) {
        EXPECT_DOUBLE_EQ(row.measure(ui.gui()), small ? row.small : row.normal) << row.what << " (" << when << ")";
    }
}

// Each stage gets its own harness and a new game, so the two layouts are measured on freshly built
// panels; the column comes from Settings::SCREEN_SMALL as the harness set it for that stage.
TEST(GamePanelsLayoutTest, EachPanelStandsWhereItsLayoutPutsIt) {
    for (const auto& stage : {test::kNormalStage, test::kSmallStage}) {
        SCOPED_TRACE(stage.name);
        InterfaceHarness ui(stage);
        ui.startNewGame();
        expectLayout(ui, Settings::SCREEN_SMALL, "at start");
    }
}

// The two frames after each resize let the panels lay themselves out again before anything is
// measured.
TEST(GamePanelsLayoutTest, AResizeLaysEveryPanelOutAgain) {
    InterfaceHarness ui(test::kNormalStage);
    ui.startNewGame();
    ui.headless().window().resize(1280, 720);
    ui.frame(2);
    ASSERT_TRUE(Settings::SCREEN_SMALL);
    // The queue keeps the slots of the layout it was made in, the task picker its wide margin.
    for (const PanelRow& row : rows()) {
        const std::string what = row.what;
        // Rows are found by their label text, so this string must match the table's label exactly.
        const double wanted = what == "queue: front slot x" ? row.normal : row.small;
        EXPECT_DOUBLE_EQ(row.measure(ui.gui()), wanted) << what << " (made normal, now small)";
    }
    ui.headless().window().resize(1280, 800);
    ui.frame(2);
    ASSERT_FALSE(Settings::SCREEN_SMALL);
    // These three rows keep their small values after the return; a label missing from this list
    // would be checked against the normal column and fail.
    const std::vector<std::string> marginBound = {"task picker: column width", "task picker: last column x",
                                                  "timeline: bar width"};
    for (const PanelRow& row : rows()) {
        const std::string what = row.what;
        if (std::find(marginBound.begin(), marginBound.end(), what) != marginBound.end()) continue;
        EXPECT_DOUBLE_EQ(row.measure(ui.gui()), row.normal) << what << " (back to normal)";
    }
    // 1280 - 200 - 10 = 1070 is the small column's bar width, not the normal 1140.
    EXPECT_EQ(ui.gui()._timeline->_bar_w, 1280 - 200 - 10) << "the wider margin stays";
}

}  // namespace
}  // namespace bh
