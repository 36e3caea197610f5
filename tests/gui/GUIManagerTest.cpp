#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "gui/GUIManager.h"
#include "platform/Event.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/GameTestSupport.h"

namespace bh {
namespace {

class GUIManagerTest : public ::testing::Test {
protected:
    GUIManagerTest() {
        for (const char* type : {GameEvent::NEW_GAME, GameEvent::NEW_GAME_PLUS, GameEvent::NEW_GAME_ZEN,
                                 GameEvent::RESUME_GAME, GameEvent::MENU}) {
            gui.addEventListener(type, [this](pf::Event& e) { events.push_back(e.type()); });
        }
    }
    // 0.75 s: 45 frames.
    void untilMenuOpens() { headless.stepFrame(46); }

    test::TemporaryFolder folder;
    pf::HeadlessPlatform headless{test::headlessOptions(folder.path)};
    GUIManager gui{headless.platform().tweens()};
    std::vector<std::string> events;
};

TEST_F(GUIManagerTest, CountsAsInTheMenuUntilItHasInitialised) {
    headless.stepFrame(44);
    EXPECT_TRUE(gui.get_inMenu());
    EXPECT_TRUE(gui.menuIsHidden()) << "the menu opens only after 0.75 s";
    gui.menuEvent(GameEvent::NEW_GAME);
    EXPECT_TRUE(events.empty()) << "no menu to choose from yet";
    untilMenuOpens();
    EXPECT_TRUE(gui.get_inMenu());
    EXPECT_FALSE(gui.menuIsHidden());
}

TEST_F(GUIManagerTest, PassesMenuChoicesOnOnlyWhileTheMenuShows) {
    untilMenuOpens();
    gui.menuEvent(GameEvent::NEW_GAME_PLUS);
    EXPECT_EQ(events, std::vector<std::string>{GameEvent::NEW_GAME_PLUS});
    gui.hideMenu();
    EXPECT_FALSE(gui.get_inMenu());
    gui.menuEvent(GameEvent::RESUME_GAME);
    EXPECT_EQ(events.size(), 1u) << "a choice without a menu is ignored";
}

TEST_F(GUIManagerTest, TheHomeButtonAsksForTheMenuOnlyWhileItShows) {
    untilMenuOpens();
    gui.handleClickMenu(nullptr);
    EXPECT_TRUE(events.empty()) << "the home button is hidden with the menu up";
    gui.hideMenu();
    gui.handleClickMenu(nullptr);
    EXPECT_EQ(events, std::vector<std::string>{GameEvent::MENU});
    gui.showMenu();
    EXPECT_TRUE(gui.get_inMenu());
    gui.handleClickMenu(nullptr);
    EXPECT_EQ(events.size(), 1u);
}

}  // namespace
}  // namespace bh
