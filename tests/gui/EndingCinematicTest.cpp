// The ending: its timeline, the hexagon's shades and fold, and what the sequence shows at moments of
// its 35 seconds, as the software renderer draws it on a 1280 x 720 stage.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/ending/EndingCinematic.h"
#include "gui/ending/HexagonMonolith.h"
#include "platform/Bitmap.h"
#include "support/PanelTestSupport.h"

namespace bh {
namespace {

TEST(EndingTimeline, StepsAndTheirStartTimes) {
    struct Case {
        int index;
        bool cumulative;
        double seconds;
    };
    const Case cases[] = {{0, true, 0},   {2, true, 18}, {9, true, 35}, {9, false, 0}, {-1, false, 0},
                          {1, false, 15}, {5, true, 21}, {8, false, 3}, {6, true, 22}, {7, true, 26}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(EndingCinematic::step(c.index, c.cumulative), c.seconds)
            << "step " << c.index << (c.cumulative ? " starts" : " lasts");
    }
}

TEST(HexagonMonolithShape, FaceShadesBrightenAndClamp) {
    struct Case {
        double offset;
        std::vector<std::uint32_t> faces;  // segments 0 to 5
    };
    const Case cases[] = {
        {0, {0x3F4144, 0x121315, 0x121315, 0x2C2E32, 0x2C2E32, 0x3F4144}},
        {255, std::vector<std::uint32_t>(6, 0xFFFFFF)},
        {-100, std::vector<std::uint32_t>(6, 0x000000)},
        {0.5, {0x404245, 0x131416, 0x131416, 0x2D2F33, 0x2D2F33, 0x404245}},  // halves round up
    };
    for (const Case& c : cases) {
        HexagonMonolith hex;
        hex.colorOffset = c.offset;
        for (int segment = 0; segment < 6; ++segment) {
            EXPECT_EQ(hex.getColor(segment), c.faces[static_cast<std::size_t>(segment)])
                << "offset " << c.offset << ", face " << segment;
        }
    }
}

TEST(HexagonMonolithShape, TheFoldMovesTheTopAndTheRightCorners) {
    struct Case {
        const char* name;
        int segment;
        int end;
        double x;
        double y;
    };
    // Radius 100, stretchY 0.867, split 84: the monolith the ring becomes.
    const double s = 0.867;
    const double h = std::sqrt(3.0) / 2;
    const Case cases[] = {
        {"top", 0, 0, -50, 25 - 100 * s - 84},
        {"upper right", 1, 0, 100 * h - 50, 25 - 50 * s - 84},
        {"lower right, from face 2", 2, 0, 100 * h - 50, 25 + 50 * s + 84},
        {"lower right, from face 1", 1, 1, 100 * h - 50, 25 + 50 * s + 84},
        {"bottom stays", 2, 1, 0, 100 * s + 84},
        {"upper left stays", 5, 0, -100 * h, -50 * s - 84},
        {"top, from face 5", 5, 1, -50, 25 - 100 * s - 84},
    };
    HexagonMonolith hex;
    hex.monolithRatio = 1;
    hex.stretchY = s;
    hex.offsetY = 84;
    for (const Case& c : cases) {
        const auto [x, y] = hex.point(c.segment, c.end, 100);
        EXPECT_NEAR(x, c.x, 1e-9) << c.name;
        EXPECT_NEAR(y, c.y, 1e-9) << c.name;
    }
    hex.monolithRatio = 0;
    hex.offsetY = 0;
    hex.stretchY = 1;
    const auto [topX, topY] = hex.point(0, 0, 100);
    EXPECT_NEAR(topX, 0, 1e-9) << "unfolded, the top corner is straight above";
    EXPECT_NEAR(topY, -100, 1e-9);
}

// Pixels within `tolerance` of a colour on every channel, in a rectangle of a screenshot.
int matching(const pf::Bitmap& image, int x0, int y0, int w, int h, std::uint32_t rgb, int tolerance = 12) {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const std::uint32_t p = image.getPixel(x, y);
            bool close = true;
            for (int shift : {16, 8, 0}) {
                const int a = static_cast<int>((p >> shift) & 0xFF);
                const int b = static_cast<int>((rgb >> shift) & 0xFF);
                close = close && std::abs(a - b) <= tolerance;
            }
            if (close) ++count;
        }
    }
    return count;
}

class EndingTest : public test::PanelTest {
protected:
    EndingTest() {
        useStage(1280, 720);
        context_.stopEffect = [this](Sfx sfx) { stopped_.push_back(sfx); };
        context_.music = [this](bool on) { music_.push_back(on); };
        ending_ = std::make_unique<EndingCinematic>(context_);
        stage().addChild(*ending_);
        ending_->handleResize();
        advance(0.1);
        music_.clear();
        stopped_.clear();
    }
    ~EndingTest() override { stage().removeChild(*ending_); }

    // Shows the ending and runs until its timeline starts (the fade-in has ended).
    void start() {
        ending_->show();
        advance(1.0 + 1.0 / 60);
        ASSERT_TRUE(ending_->get_isShowing());
    }
    // Runs to `seconds` of the timeline (from where it was).
    void to(double seconds) {
        advance(seconds - at_);
        at_ = seconds;
    }

    std::unique_ptr<EndingCinematic> ending_;
    std::vector<Sfx> stopped_;
    std::vector<bool> music_;
    double at_ = 0;
};

TEST_F(EndingTest, TheTimelineAtItsMoments) {
    const double stageW = 1280;
    const double stageH = 720;
    start();
    EXPECT_EQ(sounds_, std::vector<Sfx>{Sfx::ending});
    EXPECT_EQ(music_, std::vector<bool>{false}) << "the music fades out";
    const pf::Bitmap atStart = headless_.screenshot();
    EXPECT_GT(matching(atStart, 0, 0, 1280, 720, EndingCinematic::BACKGROUND, 6), 1280 * 720 * 9 / 10)
        << "a dark screen";

    to(10);  // the ring is folding
    EXPECT_DOUBLE_EQ(ending_->hex().alpha(), 1);
    EXPECT_GT(ending_->hex().monolithRatio, 0.2);
    EXPECT_LT(ending_->hex().monolithRatio, 0.8);
    EXPECT_GT(ending_->stars().starStretch, 1) << "the stars stream";
    const pf::Bitmap folding = headless_.screenshot();
    EXPECT_GT(matching(folding, 340, 60, 600, 600, 0x3F4144, 6), 500) << "the ring's light faces";
    EXPECT_EQ(ending_->white().scaleY(), 0);

    to(20);  // the band stands open
    EXPECT_NEAR(ending_->hex().outerRadius, 100, 1e-9);
    EXPECT_NEAR(ending_->hex().monolithRatio, 1, 1e-9);
    EXPECT_DOUBLE_EQ(ending_->white().scaleY(), stageH);
    const pf::Bitmap band = headless_.screenshot();
    EXPECT_EQ(matching(band, 600, 0, 20, 40, 0xFFFFFF, 2), 20 * 40) << "white from the top";
    EXPECT_EQ(matching(band, 100, 300, 40, 40, 0xFFFFFF, 60), 0) << "dark beside the band";
    EXPECT_GT(matching(band, 560, 200, 180, 320, 0x3F4144, 6), 200) << "the monolith in front of it";

    to(21.5);  // the band draws in before it floods the screen
    EXPECT_LT(ending_->white().scaleX(), 123);
    EXPECT_FALSE(ending_->whitehex().visible());
    const pf::Bitmap drawnIn = headless_.screenshot();
    EXPECT_EQ(matching(drawnIn, 636, 0, 8, 40, 0xFFFFFF, 2), 8 * 40);
    EXPECT_EQ(matching(drawnIn, 590, 0, 20, 40, 0xFFFFFF, 60), 0);
    to(22.1);
    EXPECT_TRUE(ending_->whitehex().visible()) << "the window takes over";
    EXPECT_FALSE(ending_->white().visible());

    to(30);  // the window widens and slides right
    EXPECT_FALSE(ending_->hex().visible()) << "the monolith is gone";
    EXPECT_GT(ending_->whitehex().innerRadius, 100);
    EXPECT_LT(ending_->whitehex().innerRadius, 2 * stageW);
    const pf::Bitmap window = headless_.screenshot();
    const int white = matching(window, 0, 0, 1280, 720, 0xFFFFFF, 2);
    EXPECT_GT(white, 50) << "a corner of white left";
    EXPECT_LT(white, 1280 * 720 / 20);
    EXPECT_EQ(matching(window, 700, 340, 40, 40, 0xFFFFFF, 60), 0) << "the window is open";

    to(35);
    EXPECT_DOUBLE_EQ(ending_->text().alpha(), 1);
    EXPECT_DOUBLE_EQ(ending_->whitehex().innerRadius, 2 * stageW);
    const pf::Bitmap end = headless_.screenshot();
    EXPECT_EQ(matching(end, 0, 0, 1280, 720, 0xFFFFFF, 2), 0) << "no white left";
    EXPECT_GT(matching(end, 540, 330, 200, 60, EndingCinematic::TEXT_COLOR, 30), 50) << "\"the end.\"";
    EXPECT_EQ(ending_->text().get_text(), "the end.");

    to(40);
    EXPECT_DOUBLE_EQ(ending_->stars().starStretch, 1) << "settled";
    EXPECT_EQ(sounds_, std::vector<Sfx>{Sfx::ending}) << "the ending sound once";
}

TEST_F(EndingTest, AResizeStartsTheSequenceAgainCleanly) {
    start();
    to(23);
    ASSERT_TRUE(ending_->whitehex().visible());
    useStage(1600, 900);
    ending_->handleResize();
    EXPECT_TRUE(ending_->white().visible()) << "back at the start";
    EXPECT_FALSE(ending_->whitehex().visible());
    EXPECT_EQ(ending_->white().scaleY(), 0);
    EXPECT_DOUBLE_EQ(ending_->white().x(), 800);
    at_ = 0;
    advance(0.1);  // the instant show ends: the timeline begins again, with its sound
    EXPECT_EQ(sounds_, (std::vector<Sfx>{Sfx::ending, Sfx::ending}));
    // The first run's window (due at 26 s of it) and band (21 s) must not come back early.
    to(8);
    EXPECT_TRUE(ending_->white().visible());
    EXPECT_FALSE(ending_->whitehex().visible());
    EXPECT_EQ(ending_->white().scaleY(), 0);
    to(20.05);
    EXPECT_DOUBLE_EQ(ending_->white().scaleY(), 900);
    EXPECT_FALSE(ending_->whitehex().visible());
    to(22.1);
    EXPECT_TRUE(ending_->whitehex().visible());
}

TEST_F(EndingTest, HidingStopsItsSoundAndStartsTheMusicAgain) {
    start();
    to(5);
    ending_->hide();
    advance(0.5);
    EXPECT_TRUE(stopped_.empty());
    advance(0.6);
    EXPECT_TRUE(ending_->get_isHidden());
    EXPECT_EQ(stopped_, std::vector<Sfx>{Sfx::ending});
    EXPECT_EQ(music_, (std::vector<bool>{false, true}));

    // A second ending starts as the first did, white band included.
    start();
    EXPECT_TRUE(ending_->white().visible());
    EXPECT_DOUBLE_EQ(ending_->hex().alpha(), 0);
    EXPECT_EQ(ending_->hex().monolithRatio, 0);
}

// The instant hides of an ending never shown (when it is made, and at every resize while hidden)
// leave the music alone: only the way back from a shown ending starts it, once.
TEST_F(EndingTest, OnlyAHideAfterAShowStartsTheMusic) {
    EndingCinematic fresh(context_);
    stage().addChild(fresh);
    fresh.handleResize();
    advance(0.1);
    useStage(1600, 900);
    fresh.handleResize();
    advance(0.1);
    EXPECT_TRUE(fresh.get_isHidden());
    EXPECT_TRUE(music_.empty()) << "made and resized while hidden";
    stage().removeChild(fresh);

    start();
    ending_->handleResize();  // shown again at once: the music fades out again
    advance(0.1);
    ending_->hide();
    advance(1.1);
    ASSERT_TRUE(ending_->get_isHidden());
    EXPECT_EQ(music_, (std::vector<bool>{false, false, true}));
    ending_->handleResize();
    advance(0.1);
    EXPECT_EQ(music_, (std::vector<bool>{false, false, true})) << "a resize after the way back";
}

}  // namespace
}  // namespace bh
