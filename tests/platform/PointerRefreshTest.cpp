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
    PointerRefresh() : platform(parts.make(std::make_unique<pf::RecordingRenderer>())) {
        button.graphics().beginFill(0xFFFFFF, 0);
        button.graphics().drawRect(0, 0, 50, 50);
        button.graphics().endFill();
        button.setButtonMode(true);
        for (const char* type : {pf::EventType::RollOver, pf::EventType::RollOut}) {
            button.addEventListener(type, [this](pf::Event& e) { rolls.push_back(e.type()); });
        }
        platform.stage().addChild(button);
    }
    void frame() {
        parts.clock->advanceFrame();
        platform.runFrame();
    }
    pf::Cursor cursor() const { return parts.window->cursor(); }

    backend_test::PartsUnderTest parts;
    pf::Platform platform;
    pf::Sprite button;
    std::vector<std::string> rolls;
};

TEST_F(PointerRefresh, AButtonThatComesOrGoesUnderAStillPointerIsToldAndTheCursorFollows) {
    frame();
    EXPECT_EQ(cursor(), pf::Cursor::Arrow) << "no pointer in the window yet";

    parts.window->mouseMove(20, 20);
    frame();
    EXPECT_EQ(cursor(), pf::Cursor::Hand);
    EXPECT_EQ(rolls, std::vector<std::string>{pf::EventType::RollOver});

    button.setVisible(false);
    frame();
    EXPECT_EQ(cursor(), pf::Cursor::Arrow);
    EXPECT_EQ(rolls.back(), pf::EventType::RollOut);

    button.setVisible(true);
    button.setButtonMode(false);
    frame();
    EXPECT_EQ(rolls.back(), pf::EventType::RollOver) << "back under the pointer without a move";
    EXPECT_EQ(cursor(), pf::Cursor::Arrow) << "no hand without button mode";

    button.setButtonMode(true);
    parts.window->mouseLeave();
    frame();
    frame();
    EXPECT_EQ(cursor(), pf::Cursor::Arrow);
    EXPECT_EQ(rolls.size(), 4u);
    EXPECT_EQ(rolls.back(), pf::EventType::RollOut);
}

}  // namespace
