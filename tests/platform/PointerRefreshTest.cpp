// The pointer between inputs: what comes or goes under a still pointer is told so at the next
// frame, and the window's cursor shows the hand over a sprite in button mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "support/BackendTestSupport.h"

namespace {

class PointerRefresh : public ::testing::Test {
protected:
    // parts_ is declared before platform_, so it is constructed first and platform_ can take its
    // window and clock from it.
    PointerRefresh() : platform_(parts_.make(std::make_unique<pf::RecordingRenderer>())) {
        // A fill with alpha 0 draws nothing visible, yet the test expects the 50 x 50 rectangle to
        // count for roll-over and for the hand cursor.
        button_.graphics().beginFill(0xFFFFFF, 0);
        button_.graphics().drawRect(0, 0, 50, 50);
        button_.graphics().endFill();
        button_.setButtonMode(true);
        for (const char* type : {pf::EventType::RollOver, pf::EventType::RollOut}) {
            button_.addEventListener(type, [this](pf::Event& e) { rolls_.push_back(e.type()); });
        }
        platform_.stage().addChild(button_);
    }
    void frame() {
        // The clock advances before each runFrame so that every call is a new frame.
        parts_.clock->advanceFrame();
        platform_.runFrame();
    }
    pf::Cursor cursor() const { return parts_.window->cursor(); }

    backend_test::PartsUnderTest parts_;
    pf::Platform platform_;
    pf::Sprite button_;
    std::vector<std::string> rolls_;
};

TEST_F(PointerRefresh, AButtonThatComesOrGoesUnderAStillPointerIsToldAndTheCursorFollows) {
    frame();
    EXPECT_EQ(cursor(), pf::Cursor::Arrow) << "no pointer in the window yet";

    parts_.window->mouseMove(20, 20);
    frame();
    EXPECT_EQ(cursor(), pf::Cursor::Hand);
    EXPECT_EQ(rolls_, std::vector<std::string>{pf::EventType::RollOver});

    // Hiding the button while the pointer stays at (20, 20) must give a roll-out at the next frame
    // without any pointer event.
    button_.setVisible(false);
    frame();
    EXPECT_EQ(cursor(), pf::Cursor::Arrow);
    EXPECT_EQ(rolls_.back(), pf::EventType::RollOut);

    button_.setVisible(true);
    button_.setButtonMode(false);
    frame();
    EXPECT_EQ(rolls_.back(), pf::EventType::RollOver) << "back under the pointer without a move";
    EXPECT_EQ(cursor(), pf::Cursor::Arrow) << "no hand without button mode";

    button_.setButtonMode(true);
    parts_.window->mouseLeave();
    // Runs two frames after the pointer leaves. The second adds no event, so the roll-out is
    // reported once and rolls_ stays at over, out, over, out.
    frame();
    frame();
    EXPECT_EQ(cursor(), pf::Cursor::Arrow);
    EXPECT_EQ(rolls_.size(), 4u);
    EXPECT_EQ(rolls_.back(), pf::EventType::RollOut);
}

}  // namespace
