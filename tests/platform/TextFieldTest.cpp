/*
 * Checks how a TextField lays out text measured by the fake font engine: line count, text and
 * field sizes, each line's left and top offsets, its box, and how the text is laid out again when
 * the format changes.
 */
#include <gtest/gtest.h>

#include "platform/TextField.h"
#include "support/DisplayFakes.h"

namespace pf {
namespace {

// With the fake font a byte is size/2 wide and lines are 1.25 x size apart.
struct TextFieldFixture : ::testing::Test {
    testing::FakeFontEngine fonts;
    TextField field{fonts};
    // Left auto-size lets the width follow the text; at size 20 each byte is 10 wide and each line
    // is 25 tall.
    TextFieldFixture() {
        field.setAutoSize(TextAutoSize::Left);
        field.setDefaultTextFormat(TextFormat{"helvetica", 20, 0xFFFFFF, TextAlign::Left});
    }
};

TEST_F(TextFieldFixture, MeasuresLinesAndPlacesTheFirstNearTheOrigin) {
    field.setText("abc\nde");
    EXPECT_EQ(field.numLines(), 2);
    EXPECT_EQ(field.textWidth(), 30);   // the widest line
    EXPECT_EQ(field.textHeight(), 50);  // two lines of 25
    EXPECT_EQ(field.width(), 34);       // text plus both gutters
    // Top of the first line: gutter 2 + line height 25 - 1.2 x 20.
    EXPECT_DOUBLE_EQ(field.lineTop(0), 3);
    EXPECT_DOUBLE_EQ(field.lineTop(1), 28);
    const Rect box = field.box();
    // The box starts 1.2 x size above the origin, here -24, just as size 40 later gives -48.
    EXPECT_DOUBLE_EQ(box.y, -24);
    EXPECT_DOUBLE_EQ(box.height, 25 + 50 + 4);
    EXPECT_EQ(box.width, 34);
}

TEST_F(TextFieldFixture, AlignmentMovesLinesAgainstTheWidestOne) {
    field.setText("abc\nde");
    struct Case {
        TextAlign align;
        double first, second;
    };
    // Right alignment puts "de" (20 wide) 10 further in than "abc" (30 wide), so 2 + 10 = 12;
    // centring moves it by half of that, 2 + 5 = 7.
    for (const Case& c : {Case{TextAlign::Left, 2, 2}, Case{TextAlign::Right, 2, 12}, Case{TextAlign::Center, 2, 7}}) {
        TextFormat format = field.defaultTextFormat();
        format.align = c.align;
        field.setDefaultTextFormat(format);
        EXPECT_EQ(field.lineLeft(0), c.first);
        EXPECT_EQ(field.lineLeft(1), c.second);
    }
    // A fixed-width box aligns within its own width instead.
    field.setAutoSize(TextAutoSize::None);
    field.setWidth(100);
    EXPECT_EQ(field.width(), 100);
    // The loop left the format centred, so "abc" is centred in the 96 left after both gutters: 2 +
    // 48 - 15 = 35.
    EXPECT_EQ(field.lineLeft(0), 2 + 96 / 2.0 - 15);
}

TEST_F(TextFieldFixture, NewFormatLaysTheTextOutAgain) {
    field.setText("abc");
    field.setTextColor(0x00FF00);
    EXPECT_EQ(field.defaultTextFormat().color, 0x00FF00u);
    field.setDefaultTextFormat(TextFormat{"helvetica", 40, 0x123456, TextAlign::Left});
    // At size 40 each byte is 20 wide and a line is 50 tall, so "abc" measures 60 by 50.
    EXPECT_EQ(field.textWidth(), 60);
    EXPECT_EQ(field.textHeight(), 50);
    EXPECT_DOUBLE_EQ(field.lineTop(0), 2 + 50 - 48);
    EXPECT_DOUBLE_EQ(field.box().y, -48);
    // The new default format replaces the colour set just before it.
    EXPECT_EQ(field.textColor(), 0x123456u);
}

TEST_F(TextFieldFixture, EmptyTextIsOneEmptyLine) {
    field.setText("");
    EXPECT_EQ(field.textWidth(), 0);
    EXPECT_EQ(field.textHeight(), 25);
    EXPECT_EQ(field.width(), 4);
    // A trailing newline adds a second, empty line, so the width comes from "a" alone.
    field.setText("a\n");
    EXPECT_EQ(field.numLines(), 2);
    EXPECT_EQ(field.textWidth(), 10);
}

}  // namespace
}  // namespace pf
