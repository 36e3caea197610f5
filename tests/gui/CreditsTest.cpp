// The credits: their lines, the slide-in and the person lines that open the project's page.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "gui/Credits.h"
#include "gui/MainMenu.h"
#include "support/InterfaceHarness.h"
#include "support/PanelTestSupport.h"

namespace bh {
namespace {

// Text colour of the role lines (slots 0 and 3); the first test compares each label's
// get_textColor against it, and kPersonColor against slots 1 and 4.
constexpr std::uint32_t kRoleColor = 0xA1B3CA;
constexpr std::uint32_t kPersonColor = 0xCBE2FF;
// The lines slide in from this x to their resting x.
constexpr double kSlideFromX = -200;
// Each line's holder ends its slide here, at alpha 1, which LinesSlideInOneSlotAfterAnother checks
// with EXPECT_DOUBLE_EQ once all slides have had time to finish.
constexpr double kRestX = -142;

// Each test gets a Credits panel on a normal-size stage, already added and laid out; the
// destructor takes it off the stage before the credits_ member itself is destroyed.
class CreditsTest : public test::PanelTest {
protected:
    CreditsTest() {
        // The stage size must be set before handleResize, which places the panel from that size.
        useStage(test::kNormalStage.width, test::kNormalStage.height);
        stage().addChild(credits_);
        credits_.handleResize();
    }
    ~CreditsTest() override { stage().removeChild(credits_); }

    // A point on a line's text, in stage pixels (scale 1).
    pf::Point onLine(std::size_t slot) const {
        // Dereferences the holder unchecked: the blank slot 2 has a null holder, so only slots 0,
        // 1, 3 and 4 may be passed.
        const Renderable& holder = *credits_._texts[slot].holder;
        // Panel position plus holder position, pushed 120 right and 10 down so the point lands on
        // the text rather than on the holder's corner.
        return {credits_.x() + holder.x() + 120, credits_.y() + holder.y() + 10};
    }
    // The pointer moves before the press, and a frame runs after the press and again after the
    // release, so the panel sees them as separate events.
    void click(pf::Point at) {
        headless_.window().mouseMove(at.x, at.y);
        headless_.window().mouseDown(at.x, at.y);
        headless_.stepFrame();
        headless_.window().mouseUp(at.x, at.y);
        headless_.stepFrame();
    }

    // Built from the base fixture's context_, which exists by then because base classes are
    // constructed before members.
    Credits credits_{context_};
};

// Five slots with the blank at index 2, which has neither label nor holder but still takes its
// 25-pixel step: y runs 0, 25, then 75, 100.
TEST_F(CreditsTest, TwoRolesAndTheirPeopleOnFiveLines) {
    const std::string person = "      the brenhavlin team - brenhavlin.example.org ";
    struct Slot {
        const char* text;  // none: the blank line
        std::uint32_t color;
        double y;
    };
    const Slot slots[] = {
        {"design, visuals and programming ", kRoleColor, 0},
        {person.c_str(), kPersonColor, 25},
        {nullptr, 0, 0},
        {"music and sound ", kRoleColor, 75},
        {person.c_str(), kPersonColor, 100},
    };
    // ASSERT so that the loop below never indexes past the end of _texts.
    ASSERT_EQ(credits_._texts.size(), std::size(slots));
    for (std::size_t i = 0; i < std::size(slots); ++i) {
        SCOPED_TRACE(i);
        const Credits::Line& line = credits_._texts[i];
        if (slots[i].text == nullptr) {
            EXPECT_EQ(line.label, nullptr);
            EXPECT_EQ(line.holder, nullptr);
            continue;
        }
        ASSERT_NE(line.label, nullptr);
        EXPECT_EQ(line.label->get_text(), slots[i].text);
        EXPECT_EQ(line.label->get_textColor(), slots[i].color);
        EXPECT_EQ(line.holder->y(), slots[i].y);
    }
    // Before show() the panel is fully transparent.
    EXPECT_EQ(credits_.alpha(), 0);
    // hostOf keeps only the host of an https address, dropping path, query and fragment.
    EXPECT_EQ(Credits::hostOf("https://brenhavlin.example.org/team?x#y"), "brenhavlin.example.org");
    EXPECT_EQ(Credits::hostOf("http://brenhavlin.example.org"), "") << "only https has a host here";
}

// Slide start times go up in 0.5 s steps per slot, skipping the blank slot's 1.5 s. For slot 3 the
// loop runs to 1.95 s and expects no movement, then to 2.15 s and expects the line to have moved
// and begun to appear.
TEST_F(CreditsTest, LinesSlideInOneSlotAfterAnother) {
    const std::size_t lines[] = {0, 1, 3, 4};
    const double delays[] = {0.5, 1.0, 2.0, 2.5};
    // Showing a second time must reset every line to its start x and alpha and replay the whole
    // sequence.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening == 0 ? "first opening" : "second opening replays it");
        credits_.show();
        EXPECT_TRUE(credits_.get_isShowing());
        for (std::size_t slot : lines) {
            EXPECT_EQ(credits_._texts[slot].holder->x(), kSlideFromX);
            EXPECT_EQ(credits_._texts[slot].holder->alpha(), 0);
        }
        double now = 0;
        for (std::size_t k = 0; k < std::size(lines); ++k) {
            SCOPED_TRACE(lines[k]);
            const Renderable& holder = *credits_._texts[lines[k]].holder;
            // The advance is relative to the time already run: for k = 1, now is 0.65 (0.45 +
            // 0.2), so it advances 0.3 to reach 0.95 s.
            advance(delays[k] - 0.05 - now);
            now = delays[k] - 0.05;
            EXPECT_EQ(holder.x(), kSlideFromX) << "still waiting";
            advance(0.2);
            now += 0.2;
            EXPECT_GT(holder.x(), kSlideFromX);
            EXPECT_GT(holder.alpha(), 0);
        }
        // The last check ended at 2.65 s; three more seconds is enough for every slide to finish.
        advance(3);
        for (std::size_t slot : lines) {
            EXPECT_DOUBLE_EQ(credits_._texts[slot].holder->x(), kRestX);
            EXPECT_DOUBLE_EQ(credits_._texts[slot].holder->alpha(), 1);
        }
    }
    // A resize re-shows the panel at once and leaves the lines where they are.
    credits_._texts[3].holder->setX(-120);
    credits_.handleResize();
    advance(3);
    EXPECT_EQ(credits_._texts[3].holder->x(), -120);
}

TEST_F(CreditsTest, APersonLineOpensTheProjectPageOncePerClickARoleLineNothing) {
    credits_.show();
    // Five seconds lets every line settle at kRestX, so onLine hits the resting text.
    advance(5);
    const std::string page(Credits::PROJECT_PAGE);
    struct Case {
        std::size_t slot;
        int clicks;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {0, 1, {}},
        {3, 2, {}},
        {1, 1, {page}},
        {4, 2, {page, page}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // Cleared per case, so each expectation covers only that case's clicks.
        openedUrls_.clear();
        for (int i = 0; i < c.clicks; ++i) click(onLine(c.slot));
        EXPECT_EQ(openedUrls_, c.opened);
    }
}

TEST_F(CreditsTest, ThePanelSitsLeftOfTheMiddleBelowTheMenuInBothLayouts) {
    for (const test::StageSize& size : {test::kNormalStage, test::kSmallStage}) {
        SCOPED_TRACE(size.name);
        useStage(size.width, size.height);
        credits_.handleResize();
        EXPECT_EQ(credits_.x(), size.width * 0.5 - 30);
        EXPECT_EQ(credits_.y(), size.height * 0.5 + 40);
    }
}

// In the whole program the page goes to the platform's browser call (which headless runs record).
TEST(CreditsInTheProgram, APersonLineReachesTheSystemBrowser) {
    // The whole program on the small stage, driven by clicking named display paths.
    test::InterfaceHarness ui(test::kSmallStage);
    ui.untilMenuShows();
    ui.clickOn("menu/menu/credits");
    ui.advance(5);
    EXPECT_TRUE(ui.menu()._credits->get_isShowing());
    // Nothing has been opened before the clicks, so the final list comes from them alone.
    EXPECT_TRUE(ui.headless().system().openedUrls().empty());
    // person1 opens the page once; the role0 click after it must add nothing, leaving exactly one
    // URL.
    ui.clickOn("menu/credits/person1");
    ui.clickOn("menu/credits/role0");
    EXPECT_EQ(ui.headless().system().openedUrls(), std::vector<std::string>{std::string(Credits::PROJECT_PAGE)});
}

}  // namespace
}  // namespace bh
