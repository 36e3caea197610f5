/*
 * Checks the menu's time display, the logo and the home button. A case table pins
 * TimeDisplay::format's text: empty for a game of 2 s or less; otherwise the mode's name,
 * minutes:seconds and, when the wave is not negative, the next wave. The PanelTest fixture then
 * drives each panel's show and hide through timed frames, checking its place, fade, sounds and
 * clickable box.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Settings.h"
#include "gui/HomeButton.h"
#include "gui/Logo.h"
#include "gui/TimeDisplay.h"
#include "support/PanelTestSupport.h"

namespace bh {
namespace {

// Adds nothing to PanelTest; it only names these tests' fixture.
class HomeLogoTimeTest : public test::PanelTest {};

// Worked rows: 425 s is 7 min 5 s, shown as 07:05, and wave 2 is printed as 3; 3725.4 s is 62 min
// 5.4 s, shown as 62:05 with the fraction dropped; mode 7 has no name and prints unknown.
TEST(TimeDisplayFormat, ModeMinutesSecondsAndTheNextWave) {
    struct Case {
        double seconds;
        int mode;
        int wave;
        const char* text;
    };
    const Case cases[] = {
        {1.5, 0, 2, ""},  // too young a game for a time
        {2.0, 0, -1, ""},
        {2.5, 2, -1, "\nzen, time played: 00:02 "},
        {425, 0, 2, "\nnormal, time played: 07:05 (wave: 3) "},
        {3725.4, 1, 11, "\nplus, time played: 62:05 (wave: 12) "},
        {6000, 0, -1, "\nnormal, time played: 100:00 "},  // minutes are not capped
        {59.999, 0, 0, "\nnormal, time played: 00:59 (wave: 1) "},
        {600, 7, -3, "\nunknown, time played: 10:00 "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeDisplay::format(c.seconds, c.mode, c.wave), c.text) << c.seconds;
    }
}

// The text is built at a show, not on construction or on setting time and wave; a hide only fades
// it, and the next show slides it in from the left of x 20.
TEST_F(HomeLogoTimeTest, TheTimeSlidesInFromTheLeftAndFadesOutWhereItIs) {
    TimeDisplay display(context_);
    display.time = 425;
    display.wave = 2;
    Settings::GAME_MODE = 0;
    advance(0.05);
    EXPECT_TRUE(display.get_isShowing()) << "made shown";
    EXPECT_EQ(display.textfield->get_text(), "") << "its text is made at a show";

    display.hide();
    advance(1.1);
    EXPECT_EQ(display.x(), 20) << "the fade does not move it";
    display.show();
    EXPECT_EQ(display.textfield->get_text(), "\nnormal, time played: 07:05 (wave: 3) ");
    advance(0.05);
    EXPECT_LT(display.x(), 20);
    EXPECT_GT(display.x(), -50);
    advance(1);
    EXPECT_EQ(display.x(), 20);
    EXPECT_EQ(display.alpha(), 1);
}

// show(true) plays no sound and keeps _firstShow set; only the later animated show plays
// logo_sound, and the show after that plays none.
TEST_F(HomeLogoTimeTest, TheLogoSoundsOnItsFirstAnimatedShowOnly) {
    Logo logo(context_);
    logo.show(true);  // a resize's show
    advance(0.05);
    EXPECT_TRUE(sounds_.empty());
    EXPECT_TRUE(logo._firstShow);
    logo.hide(true);
    advance(0.05);
    logo.show();
    EXPECT_EQ(logo.alpha(), 0) << "the fade starts from transparent";
    advance(1.1);
    logo.show();
    advance(1.1);
    EXPECT_EQ(sounds_, std::vector<Sfx>{Sfx::logo_sound});
    EXPECT_EQ(logo.alpha(), 1);
}

// Presses at (1, 1) and (84, 64) hit and ones just past 85 across or 65 down miss; hidden, it
// rests at x -53 at full alpha but not visible.
TEST_F(HomeLogoTimeTest, TheHomeButtonTakesClicksIn85By65FromTheCornerAndHidesLeft) {
    HomeButton home(context_);
    stage().addChild(home);
    home.show(true);
    advance(0.05);
    struct Probe {
        double x, y;
        bool hits;
    };
    for (const Probe& p : {Probe{1, 1, true}, Probe{84, 64, true}, Probe{86, 30, false}, Probe{40, 66, false}}) {
        EXPECT_EQ(&stage().hitTarget({p.x, p.y}) == &home, p.hits) << p.x << ", " << p.y;
    }
    home.hide();
    advance(1.1);
    EXPECT_EQ(home.x(), -53);
    EXPECT_EQ(home.alpha(), 1) << "it slides, it does not fade";
    EXPECT_FALSE(home.visible());
    stage().removeChild(home);
}

}  // namespace
}  // namespace bh
