#include <gtest/gtest.h>

#include <vector>

#include "core/Settings.h"
#include "gui/GameCenterIcon.h"
#include "gui/MainMenu.h"
#include "gui/ServiceFrontEnd.h"
#include "platform/EventDispatcher.h"
#include "progression/GameCenter.h"
#include "support/FakeSteamLibrary.h"
#include "support/InterfaceHarness.h"
#include "support/PanelTestSupport.h"

namespace bh {
namespace {

// The achievements and leaderboards front end as the icon sees it, driven by the test.
class FakeFrontEnd : public ServiceFrontEnd {
public:
    pf::EventDispatcher* statusEvents() override { return &events; }
    bool enabled() const override { return on; }
    void show(bool leaderboards) override { shown.push_back(leaderboards); }

    void send(const char* type) {
        pf::Event event(type);
        events.dispatchEvent(event);
    }

    pf::EventDispatcher events;
    bool on = false;
    std::vector<bool> shown;
};

class GameCenterIconTest : public test::PanelTest {
protected:
    GameCenterIconTest() {
        useStage(test::kNormalStage.width, test::kNormalStage.height);
        stage().addChild(icon);
        icon.setFrontEnd(&frontEnd);
        icon.handleResize();
        icon.show(true);
        advance(0.05);
    }
    ~GameCenterIconTest() override { stage().removeChild(icon); }

    // What a press at this stage point would reach: the achievements area, the leaderboards area or
    // something else.
    const pf::DisplayObject* hit(double x, double y) { return &stage().hitTarget({x, y}); }
    void click(double x, double y) {
        headless.window().mouseDown(x, y);
        headless.stepFrame();
        headless.window().mouseUp(x, y);
        headless.stepFrame();
    }

    FakeFrontEnd frontEnd;
    GameCenterIcon icon{context};
};

TEST_F(GameCenterIconTest, SitsInTheTopRightCornerAndSlidesOutToTheRight) {
    EXPECT_EQ(icon.x(), Settings::STAGE_W - 20);
    EXPECT_EQ(icon.y(), 20);
    icon.hide();
    advance(1.1);
    EXPECT_EQ(icon.x(), Settings::STAGE_W + 20);
    icon.show();
    EXPECT_EQ(icon.x(), Settings::STAGE_W + 20) << "a show starts from the hidden place";
    advance(1.1);
    EXPECT_EQ(icon.x(), Settings::STAGE_W - 20);
}

TEST_F(GameCenterIconTest, WhileTheFrontEndIsOffTheAreasAreNotThereToClick) {
    EXPECT_FALSE(icon.icon->visible());
    EXPECT_FALSE(icon.icon2->visible());
    frontEnd.send(ServiceFrontEnd::TOGGLE_DISABLED);
    EXPECT_FALSE(icon.icon->visible());
    EXPECT_FALSE(icon.icon2->visible());
    click(1240, 40);
    EXPECT_TRUE(frontEnd.shown.empty());
    EXPECT_TRUE(sounds.empty());
}

TEST_F(GameCenterIconTest, WhenEnabledAClickAsksForTheViewUnderThePointer) {
    frontEnd.on = true;
    frontEnd.send(ServiceFrontEnd::CONNECTED);
    ASSERT_TRUE(icon.icon->visible());
    ASSERT_TRUE(icon.icon2->visible());
    // Both areas span y 16 - 50 to 16 + 50 below the panel at y 20; the leaderboards area lies above
    // the achievements one except in the achievements' last 25 units.
    EXPECT_EQ(hit(1240, 40), icon.icon2.get());
    EXPECT_EQ(hit(1211, -13), icon.icon2.get());
    EXPECT_EQ(hit(1295, 85), icon.icon.get());
    EXPECT_NE(hit(1240, 87), icon.icon2.get());
    EXPECT_NE(hit(1209, 40), icon.icon2.get());

    click(1240, 40);
    EXPECT_EQ(frontEnd.shown, std::vector<bool>{true});
    EXPECT_EQ(sounds, std::vector<Sfx>{Sfx::menu_select});
}

TEST_F(GameCenterIconTest, AnAttemptMakesTheAreasBobUntilItFailsWhichDimsThemWithOneErrorSound) {
    frontEnd.on = true;
    frontEnd.send(ServiceFrontEnd::CONNECTING);
    advance(0.35);
    EXPECT_GT(icon.icon->y(), 17);
    EXPECT_LT(icon.icon->y(), 25);
    EXPECT_EQ(icon.icon2->y(), icon.icon->y());
    advance(0.35);
    EXPECT_NEAR(icon.icon->y(), 26, 0.5);
    advance(0.7);
    EXPECT_NEAR(icon.icon->y(), 16, 0.5) << "back and forth without end";
    advance(0.35);
    EXPECT_GT(icon.icon->y(), 17);

    frontEnd.send(ServiceFrontEnd::FAILED);
    EXPECT_EQ(icon.icon->y(), 16);
    advance(0.5);
    EXPECT_EQ(icon.icon->y(), 16) << "the bobbing stopped";
    EXPECT_EQ(icon.icon2->y(), 16);
    EXPECT_EQ(icon.colorTransform().redMultiplier, 0.3);
    EXPECT_EQ(icon.colorTransform().greenMultiplier, 0.3);
    EXPECT_EQ(icon.colorTransform().blueMultiplier, 0.3);
    EXPECT_EQ(icon.colorTransform().alphaMultiplier, 1);
    EXPECT_EQ(sounds, std::vector<Sfx>{Sfx::menu_error});
    EXPECT_TRUE(icon.icon->visible()) << "still enabled";

    frontEnd.send(ServiceFrontEnd::DISCONNECTED);
    EXPECT_TRUE(icon.colorTransform().isIdentity()) << "the dimming lasts until the next status";
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(GameCenterIconTest, TheSmallLayoutDoublesTheAreasAroundTheSamePoint) {
    frontEnd.on = true;
    frontEnd.send(ServiceFrontEnd::TOGGLE_DISABLED);
    EXPECT_NE(hit(1170, 140), icon.icon2.get());
    useStage(test::kSmallStage.width, test::kSmallStage.height);
    icon.handleResize();
    advance(0.05);
    EXPECT_EQ(icon.scaleX(), 2);
    EXPECT_EQ(icon.scaleY(), 2);
    EXPECT_EQ(icon.x(), Settings::STAGE_W - 20) << "the areas' own scale places it, and that stays 1";
    EXPECT_EQ(hit(1170, 140), icon.icon2.get());

    useStage(test::kNormalStage.width, test::kNormalStage.height);
    icon.handleResize();
    EXPECT_EQ(icon.scaleX(), 2) << "nothing sets it back";
}

TEST_F(GameCenterIconTest, AnIconThatOutlivesTheFrontEndsEventsLetsThemGo) {
    {
        FakeFrontEnd shortLived;
        icon.setFrontEnd(&shortLived);
        shortLived.on = true;
        shortLived.send(ServiceFrontEnd::CONNECTED);
        EXPECT_TRUE(icon.icon->visible());
    }
    frontEnd.send(ServiceFrontEnd::TOGGLE_DISABLED);
    EXPECT_TRUE(icon.icon->visible()) << "no longer listening to the first front end";
    icon.setFrontEnd(nullptr);  // lets go without touching the gone dispatcher
}

// The icon in the whole program's main menu.
TEST(GameCenterIconInTheMenu, WithoutTheServiceTheIconIsEmptyAndTakesNoClick) {
    test::InterfaceHarness ui;
    ui.untilMenuShows();
    EXPECT_EQ(test::onlyThese(ui.log.messages, {"Running non-Steam version ("}).size(), 1u);
    const GameCenterIcon& icon = *ui.menu()._gameCenterIcon;
    EXPECT_TRUE(icon.visible());
    EXPECT_FALSE(icon.icon->visible());
    EXPECT_FALSE(icon.icon2->visible());
    ui.sounds.clear();
    ui.click(Settings::STAGE_W - 40, 40);
    ui.advance(1);
    EXPECT_TRUE(ui.sounds.empty());
    EXPECT_FALSE(GameCenter::showOnLogin);
}

TEST(GameCenterIconInTheMenu, AClickWhileNotConnectedConnectsFirstAndTheAreasBobMeanwhile) {
    auto service = std::make_shared<test::FakeSteamLibrary>();
    test::InterfaceHarness ui({.serviceLibrary = test::FakeSteamLibrary::loaderFor(service)});
    ui.untilMenuShows();
    const GameCenterIcon& icon = *ui.menu()._gameCenterIcon;
    ASSERT_TRUE(icon.icon2->visible()) << "the service is there";
    ui.sounds.clear();
    ui.click(Settings::STAGE_W - 40, 40);
    EXPECT_EQ(ui.sounds, std::vector<Sfx>{Sfx::menu_select});
    EXPECT_TRUE(GameCenter::showOnLogin);
    EXPECT_TRUE(GameCenter::showLeaderboardsOnLogin);
    ui.advance(0.25);
    EXPECT_GT(icon.icon2->y(), GameCenterIcon::AREA_Y) << "bobbing while the attempt runs";
    ui.advance(0.5);
    EXPECT_TRUE(GameCenter::loggedIn);
    EXPECT_FALSE(GameCenter::showOnLogin) << "the leaderboards were asked for once connected";
    EXPECT_EQ(icon.icon2->y(), GameCenterIcon::AREA_Y);
}

}  // namespace
}  // namespace bh
