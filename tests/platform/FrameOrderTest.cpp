// The frame driver: the fixed order of a frame's phases, and errors that must not stop the game.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Stage.h"
#include "platform/Timers.h"
#include "platform/Tweener.h"
#include "support/BackendTestSupport.h"

namespace {

using backend_test::CapturedLog;
using backend_test::PartsUnderTest;

// A renderer that writes "draw" into the shared journal.
class JournalRenderer : public pf::RecordingRenderer {
public:
    explicit JournalRenderer(std::vector<std::string>& journal) : journal_(journal) {}
    void draw(const pf::RenderList& list) override {
        journal_.push_back("draw");
        pf::RecordingRenderer::draw(list);
    }

private:
    std::vector<std::string>& journal_;
};

// One listener, timer and tween per phase, each writing its name to the journal and throwing when
// it is the failing phase.
void listenToEveryPhase(pf::Platform& platform, std::vector<std::string>& journal, double& tweened,
                        const std::string& failingPhase = "") {
    const auto step = [&journal, failingPhase](const std::string& phase) {
        journal.push_back(phase);
        if (phase == failingPhase) throw std::runtime_error(phase + " failed");
    };
    platform.stage().addEventListener(pf::EventType::KeyDown, [step](pf::Event&) { step("input"); });
    platform.timers().once(1, [step] { step("timer"); });
    platform.tweens().to(&tweened, 10, {{pf::TweenProperty::field("value", tweened), 1}}).onUpdate([step] {
        step("tween");
    });
    platform.stage().addEventListener(pf::EventType::EnterFrame, [step](pf::Event&) { step("enterFrame"); });
}

class FrameOrder : public ::testing::Test {
protected:
    FrameOrder() : platform(parts.make(std::make_unique<JournalRenderer>(journal))) {}

    void runFrame() {
        parts.clock->advanceFrame();
        platform.runFrame();
    }

    std::vector<std::string> journal;
    PartsUnderTest parts;
    pf::Platform platform;
    double tweened = 0;
};

TEST_F(FrameOrder, InputThenTimersThenTweensThenEnterFrameThenDraw) {
    listenToEveryPhase(platform, journal, tweened);
    parts.window->keyDown(pf::Key::A);
    runFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "timer", "tween", "enterFrame", "draw"}));

    // A frame without input or due timers still steps tweens, enters the frame and draws.
    journal.clear();
    runFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"tween", "enterFrame", "draw"}));
}

TEST_F(FrameOrder, TweensRunOnTheClockInSeconds) {
    double value = 0;
    platform.tweens().to(&value, 1, {{pf::TweenProperty::field("value", value), 100}}).ease(pf::Ease::Linear);
    parts.clock->advance(500);
    platform.runFrame();
    EXPECT_NEAR(value, 50, 1e-9);
    parts.clock->advance(500);
    platform.runFrame();
    EXPECT_DOUBLE_EQ(value, 100);
}

TEST_F(FrameOrder, AnErrorInAnyPhaseIsLoggedAndTheFrameGoesOn) {
    for (const std::string failing : {"input", "timer", "tween", "enterFrame"}) {
        SCOPED_TRACE(failing);
        journal.clear();
        PartsUnderTest freshParts;
        pf::Platform fresh(freshParts.make(std::make_unique<JournalRenderer>(journal)));
        double value = 0;
        listenToEveryPhase(fresh, journal, value, failing);
        freshParts.window->keyDown(pf::Key::A);
        freshParts.clock->advanceFrame();

        CapturedLog log;
        fresh.runFrame();
        EXPECT_EQ(journal, (std::vector<std::string>{"input", "timer", "tween", "enterFrame", "draw"}));
        EXPECT_EQ(log.count("Uncaught error (this is bad): " + failing + " failed"), 1);
        EXPECT_FALSE(fresh.exitRequested());
    }
}

TEST_F(FrameOrder, AnErrorInOneListenerDoesNotSkipTheNext) {
    platform.stage().addEventListener(pf::EventType::EnterFrame, [](pf::Event&) { throw std::logic_error("first"); });
    bool secondRan = false;
    platform.stage().addEventListener(pf::EventType::EnterFrame, [&](pf::Event&) { secondRan = true; });
    CapturedLog log;
    runFrame();
    EXPECT_TRUE(secondRan);
    EXPECT_EQ(log.count("Uncaught error (this is bad): first"), 1);
}

TEST_F(FrameOrder, TheUncaughtErrorHandlerCanBeReplaced) {
    std::vector<std::string> handled;
    platform.setUncaughtErrorHandler([&](const std::exception& error) { handled.push_back(error.what()); });
    platform.stage().addEventListener(pf::EventType::EnterFrame, [](pf::Event&) { throw std::runtime_error("oops"); });
    CapturedLog log;
    runFrame();
    EXPECT_EQ(handled, std::vector<std::string>{"oops"});
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FrameOrder, AnErrorEscapingTheHandlerShowsTheErrorBoxAndEndsTheRun) {
    platform.setUncaughtErrorHandler([](const std::exception&) { throw std::runtime_error("handler broke"); });
    platform.stage().addEventListener(pf::EventType::EnterFrame, [](pf::Event&) { throw std::runtime_error("oops"); });
    runFrame();
    EXPECT_EQ(parts.system->errorBoxes(), std::vector<std::string>{"handler broke"});
    EXPECT_TRUE(platform.exitRequested());
    EXPECT_EQ(platform.exitCode(), 1);
}

TEST_F(FrameOrder, RunStopsAfterTheCloseListenersRan) {
    int closeListeners = 0;
    int framesEntered = 0;
    platform.stage().addEventListener(pf::EventType::Close, [&](pf::Event&) { ++closeListeners; });
    platform.stage().addEventListener(pf::EventType::EnterFrame, [&](pf::Event&) {
        if (++framesEntered == 3) parts.window->close();
    });
    EXPECT_EQ(platform.run(), 0);
    EXPECT_EQ(closeListeners, 1);
    EXPECT_EQ(framesEntered, 3);  // nothing of the closing frame ran after its input
}

TEST_F(FrameOrder, RequestExitEndsTheRunWithItsCodeAndStopsTheFrame) {
    platform.stage().addEventListener(pf::EventType::KeyDown, [&](pf::Event&) { platform.requestExit(3); });
    bool laterPhaseRan = false;
    platform.timers().once(0, [&] { laterPhaseRan = true; });
    platform.stage().addEventListener(pf::EventType::EnterFrame, [&](pf::Event&) { laterPhaseRan = true; });
    parts.window->keyDown(pf::Key::Escape);
    EXPECT_EQ(platform.run(), 3);
    EXPECT_FALSE(laterPhaseRan);
    EXPECT_TRUE(journal.empty());  // not drawn either

    platform.requestExit(5);  // the first reason decides
    EXPECT_EQ(platform.exitCode(), 3);
}

TEST_F(FrameOrder, TheFrameIsDrawnAtTheWindowSizeOnTheBackground) {
    parts.window->resize(400, 300);
    runFrame();
    const pf::RenderList& frame = platform.lastFrame();
    EXPECT_EQ(frame.width, 400);
    EXPECT_EQ(frame.height, 300);
    EXPECT_EQ(frame.background, 0x0E1117u);
    EXPECT_EQ(platform.stage().stageWidth(), 400);
}

}  // namespace
