/*
 * Checks the menu buttons and the menu bar on the headless stage of the shared panel fixture,
 * which the tests drive by advancing time and moving the pointer. The button tests cover the
 * label's trailing blank and hit area, the icon offset, hover feedback, show and hide transitions,
 * and dimming when disabled. The menu-bar tests cover how a row is spread across its width, the
 * staggered slide-in, and lookup by label or index.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "gui/BarTextButton.h"
#include "gui/MenuBar.h"
#include "gui/TextButton.h"
#include "platform/Stage.h"
#include "support/PanelTestSupport.h"

namespace bh {
namespace {

// Keeps every placed button alive in placed_ until the test ends, so buttons added to the stage
// outlive the calls that made them.
class ButtonTest : public test::PanelTest {
protected:
    // Puts a shown button on the stage at (100, 100).
    template <class Button>
    Button& place(std::unique_ptr<Button> button) {
        button->setX(100);
        button->setY(100);
        button->show(true);
        stage().addChild(*button);
        advance(0.05);
        placed_.push_back(std::move(button));
        // The stored pointer is the Button just moved in, so the downcast returns the caller's
        // type.
        return static_cast<Button&>(*placed_.back());
    }

    std::vector<std::unique_ptr<TextButton>> placed_;
};

TEST_F(ButtonTest, TheTextEndsWithABlankAndTheHitAreaReachesTenUnitsAroundTheLabel) {
    TextButton& button = place(std::make_unique<TextButton>(context_, "yes", 0xCBE2FF));
    EXPECT_EQ(button.get_text(), "yes ");
    const double width = button.textfield->get_textWidth();
    const double height = button.textfield->get_textHeight();
    const double middleY = 100 + height / 2;
    struct Probe {
        double x, y;
        bool hits;
    };
    // Each edge is probed 9 units out, which must hit, and 11 units out, which must miss, so the
    // reach lies between the two on every side.
    const Probe probes[] = {
        {100 - 9, middleY, true},
        {100 - 11, middleY, false},
        {100 + width + 9, middleY, true},
        {100 + width + 11, middleY, false},
        {100 + width / 2, 100 - 9, true},
        {100 + width / 2, 100 - 11, false},
        {100 + width / 2, 100 + height + 9, true},
        {100 + width / 2, 100 + height + 11, false},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(&stage().hitTarget({p.x, p.y}) == &button, p.hits) << p.x << ", " << p.y;
    }
}

TEST_F(ButtonTest, AnIconPutsTheLabelAfterIt) {
    TextButton plain(context_, "cancel", 0xCBE2FF);
    TextButton withIcon(context_, "cancel", 0xCBE2FF, 28, "cross");
    EXPECT_EQ(plain.textfield->x(), 0);
    EXPECT_EQ(withIcon.textfield->x(), 28) << "icon x 0, 21 units of icon and a gap of 7";

    BarTextButton& bar = place(std::make_unique<BarTextButton>(context_, "zen", 0xCBE2FF, 28, "gametype-2", 3));
    bar.show();
    // The bar button's label comes to rest only after its show animation, which 1.1 s covers.
    advance(1.1);
    EXPECT_EQ(bar.textfield->x(), 30) << "a bar button rests its label at 30 after an icon";
    EXPECT_EQ(bar.icon->x(), 0);
}

TEST_F(ButtonTest, HoverSoundsTintsAndShowsTheHandOnlyOnAnEnabledButton) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        auto made = std::make_unique<BarTextButton>(context_, "plus", 0xCBE2FF);
        made->set_enabled(enabled);
        BarTextButton& button = place(std::move(made));
        // Cleared after placing so only the hover's sounds are counted.
        sounds_.clear();
        // A point halfway along the label and 10 units down, converted from the button's frame to
        // stage coordinates.
        const pf::Point over = button.localToGlobal({button.textfield->get_textWidth() / 2, 10});

        pointerTo(over.x, over.y);
        advance(0.25);
        EXPECT_EQ(sounds_, enabled ? std::vector<Sfx>{Sfx::menu_hover} : std::vector<Sfx>{});
        EXPECT_DOUBLE_EQ(button.textfield->colorTransform().blueOffset, enabled ? 25.5 : 0)
            << "a tenth of the way towards 0x0FFFFF";
        EXPECT_EQ(headless_.window().cursor(), enabled ? pf::Cursor::Hand : pf::Cursor::Arrow);

        // Moving 200 units down leaves the button, and the tint and cursor reset without another
        // sound.
        pointerTo(over.x, over.y + 200);
        advance(0.25);
        EXPECT_DOUBLE_EQ(button.textfield->colorTransform().blueOffset, 0);
        EXPECT_EQ(headless_.window().cursor(), pf::Cursor::Arrow);
        EXPECT_EQ(sounds_.size(), enabled ? 1u : 0u) << "leaving is silent";
        // Taken off the stage so the next round's button is the only one under the pointer;
        // placed_ still owns it.
        stage().removeChild(button);
    }
}

TEST_F(ButtonTest, SetVisibleAnimatesOnlyChangesAndAShowDuringAFadeOutWins) {
    TextButton button(context_, "build room", 0x14D900);
    stage().addChild(button);
    // A button not yet shown counts as hidden, so hiding it starts nothing.
    button.setVisible(false);
    EXPECT_TRUE(button.get_isHidden()) << "already hidden: nothing to do";
    button.setVisible(true);
    EXPECT_EQ(button.state, GUIBase::SHOWTRANSITION);
    advance(0.2);
    EXPECT_TRUE(button.get_isShowing());
    button.setVisible(true);
    EXPECT_TRUE(button.get_isShowing());

    // A show issued 0.05 s into a fade-out wins: 0.2 s later the button is showing at full alpha.
    button.setVisible(false);
    advance(0.05);
    ASSERT_TRUE(button.visible()) << "still fading out";
    button.setVisible(true);
    advance(0.2);
    EXPECT_TRUE(button.get_isShowing());
    EXPECT_TRUE(button.visible());
    EXPECT_DOUBLE_EQ(button.alpha(), 1);
}

TEST_F(ButtonTest, ADisabledButtonShowsDimmedFromItsNextShow) {
    BarTextButton& button = place(std::make_unique<BarTextButton>(context_, "resume game", 0x4074A0));
    button.set_enabled(false);
    EXPECT_EQ(button.textfield->alpha(), 1) << "not before the next show";
    button.show();
    advance(1.1);
    // A disabled label shows at 0.6 alpha; enabling it and showing it at once restore 1.
    EXPECT_DOUBLE_EQ(button.textfield->alpha(), 0.6);
    button.set_enabled(true);
    button.show(true);
    advance(0.05);
    EXPECT_DOUBLE_EQ(button.textfield->alpha(), 1);
}

class MenuBarTest : public test::PanelTest {
protected:
    // Every item gets the same colour, so only the labels differ between cases.
    static std::vector<MenuBar::Item> items(const std::vector<std::string>& labels) {
        std::vector<MenuBar::Item> list;
        for (const std::string& label : labels) list.emplace_back(label, 0xCBE2FF);
        return list;
    }
    static double width(const BarTextButton& button) { return button.textfield->get_textWidth(); }
};

TEST_F(MenuBarTest, TheRowIsCentredAndSpreadOverItsWidthWithinTheStageAndTheLabels) {
    const std::vector<std::string> five = {"new game", "resume game", "options", "credits", "quit "};
    enum class Span { Total, Stage, Labels };
    struct Case {
        const char* name;
        std::vector<std::string> labels;
        double totalWidth;
        double offsetX;
        Span span;
    };
    const Case cases[] = {
        {"the confirmation", {"overwrite previous game?", "yes", "cancel"}, 600, 0, Span::Total},
        {"wider than the stage", five, 2000, 0, Span::Stage},
        {"labels wider than the total", five, 100, 0, Span::Labels},
        {"shifted", {"normal", "plus", "zen"}, 565, -15, Span::Total},
        {"a single item", {"yes"}, 300, 0, Span::Total},
    };
    // STAGE_W is a global setting, and 1280 puts the stage's centre at 640.
    Settings::STAGE_W = 1280;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuBar bar(context_, items(c.labels), c.totalWidth, c.offsetX);
        bar.handleResize();
        // The span is totalWidth, or 1280 when the total is wider than the stage, or
        // bar.buttonWidth when the labels are wider than the total.
        const double w = c.span == Span::Total ? c.totalWidth : c.span == Span::Stage ? 1280 : bar.buttonWidth;
        // Example: the shifted case spans 565 with an offset of -15, so left = 640 - 282.5 - 15 =
        // 342.5.
        const double left = 640 - w / 2 + c.offsetX;
        const int n = static_cast<int>(c.labels.size());
        EXPECT_DOUBLE_EQ(bar.getIndex(0)->x(), left) << "the first button at the left end";
        // A single item has no gaps to check.
        if (n == 1) continue;
        const BarTextButton& last = *bar.getIndex(n - 1);
        EXPECT_NEAR(last.x() + width(last), left + w, 1e-9) << "the last label ends at the right end";
        const double gap = bar.getIndex(1)->x() - (bar.getIndex(0)->x() + width(*bar.getIndex(0)));
        EXPECT_GE(gap, -1e-9);
        if (c.span == Span::Labels) {
            EXPECT_NEAR(gap, 0, 1e-9) << "packed";
        }
        for (int i = 1; i < n; ++i) {
            const BarTextButton& before = *bar.getIndex(i - 1);
            EXPECT_NEAR(bar.getIndex(i)->x() - (before.x() + width(before)), gap, 1e-9) << "equal gaps";
        }
    }
}

TEST_F(MenuBarTest, ButtonsSlideInOneAfterAnotherAFifthOfASecondApart) {
    MenuBar bar(context_, items({"new game", "resume game", "options", "credits", "quit "}), 600);
    bar.show();
    const BarTextButton& fifth = *bar.getIndex(4);
    EXPECT_EQ(fifth.textfield->x(), 60) << "put 60 to the right of its place";
    // Button i waits 0.2 s times i, so the fifth (index 4) starts at 0.8 s, after the 0.78 s check
    // and before 0.88 s.
    advance(0.78);
    EXPECT_EQ(fifth.textfield->x(), 60) << "still waiting";
    EXPECT_EQ(fifth.textfield->alpha(), 0);
    EXPECT_LT(bar.getIndex(0)->textfield->x(), 60) << "the first is on its way";
    advance(0.1);
    EXPECT_LT(fifth.textfield->x(), 60);
    EXPECT_GT(fifth.textfield->alpha(), 0);
    // By 1.88 s the fifth has arrived at x 0 with full alpha.
    advance(1);
    EXPECT_EQ(fifth.textfield->x(), 0);
    EXPECT_EQ(fifth.textfield->alpha(), 1);
}

TEST_F(MenuBarTest, ButtonsAreFoundByTheirLabelAsGiven) {
    MenuBar bar(context_, items({"new game", "quit "}), 600);
    // Lookup matches the label exactly, trailing blank included; unknown labels and indexes
    // outside the list give null.
    EXPECT_EQ(bar.get("quit "), bar.getIndex(1));
    EXPECT_EQ(bar.get("quit"), nullptr);
    EXPECT_EQ(bar.get("options"), nullptr);
    EXPECT_EQ(bar.getIndex(2), nullptr);
    EXPECT_EQ(bar.getIndex(-1), nullptr);
}

}  // namespace
}  // namespace bh
