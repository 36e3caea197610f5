// The main menu laid out on both stage sizes, checked against its layout rules with the measured
// widths of its texts, and drawn to PNG files beside the build for people to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "gui/GUIManager.h"
#include "gui/MainMenu.h"
#include "platform/Stage.h"
#include "shell/Game.h"
#include "support/InterfaceHarness.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

using test::InterfaceHarness;
using test::StageSize;

// Where a label's text is drawn, in logical units.
pf::Rect textOf(const RTextField& label) {
    // lineLeft(0) and lineTop(0) are the first line's offsets inside the field, so the corner is
    // where the text itself starts rather than the field's box. Dividing by SCREEN_SCALING brings
    // that stage point into logical units: a corner at (400, 200) with a scaling of 2 gives (200,
    // 100). Width and height come from the text's own measures and are not divided.
    const double scale = Settings::SCREEN_SCALING;
    const pf::Point corner = label.t.localToGlobal({label.t.lineLeft(0), label.t.lineTop(0)});
    return {corner.x / scale, corner.y / scale, label.get_textWidth(), label.get_textHeight()};
}

// The smallest rectangle holding both: {0, 0, 10, 10} and {5, 5, 10, 10} give {0, 0, 15, 15}.
pf::Rect unite(const pf::Rect& a, const pf::Rect& b) {
    const double left = std::min(a.x, b.x);
    const double top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.width, b.x + b.width) - left, std::max(a.y + a.height, b.y + b.height) - top};
}

// What a bar button shows: its label's text and its icon.
pf::Rect drawnOf(InterfaceHarness& ui, const BarTextButton& button) {
    // A button without an icon is just its text; the icon's bounds are taken relative to the GUI
    // before being joined to it.
    pf::Rect drawn = textOf(*button.textfield);
    if (button.icon) drawn = unite(drawn, button.icon->getBounds(&ui.gui()));
    return drawn;
}

bool inside(const pf::Rect& r, double w, double h) {
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= w && r.y + r.height <= h;
}

// Pixels in the rectangle within `tolerance` of the colour on every channel.
int pixelsNear(const pf::Bitmap& image, const pf::Rect& r, std::uint32_t rgb, int tolerance) {
    int found = 0;
    // The bounds are truncated to whole pixels and the end is exclusive: x 10.7 with width 5 scans
    // columns 10 to 14.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            const std::uint32_t p = image.getPixel(x, y);
            bool near = true;
            // The shifts pick red, green and blue, and the top byte is never compared. Against
            // 0xD36B25, a pixel 0xE0702A differs by 13, 5 and 5, so it counts at a tolerance of
            // 40.
            for (int shift : {16, 8, 0}) {
                near = near && std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                        static_cast<int>((rgb >> shift) & 0xFF)) <= tolerance;
            }
            found += near ? 1 : 0;
        }
    }
    return found;
}

// Each test gets a fresh harness built for the stage size it is run with.
class MenuLayoutTest : public ::testing::TestWithParam<StageSize> {
protected:
    // Every bar open: the mode bar and, with a crew on the station, the question under it.
    void openEveryBar() {
        ui_.untilMenuShows();
        // The crew goes on before the clicks, so picking a mode leads on to the question bar.
        ui_.addCrew(1);
        ui_.clickOn("menu/menu/new game");
        ui_.advance(1.6);
        ui_.clickOn("menu/pickGameType/normal");
        ui_.advance(1.6);
        ui_.move(5, 5);  // off every button, so no hover tint shows
        ui_.advance(0.3);
    }

    const double W_ = GetParam().width;
    const double H_ = GetParam().height;
    InterfaceHarness ui_{GetParam()};
};

TEST_P(MenuLayoutTest, TheMenuStandsWhereItsRulesPutItWithNothingOverlappingOrCut) {
    openEveryBar();
    const MainMenu& menu = ui_.menu();
    EXPECT_EQ(Settings::SCREEN_SMALL, H_ < 768);

    const pf::Rect logo = ui_.boundsOf("menu/logo");
    // Together with the centring check this makes the logo 600 wide; on a 1280 by 720 stage it
    // stands at x 340, y 207.5.
    EXPECT_DOUBLE_EQ(logo.x, W_ / 2 - 300);
    EXPECT_DOUBLE_EQ(logo.y, H_ / 2 - 92.5 - 60) << "raised with the strip behind it";
    EXPECT_DOUBLE_EQ(logo.x + logo.width / 2, W_ / 2) << "centred";
    EXPECT_DOUBLE_EQ(ui_.boundsOf("menu/fadebar").y, H_ / 2 - 138.5 - 60);
    // The three bars stack 70 apart from 10 above the centre: on a stage 720 high they sit at y
    // 350, 420 and 490.
    EXPECT_DOUBLE_EQ(menu.menu->y(), H_ / 2 - 10);
    EXPECT_DOUBLE_EQ(menu.pickGameType->y(), H_ / 2 - 10 + 70);
    EXPECT_DOUBLE_EQ(menu.newGameConfirm->y(), H_ / 2 - 10 + 140);
    EXPECT_DOUBLE_EQ(menu.time->x(), 20);
    EXPECT_DOUBLE_EQ(menu.time->y(), 1);

    const pf::Rect build = textOf(*menu.buildInfo);
    // Position plus width may round, so the right edge is compared within 1e-9 rather than
    // exactly.
    EXPECT_NEAR(menu.buildInfo->x() + menu.buildInfo->get_width(), W_ - 10, 1e-9) << "right-aligned";
    EXPECT_DOUBLE_EQ(menu.buildInfo->y(), H_ - 30);
    EXPECT_TRUE(inside(build, W_, H_));

    // Each row: inside the stage, labels apart; each row below the one above it.
    double above = logo.y + logo.height;
    // Bars are walked top to bottom, each row bounded by the one before it; the first is checked
    // against the logo's bottom.
    for (const MenuBar* bar : {menu.menu.get(), menu.pickGameType.get(), menu.newGameConfirm.get()}) {
        SCOPED_TRACE(bar->name());
        // Starting the top at H and the bottom at 0 lets the first hit box set both; a bar with no
        // items would hand on a bottom of 0.
        double rowTop = H_;
        double rowBottom = 0;
        // -1 never stops the first button, whose left edge the inside check already holds at 0 or
        // more.
        double lastRight = -1;
        for (const MenuBar::Item& item : bar->items) {
            SCOPED_TRACE(item.label);
            EXPECT_TRUE(ui_.isVisibleOnScreen("menu/" + bar->name() + "/" + item.button->name()));
            const pf::Rect drawn = drawnOf(ui_, *item.button);
            EXPECT_TRUE(inside(drawn, W_, H_)) << "not cut by the stage's edge";
            EXPECT_GE(drawn.x, lastRight) << "clear of the button before";
            lastRight = drawn.x + drawn.width;
            // Vertical order is judged on hit areas, not on what is drawn.
            const pf::Rect hit = ui_.hitBoxOf("menu/" + bar->name() + "/" + item.button->name());
            rowTop = std::min(rowTop, hit.y);
            rowBottom = std::max(rowBottom, hit.y + hit.height);
        }
        EXPECT_GE(rowTop, above) << "the hit areas stay below what is above";
        above = rowBottom;
    }
    EXPECT_LE(above, build.y) << "the rows end above the build line";
}

TEST_P(MenuLayoutTest, AResizeToTheOtherLayoutMovesEverythingAtOnce) {
    ui_.untilMenuShows();
    // Each parameter resizes to the other stage, the two told apart by height alone.
    const StageSize other = GetParam().height == test::kSmallStage.height ? test::kNormalStage : test::kSmallStage;
    ui_.headless().window().resize(other.width, other.height);
    // Only 0.05 s passes, so the positions below must already be final, with no slide still
    // running.
    ui_.advance(0.05);
    EXPECT_EQ(Settings::STAGE_H, other.height);
    EXPECT_EQ(Settings::SCREEN_SMALL, other.height < 768);
    EXPECT_TRUE(ui_.menu().get_isShowing());
    EXPECT_DOUBLE_EQ(ui_.boundsOf("menu/logo").y, other.height / 2.0 - 92.5 - 60);
    EXPECT_DOUBLE_EQ(ui_.menu().menu->y(), other.height / 2.0 - 10);
    EXPECT_DOUBLE_EQ(ui_.menu().buildInfo->y(), other.height - 30.0);
    pf::Stage& stage = ui_.headless().platform().stage();
    // A point 2 in from the bottom-right corner must hit the menu itself, not anything beneath it.
    EXPECT_EQ(&stage.hitTarget({other.width - 2.0, other.height - 2.0}), &ui_.menu()) << "the veil covers the stage";
}

TEST_P(MenuLayoutTest, TheDrawnMenuShowsTheLogoAndReadableButtons) {
    const std::string name = GetParam().name;
    const std::string folder = BRENHAVLIN_BINARY_DIR;
    ui_.untilMenuShows();
    ui_.advance(3);  // past the start's cover
    ASSERT_TRUE(ui_.saveScreenshot(folder + "/menu-" + name + ".png"));
    const pf::Bitmap menuShot = ui_.screenshot();
    // More than 100 pixels within 40 per channel of the orange must fall inside the logo's bounds.
    EXPECT_GT(pixelsNear(menuShot, ui_.boundsOf("menu/logo"), 0xD36B25, 40), 100) << "the logo's orange letter";
    EXPECT_GT(pixelsNear(menuShot, textOf(*ui_.menu().menu->getIndex(0)->textfield), 0x779640, 30), 50)
        << "\"new game\" in its green";
    EXPECT_GT(pixelsNear(menuShot, textOf(*ui_.menu().menu->getIndex(4)->textfield), 0xCBE2FF, 30), 20);

    openEveryBar();
    ASSERT_TRUE(ui_.saveScreenshot(folder + "/menu-bars-" + name + ".png"));
    const pf::Bitmap barsShot = ui_.screenshot();
    EXPECT_GT(pixelsNear(barsShot, textOf(*ui_.menu().newGameConfirm->getIndex(1)->textfield), 0xCBE2FF, 30), 20)
        << "\"yes\"";

    ui_.clickOn("menu/newGameConfirm/yes");
    ui_.untilInGame();
    ASSERT_TRUE(ui_.saveScreenshot(folder + "/game-" + name + ".png"));
    EXPECT_GT(pixelsNear(ui_.screenshot(), ui_.boundsOf("home"), 0xD1DADD, 40), 30) << "the home button";
    // The logo's bounds are still resolved in game, and none of that area may be near its orange.
    EXPECT_EQ(pixelsNear(ui_.screenshot(), ui_.boundsOf("menu/logo"), 0xD36B25, 40), 0) << "the logo is gone";
}

INSTANTIATE_TEST_SUITE_P(BothStages, MenuLayoutTest, ::testing::Values(test::kNormalStage, test::kSmallStage),
                         [](const ::testing::TestParamInfo<StageSize>& stage) {
                             // The stage's name becomes the test's suffix, as it does the
                             // screenshots' file names.
                             return std::string(stage.param.name);
                         });

}  // namespace
}  // namespace bh
