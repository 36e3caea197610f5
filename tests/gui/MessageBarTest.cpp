// The message bar: which words colorize marks (and the characters it swallows), the row of labels
// a message becomes, the slide and the events of show and hide, and the layouts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MessageBarEvent.h"
#include "core/Settings.h"
#include "gui/MessageBar.h"
#include "platform/Tweener.h"
#include "support/PanelTestSupport.h"

namespace bh {
namespace {

// The markup colorize writes around a word of this colour.
std::string marked(const std::string& word, std::uint32_t color) {
    // The colour goes in as a decimal number padded to eight digits: 0x7CA82E is 8169518, written
    // 08169518.
    std::string digits = std::to_string(color);
    digits.insert(0, 8 - digits.size(), '0');
    return "<font color=\"" + digits + "\">" + word + "</font>";
}

class MessageBarTest : public test::PanelTest {
protected:
    // The bar is added to the 1280 by 800 stage and told of its size before any test runs.
    void SetUp() override {
        useStage(1280, 800);
        stage().addChild(bar_);
        bar_.handleResize();
    }
    struct Label {
        std::string text;
        std::uint32_t color;
        bool operator==(const Label&) const = default;
    };
    // A snapshot of each label's text and colour, in order, for comparison with the expected rows.
    std::vector<Label> labels() const {
        std::vector<Label> found;
        for (const auto& label : bar_.labels_) found.push_back({label->get_text(), label->get_textColor()});
        return found;
    }

    MessageBar bar_{context_};
};

TEST_F(MessageBarTest, ColorizeMarksWholeWordsBetweenBlanksAndPunctuationAndSwallowsTheirNeighbours) {
    const std::uint32_t c = 0x7CA82E;
    struct Row {
        const char* what;
        std::string text;
        std::string word;
        std::string result;
    };
    // A match needs a blank or punctuation on both sides, so a word at the very start or end stays
    // plain. The blank before it and the blank or punctuation after it are swallowed: "the gardens
    // now" becomes "the", the mark, "now". Matching ignores case but writes the word as given, and
    // a caret counts as a blank before the word.
    const Row rows[] = {
        {"in the middle", "grow the gardens now", "gardens", "grow the" + marked("gardens", c) + "now"},
        {"at the very start", "gardens grow", "gardens", "gardens grow"},
        {"at the very end", "grow gardens", "gardens", "grow gardens"},
        {"before a full stop", "grow gardens.", "gardens", "grow" + marked("gardens", c)},
        {"before a comma", "grow gardens, now", "gardens", "grow" + marked("gardens", c) + " now"},
        {"in any case, written as given", "grow GARDENS!", "gardens", "grow" + marked("gardens", c)},
        {"inside a longer word", "grow gardensful things", "gardens", "grow gardensful things"},
        {"two in a row share a blank", "x gardens gardens y", "gardens", "x" + marked("gardens", c) + "gardens y"},
        {"after a caret", "x^gardens y", "gardens", "x" + marked("gardens", c) + "y"},
    };
    for (const Row& row : rows) EXPECT_EQ(MessageBar::colorize(row.text, row.word, c), row.result) << row.what;

    // With the plural present, the whole plural is marked; without it, the singular is.
    EXPECT_EQ(MessageBar::colorizePlural("two gardens here", "garden", c), "two" + marked("gardens", c) + "here")
        << "the plural first";
    EXPECT_EQ(MessageBar::colorizePlural("one garden here", "garden", c), "one" + marked("garden", c) + "here");
    const std::string premarked = "the " + marked("brown", 0x81655B) + " cells";
    // Inside a tag the word follows a '>' rather than a blank, so existing markup is left alone.
    EXPECT_EQ(MessageBar::colorize(premarked, "brown", 0x123456), premarked) << "no blank before it in the tag";
}

TEST_F(MessageBarTest, AMessageBecomesARowOfLabelsWithItsKeywordsInTheirColours) {
    struct Row {
        std::string message;
        std::vector<Label> labels;
    };
    const std::uint32_t plain = MessageBar::PLAIN_COLOR;
    const Row rows[] = {
        {"", {}},
        {"drag the piece onto the field", {{"drag the piece onto the field ", plain}}},
        {"food is produced by first growing sludge in the gardens.",
         {{"food is produced by first growing ", plain},
          {"sludge ", Settings::COLOR_RAW_FOOD},
          {"in the ", plain},
          {"gardens ", Settings::COLOR_ROOM_GARDEN}}},
        {"assign a minion to construction now",
         {{"assign a minion to ", plain}, {"construction ", 0xBFA79B}, {"now ", plain}}},
        // Neither the first word nor the last is coloured; the comma after a keyword goes.
        {"quarters need food and energy, and material",
         {{"quarters need ", plain},
          {"food ", Settings::COLOR_FOOD},
          {"and ", plain},
          {"energy ", Settings::COLOR_ENERGY},
          {" and material ", plain}}},
        // Plurals of two words; a keyword right after another loses the blank it needs.
        {"extractors mine particle fields for pink material here",
         {{"extractors mine ", plain},
          {"particle fields ", Settings::COLOR_MATERIAL},
          {"for ", plain},
          {"pink ", Settings::COLOR_MATERIAL},
          {"material here ", plain}}},
    };
    // Every message is laid out on the same bar, so each setMessage replaces the labels of the one
    // before; the empty message leaves no labels and a width of 0.
    for (const Row& row : rows) {
        bar_.setMessage(row.message);
        EXPECT_EQ(bar_.get_message(), row.message);
        EXPECT_EQ(labels(), row.labels) << row.message;
        // Labels sit 3 apart after each text width, and the total keeps the 3 after the last:
        // widths 100 and 50 give x 0 and 103 and a width of 156.
        double x = 0;
        for (const auto& label : bar_.labels_) {
            EXPECT_DOUBLE_EQ(label->x(), x) << row.message;
            x += label->get_textWidth() + 3;
        }
        EXPECT_DOUBLE_EQ(bar_._textWidth, x) << row.message;
    }
}

TEST_F(MessageBarTest, ShowAndHideSlideTheTextAndAnnounceThemselvesOnceTheTweensRun) {
    std::vector<std::string> events;
    for (const char* type : {MessageBarEvent::SHOW, MessageBarEvent::HIDE}) {
        // The listener checks that the text is still tweening when the event arrives, so each
        // event is sent while its slide is running, not after it ends.
        bar_.addEventListener(type, [&](pf::Event& e) {
            EXPECT_TRUE(headless_.platform().tweens().isTweening(bar_._text.get())) << e.type();
            events.push_back(e.type());
        });
    }
    bar_.setMessage("build a reactor now");
    // Rounded to a whole pixel: a text 301 wide gives 489.5, rounded to 490.
    const double centred = std::round((1280 - bar_._textWidth) / 2);
    bar_.show();
    // Showing starts the text 30 left of its place; hiding ends it 30 right.
    EXPECT_EQ(bar_._text->x(), centred - 30);
    // 1.1 s is enough for the slide to finish.
    advance(1.1);
    EXPECT_EQ(bar_._text->x(), centred);
    EXPECT_DOUBLE_EQ(bar_.alpha(), 1);
    EXPECT_TRUE(bar_.get_isShowing());
    bar_.hide();
    advance(1.1);
    EXPECT_EQ(bar_._text->x(), centred + 30);
    EXPECT_TRUE(bar_.get_isHidden());
    EXPECT_EQ(events, (std::vector<std::string>{MessageBarEvent::SHOW, MessageBarEvent::HIDE}));
    // Hiding does not clear the row: the bar keeps one child and the message's three labels.
    EXPECT_EQ(bar_.numChildren(), 1) << "hiding keeps the laid-out row";
    EXPECT_EQ(bar_.labels_.size(), 3u);
}

TEST_F(MessageBarTest, EachLayoutHasItsBandAndAShownMessageStaysCentredAcrossAResize) {
    bar_.setMessage("research the monolith");
    // In the 800-high layout the band is at 140, the text at 17 and the font size 27.
    EXPECT_EQ(bar_.y(), 140);
    EXPECT_EQ(bar_._text->y(), 17);
    EXPECT_EQ(bar_.labels_.front()->get_defaultTextFormat().size, 27);
    bar_.show();
    advance(1.1);

    useStage(1280, 720);
    // The new stage size reaches the bar through this call.
    bar_.handleResize();
    EXPECT_EQ(bar_.y(), 76);
    EXPECT_EQ(bar_._text->y(), 9);
    EXPECT_EQ(bar_._spacepad, 2);
    EXPECT_EQ(bar_.labels_.front()->get_defaultTextFormat().size, 22) << "the row is laid out again";
    // After the resize the shown text sits 70 right of the rounded centre.
    EXPECT_EQ(bar_._text->x(), std::round((1280 - bar_._textWidth) / 2) + 70);
    EXPECT_TRUE(bar_.get_isShowing()) << "a resize neither hides nor re-announces";
    EXPECT_EQ(bar_.get_message(), "research the monolith");

    // It never takes the pointer.
    EXPECT_FALSE(bar_.mouseEnabled());
    EXPECT_FALSE(bar_.mouseChildren());
}

}  // namespace
}  // namespace bh
