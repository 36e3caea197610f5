/*
 * Tests the corner icon that opens the achievements or leaderboards view. The fixture puts the
 * icon on a normal stage, wires it to FakeFrontEnd, lays it out and shows it at once. Each test
 * then sends status events through the fake's dispatcher and checks four things: whether the two
 * areas, icon and icon2, are visible or reached by a press; their bobbing and dimming; the sounds;
 * and which view show() was asked for. The last two tests run the icon inside the whole program's
 * main menu through InterfaceHarness, first without a service library and then with
 * FakeSteamLibrary.
 */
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
    // Hands out the fake's own dispatcher, so whatever send() dispatches reaches the icon's
    // listeners.
    pf::EventDispatcher* statusEvents() override { return &events; }
    // The tests set on before sending a status, so the icon's reaction to that status sees the new
    // value.
    bool enabled() const override { return on; }
    // Appends one entry per request in call order: true for the leaderboards, false for the
    // achievements.
    void show(bool leaderboards) override { shown.push_back(leaderboards); }

    // The tests check the icon right after this returns (for example, the y reset after FAILED),
    // so they rely on the dispatch reaching the listeners within the call.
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
    // The front end is set before handleResize and show(true), so the first layout and show
    // already see it; the 0.05 s advance runs a frame before any test checks.
    GameCenterIconTest() {
        useStage(test::kNormalStage.width, test::kNormalStage.height);
        stage().addChild(icon_);
        icon_.setFrontEnd(&frontEnd_);
        icon_.handleResize();
        icon_.show(true);
        advance(0.05);
    }
    // Runs before the members are destroyed, so the icon leaves the stage while it still exists.
    ~GameCenterIconTest() override { stage().removeChild(icon_); }

    // What a press at this stage point would reach: the achievements area, the leaderboards area or
    // something else.
    const pf::DisplayObject* hit(double x, double y) { return &stage().hitTarget({x, y}); }
    // Press and release each get their own frame, so the icon sees them as separate steps.
    void click(double x, double y) {
        headless_.window().mouseDown(x, y);
        headless_.stepFrame();
        headless_.window().mouseUp(x, y);
        headless_.stepFrame();
    }

    // Declared before icon_, so icon_ is destroyed first and lets go of this dispatcher while it
    // still exists.
    FakeFrontEnd frontEnd_;
    GameCenterIcon icon_{context_};
};

// The shown place is 20 in from the right edge and the hidden one 20 past it; 1.1 s covers the
// whole slide.
TEST_F(GameCenterIconTest, SitsInTheTopRightCornerAndSlidesOutToTheRight) {
    EXPECT_EQ(icon_.x(), Settings::STAGE_W - 20);
    EXPECT_EQ(icon_.y(), 20);
    icon_.hide();
    advance(1.1);
    EXPECT_EQ(icon_.x(), Settings::STAGE_W + 20);
    icon_.show();
    EXPECT_EQ(icon_.x(), Settings::STAGE_W + 20) << "a show starts from the hidden place";
    advance(1.1);
    EXPECT_EQ(icon_.x(), Settings::STAGE_W - 20);
}

// TOGGLE_DISABLED with on still false must leave both areas hidden; a click where the leaderboards
// area would be gives neither a request nor a sound.
TEST_F(GameCenterIconTest, WhileTheFrontEndIsOffTheAreasAreNotThereToClick) {
    EXPECT_FALSE(icon_.icon->visible());
    EXPECT_FALSE(icon_.icon2->visible());
    frontEnd_.send(ServiceFrontEnd::TOGGLE_DISABLED);
    EXPECT_FALSE(icon_.icon->visible());
    EXPECT_FALSE(icon_.icon2->visible());
    click(1240, 40);
    EXPECT_TRUE(frontEnd_.shown.empty());
    EXPECT_TRUE(sounds_.empty());
}

TEST_F(GameCenterIconTest, WhenEnabledAClickAsksForTheViewUnderThePointer) {
    frontEnd_.on = true;
    frontEnd_.send(ServiceFrontEnd::CONNECTED);
    ASSERT_TRUE(icon_.icon->visible());
    ASSERT_TRUE(icon_.icon2->visible());
    // Both areas span y 16 - 50 to 16 + 50 below the panel at y 20; the leaderboards area lies above
    // the achievements one except in the achievements' last 25 units.
    EXPECT_EQ(hit(1240, 40), icon_.icon2.get());
    // Each point sits near the edge of the spans described above: the first three must reach the
    // expected area, and the last two must miss the leaderboards area.
    EXPECT_EQ(hit(1211, -13), icon_.icon2.get());
    EXPECT_EQ(hit(1295, 85), icon_.icon.get());
    EXPECT_NE(hit(1240, 87), icon_.icon2.get());
    EXPECT_NE(hit(1209, 40), icon_.icon2.get());

    // The press at (1240, 40) lands on icon2, so the request carries true and one select sound
    // plays.
    click(1240, 40);
    EXPECT_EQ(frontEnd_.shown, std::vector<bool>{true});
    EXPECT_EQ(sounds_, std::vector<Sfx>{Sfx::menu_select});
}

// After CONNECTING, both areas move together between about 16 and 26 over roughly 1.4 s: they are
// mid-way at 0.35 s, near 26 at 0.7 s, back near 16 at 1.4 s and rising again at 1.75 s.
TEST_F(GameCenterIconTest, AnAttemptMakesTheAreasBobUntilItFailsWhichDimsThemWithOneErrorSound) {
    frontEnd_.on = true;
    frontEnd_.send(ServiceFrontEnd::CONNECTING);
    advance(0.35);
    EXPECT_GT(icon_.icon->y(), 17);
    EXPECT_LT(icon_.icon->y(), 25);
    EXPECT_EQ(icon_.icon2->y(), icon_.icon->y());
    advance(0.35);
    EXPECT_NEAR(icon_.icon->y(), 26, 0.5);
    advance(0.7);
    EXPECT_NEAR(icon_.icon->y(), 16, 0.5) << "back and forth without end";
    advance(0.35);
    EXPECT_GT(icon_.icon->y(), 17);

    // The reset to y 16 happens within the dispatch, before any frame.
    frontEnd_.send(ServiceFrontEnd::FAILED);
    EXPECT_EQ(icon_.icon->y(), 16);
    advance(0.5);
    EXPECT_EQ(icon_.icon->y(), 16) << "the bobbing stopped";
    EXPECT_EQ(icon_.icon2->y(), 16);
    EXPECT_EQ(icon_.colorTransform().redMultiplier, 0.3);
    EXPECT_EQ(icon_.colorTransform().greenMultiplier, 0.3);
    EXPECT_EQ(icon_.colorTransform().blueMultiplier, 0.3);
    EXPECT_EQ(icon_.colorTransform().alphaMultiplier, 1);
    EXPECT_EQ(sounds_, std::vector<Sfx>{Sfx::menu_error});
    EXPECT_TRUE(icon_.icon->visible()) << "still enabled";

    // A later status clears the dimming without a second error sound; the size check stays at one.
    frontEnd_.send(ServiceFrontEnd::DISCONNECTED);
    EXPECT_TRUE(icon_.colorTransform().isIdentity()) << "the dimming lasts until the next status";
    EXPECT_EQ(sounds_.size(), 1u);
}

// The point (1170, 140) is outside the leaderboards area at scale 1 and inside it once the small
// layout scales the icon by 2 while keeping the icon at STAGE_W - 20.
TEST_F(GameCenterIconTest, TheSmallLayoutDoublesTheAreasAroundTheSamePoint) {
    frontEnd_.on = true;
    frontEnd_.send(ServiceFrontEnd::TOGGLE_DISABLED);
    EXPECT_NE(hit(1170, 140), icon_.icon2.get());
    useStage(test::kSmallStage.width, test::kSmallStage.height);
    icon_.handleResize();
    advance(0.05);
    EXPECT_EQ(icon_.scaleX(), 2);
    EXPECT_EQ(icon_.scaleY(), 2);
    EXPECT_EQ(icon_.x(), Settings::STAGE_W - 20) << "the areas' own scale places it, and that stays 1";
    EXPECT_EQ(hit(1170, 140), icon_.icon2.get());

    useStage(test::kNormalStage.width, test::kNormalStage.height);
    icon_.handleResize();
    EXPECT_EQ(icon_.scaleX(), 2) << "nothing sets it back";
}

// Switching to shortLived must detach the icon from frontEnd_; otherwise the later
// TOGGLE_DISABLED, sent while frontEnd_.on is false, would hide the areas.
TEST_F(GameCenterIconTest, AnIconThatOutlivesTheFrontEndsEventsLetsThemGo) {
    {
        FakeFrontEnd shortLived;
        icon_.setFrontEnd(&shortLived);
        shortLived.on = true;
        shortLived.send(ServiceFrontEnd::CONNECTED);
        EXPECT_TRUE(icon_.icon->visible());
    }
    frontEnd_.send(ServiceFrontEnd::TOGGLE_DISABLED);
    EXPECT_TRUE(icon_.icon->visible()) << "no longer listening to the first front end";
    icon_.setFrontEnd(nullptr);  // lets go without touching the gone dispatcher
}

// The icon in the whole program's main menu.
TEST(GameCenterIconInTheMenu, WithoutTheServiceTheIconIsEmptyAndTakesNoClick) {
    // With no service library, the harness logs the non-Steam message exactly once. The icon
    // itself shows, but both areas stay hidden, a click near the corner plays no sound, and no
    // login view is queued.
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

// The click itself plays the select sound and queues the leaderboards for after login. The areas
// bob above AREA_Y while the attempt runs, and once logged in (by 0.75 s) the queued request is
// used up and the areas rest at AREA_Y.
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
