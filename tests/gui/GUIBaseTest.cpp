/*
 * Checks the show and hide state machine that panels share. A small script drives a panel through
 * show, hide, their instant forms and resizes, stepping 60 frames per simulated second. The test
 * then compares the final state, visibility and state getters, and records whether the panel ever
 * went invisible after its first show. A subclass with show and hide x values tied to
 * Settings::STAGE_W checks that a resize moves a panel straight to the values for the new width,
 * whether it is partway through a show or a hide.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <sstream>
#include <string>

#include "core/Settings.h"
#include "gui/GUIBase.h"
#include "support/PanelTestSupport.h"

namespace bh {
namespace {

class GUIBaseTest : public test::PanelTest {
protected:
    // Runs a script of calls and waits on a panel: "show", "hide", "show!" and "hide!" (instant),
    // "resize", or a number of seconds. Returns whether the panel was ever invisible after its
    // first show.
    bool run(GUIBase& panel, const std::string& script) {
        // Any word beginning with "show" sets this, so invisibility is only counted after the
        // first show of either kind.
        bool shown = false;
        bool wentInvisible = false;
        std::istringstream words(script);
        std::string word;
        while (words >> word) {
            if (word == "show") panel.show();
            if (word == "show!") panel.show(true);
            if (word == "hide") panel.hide();
            if (word == "hide!") panel.hide(true);
            if (word == "resize") panel.handleResize();
            if (word.rfind("show", 0) == 0) shown = true;
            // Words that are not numbers cause no waiting; word[0] always exists because >> never
            // yields an empty word.
            if (std::isdigit(static_cast<unsigned char>(word[0])) == 0) continue;
            // Seconds are rounded to whole frames: "1.02" gives 61 frames and "0.02" gives 1.
            for (long frame = 0; frame < std::lround(std::stod(word) * 60); ++frame) {
                headless_.stepFrame();
                // Visibility is checked after every frame, so a brief invisible spell counts even
                // if the panel ends up visible.
                if (shown && !panel.visible()) wentInvisible = true;
            }
        }
        return wentInvisible;
    }
};

TEST_F(GUIBaseTest, TheStateFollowsTheLastCallOnceItsTweenCompletes) {
    struct Case {
        const char* script;
        int state;
        bool visible;
        bool everInvisible;  // after the first show
    };
    // From the cases, a tween lasts about one second: at 0.9 s a show is still in transition, and
    // at 1.02 s it has finished. A resize finishes whichever tween is running at once, so a hide
    // interrupted by a resize ends hidden immediately.
    const Case cases[] = {
        {"", GUIBase::HIDDEN, false, false},
        {"show", GUIBase::SHOWTRANSITION, true, false},
        {"show 0.9", GUIBase::SHOWTRANSITION, true, false},
        {"show 1.02", GUIBase::SHOWING, true, false},
        {"show! 0.02", GUIBase::SHOWING, true, false},
        {"show 1.02 hide", GUIBase::HIDETRANSITION, true, false},
        {"show 1.02 hide 0.5 show 1.02", GUIBase::SHOWING, true, false},  // the hide never completes
        {"show 0.3 hide! 0.02", GUIBase::HIDDEN, false, true},
        {"show 1.02 hide 0.3 resize 0.02", GUIBase::HIDDEN, false, true},  // not after the rest of the hide
        {"show 0.3 resize 0.02", GUIBase::SHOWING, true, false},
        {"hide 1.02", GUIBase::HIDDEN, false, false},
        {"show 1.02 show 0.5", GUIBase::SHOWTRANSITION, true, false},  // showing again passes the transition
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A new panel for each case, so no state carries over from one script to the next.
        GUIBase panel(context_);
        EXPECT_EQ(run(panel, c.script), c.everInvisible);
        EXPECT_EQ(panel.state, c.state);
        EXPECT_EQ(panel.visible(), c.visible);
        EXPECT_EQ(panel.get_isShowing(), c.state == GUIBase::SHOWING);
        EXPECT_EQ(panel.get_isHidden(), c.state == GUIBase::HIDDEN);
        EXPECT_EQ(panel.get_inTransition(), c.state == GUIBase::SHOWTRANSITION || c.state == GUIBase::HIDETRANSITION);
    }
}

// A panel that slides in to 100 units from the stage's right edge.
class EdgePanel : public GUIBase {
public:
    using GUIBase::GUIBase;
    // STAGE_W is read each time this is called, so changing the width and then resizing gives the
    // panel a new target.
    Values getShowValues() const override { return {{"x", Settings::STAGE_W - 100.0}}; }
    Values getHideValues() const override { return {{"x", Settings::STAGE_W + 0.0}}; }
};

TEST_F(GUIBaseTest, AResizeMovesAStageBoundPanelToItsNewPlaceAtOnce) {
    Settings::STAGE_W = 1280;
    EdgePanel panel(context_);
    panel.show();
    advance(0.5);
    Settings::STAGE_W = 1000;
    panel.handleResize();
    // The new show x is 1000 - 100 = 900, reached within the three frames after the resize.
    advance(0.05);
    EXPECT_EQ(panel.x(), 900);
    EXPECT_TRUE(panel.get_isShowing());

    panel.hide();
    advance(0.2);
    // A resize during the hide ends it at the new hide x, which is simply the new width.
    Settings::STAGE_W = 1400;
    panel.handleResize();
    advance(0.05);
    EXPECT_EQ(panel.x(), 1400);
    EXPECT_TRUE(panel.get_isHidden());
    EXPECT_FALSE(panel.visible()) << "a slide hides the panel at its end, not through alpha";
}

}  // namespace
}  // namespace bh
