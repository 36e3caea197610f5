/*
 * Checks the default label that FontSettings builds from the fixture's font context: its format,
 * colour, width and autosize. It also checks that pointer hits on it reach the panel behind, how
 * its text height counts lines, and how the default font is registered. The first test puts the
 * label on the stage inside a GUIBase panel whose click box matches the text, and removes it again
 * at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "gui/FontSettings.h"
#include "gui/GUIBase.h"
#include "gui/RTextField.h"
#include "support/PanelTestSupport.h"

namespace bh {
namespace {

class TextLabelTest : public test::PanelTest {};

TEST_F(TextLabelTest, TheFactoryMakesAGrowingWhiteLabelThatIsNoPointerTarget) {
    auto label = FontSettings::getDefaultTextField(context_.fonts);
    EXPECT_EQ(label->get_defaultTextFormat().size, 72);
    EXPECT_EQ(label->get_textColor(), 0xFFFFFFu);
    EXPECT_EQ(label->w, 100);
    EXPECT_EQ(label->get_autoSize(), pf::TextAutoSize::Left);
    EXPECT_FALSE(label->get_selectable());

    label->set_text("a rather long text");
    EXPECT_GT(label->get_width(), 100) << "it grows to the right to fit";

    // A press on the label reaches the panel under it, and one beside its text does not.
    GUIBase panel(context_);
    panel.show(true);
    // The click box covers exactly the text's extent, so only points on the text find the panel.
    panel.setClickBox(0, 0, label->get_textWidth(), label->get_textHeight());
    panel.addChild(*label);
    stage().addChild(panel);
    const pf::Point onText = label->localToGlobal({label->get_textWidth() / 2, label->get_textHeight() / 2});
    EXPECT_EQ(&stage().hitTarget(onText), &panel);
    const pf::Point aboveText = label->localToGlobal({label->get_textWidth() / 2, -10});
    EXPECT_EQ(&stage().hitTarget(aboveText), &stage()) << "the field's box above the text takes no hits";
    stage().removeChild(panel);
}

TEST_F(TextLabelTest, TheTextIsKeptAsGivenAndItsHeightCountsOnlyItsLines) {
    auto label = FontSettings::getDefaultTextField(context_.fonts, 20);
    label->set_text("\nsecond line");
    EXPECT_EQ(label->get_text(), "\nsecond line");
    // A leading newline still counts as a line, so two lines are measured here.
    EXPECT_DOUBLE_EQ(label->get_textHeight(), 2 * label->t.lineHeight());
    label->set_text("one");
    EXPECT_DOUBLE_EQ(label->get_textHeight(), label->t.lineHeight());

    // The caller's first line starts about at the label's y, whatever the size.
    for (double size : {20.0, 40.0}) {
        label->set_defaultTextFormat(FontSettings::getDefaultTextFormat(size));
        // The tolerance grows with the size: 0.2 of it.
        EXPECT_NEAR(label->t.lineTop(0), 0, 0.2 * size) << size;
    }
}

TEST_F(TextLabelTest, TheFontIsRegisteredByTheFirstFormatOnly) {
    EXPECT_EQ(FontSettings::DEFAULT_FONT, "");
    FontSettings::getDefaultTextFormat();
    FontSettings::getDefaultTextField(context_.fonts, 13, 0x525063, 1280);
    EXPECT_EQ(FontSettings::DEFAULT_FONT, "helvetica");
    // Two format requests produce exactly one "EmbedFont init" message.
    EXPECT_EQ(test::onlyThese(log_.messages, {"EmbedFont init"}).size(), 1u);
    EXPECT_EQ(FontSettings::getDefaultTextFormat(16, 0x898A8C).font, "helvetica");
}

}  // namespace
}  // namespace bh
