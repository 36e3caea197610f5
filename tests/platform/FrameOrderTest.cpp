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
    // The renderer holds a reference to the journal. In FrameOrder, journal_ is declared first, so
    // it outlives the platform that owns this renderer.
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
    // The lambda copies failingPhase and holds the journal by reference. The "<phase> failed"
    // message it throws is the text that the log expectation looks for.
    const auto step = [&journal, failingPhase](const std::string& phase) {
        journal.push_back(phase);
        if (phase == failingPhase) throw std::runtime_error(phase + " failed");
    };
    platform.stage().addEventListener(pf::EventType::KeyDown, [step](pf::Event&) { step("input"); });
    // The timer fires in the first frame only; a second frame does not list it again.
    platform.timers().once(1, [step] { step("timer"); });
    // The tween lasts 10 seconds, so it is still running and reports "tween" in every frame these
    // tests run.
    platform.tweens().to(&tweened, 10, {{pf::TweenProperty::field("value", tweened), 1}}).onUpdate([step] {
        step("tween");
    });
    platform.stage().addEventListener(pf::EventType::EnterFrame, [step](pf::Event&) { step("enterFrame"); });
}

class FrameOrder : public ::testing::Test {
protected:
    // parts_ is declared before platform_, so it is already built when make is called on it.
    FrameOrder() : platform_(parts_.make(std::make_unique<JournalRenderer>(journal_))) {}

    void runFrame() {
        // Advancing the fake clock by one frame first gives timers and tweens time to act on.
        parts_.clock->advanceFrame();
        platform_.runFrame();
    }

    std::vector<std::string> journal_;
    PartsUnderTest parts_;
    pf::Platform platform_;
    double tweened_ = 0;
};

TEST_F(FrameOrder, InputThenTimersThenTweensThenEnterFrameThenDraw) {
    listenToEveryPhase(platform_, journal_, tweened_);
    parts_.window->keyDown(pf::Key::A);
    runFrame();
    EXPECT_EQ(journal_, (std::vector<std::string>{"input", "timer", "tween", "enterFrame", "draw"}));

    // A frame without input or due timers still steps tweens, enters the frame and draws.
    journal_.clear();
    runFrame();
    // The key press and the one-shot timer were used up in the first frame.
    EXPECT_EQ(journal_, (std::vector<std::string>{"tween", "enterFrame", "draw"}));
}

TEST_F(FrameOrder, TweensRunOnTheClockInSeconds) {
    double value = 0;
    platform_.tweens().to(&value, 1, {{pf::TweenProperty::field("value", value), 100}}).ease(pf::Ease::Linear);
    // The clock counts milliseconds, so 500 of them is half of the one-second linear tween, which
    // puts the value at 50.
    parts_.clock->advance(500);
    platform_.runFrame();
    EXPECT_NEAR(value, 50, 1e-9);
    parts_.clock->advance(500);
    platform_.runFrame();
    EXPECT_DOUBLE_EQ(value, 100);
}

TEST_F(FrameOrder, AnErrorInAnyPhaseIsLoggedAndTheFrameGoesOn) {
    for (const std::string failing : {"input", "timer", "tween", "enterFrame"}) {
        SCOPED_TRACE(failing);
        journal_.clear();
        PartsUnderTest freshParts;
        // Fresh parts and a fresh platform for each phase keep timers and tweens from earlier
        // iterations out of this one.
        pf::Platform fresh(freshParts.make(std::make_unique<JournalRenderer>(journal_)));
        double value = 0;
        listenToEveryPhase(fresh, journal_, value, failing);
        freshParts.window->keyDown(pf::Key::A);
        freshParts.clock->advanceFrame();

        CapturedLog log;
        fresh.runFrame();
        // Whatever phase throws, every phase still runs, the frame is drawn, and exactly one log
        // line names the error.
        EXPECT_EQ(journal_, (std::vector<std::string>{"input", "timer", "tween", "enterFrame", "draw"}));
        EXPECT_EQ(log.count("Uncaught error (this is bad): " + failing + " failed"), 1);
        EXPECT_FALSE(fresh.exitRequested());
    }
}

TEST_F(FrameOrder, AnErrorInOneListenerDoesNotSkipTheNext) {
    platform_.stage().addEventListener(pf::EventType::EnterFrame, [](pf::Event&) { throw std::logic_error("first"); });
    bool secondRan = false;
    platform_.stage().addEventListener(pf::EventType::EnterFrame, [&](pf::Event&) { secondRan = true; });
    CapturedLog log;
    runFrame();
    // An exception from one enterFrame listener still lets the next listener run.
    EXPECT_TRUE(secondRan);
    EXPECT_EQ(log.count("Uncaught error (this is bad): first"), 1);
}

TEST_F(FrameOrder, TheUncaughtErrorHandlerCanBeReplaced) {
    std::vector<std::string> handled;
    platform_.setUncaughtErrorHandler([&](const std::exception& error) { handled.push_back(error.what()); });
    platform_.stage().addEventListener(pf::EventType::EnterFrame, [](pf::Event&) { throw std::runtime_error("oops"); });
    CapturedLog log;
    runFrame();
    EXPECT_EQ(handled, std::vector<std::string>{"oops"});
    // A replacement handler receives the error, and the default log line is not written.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FrameOrder, AnErrorEscapingTheHandlerShowsTheErrorBoxAndEndsTheRun) {
    platform_.setUncaughtErrorHandler([](const std::exception&) { throw std::runtime_error("handler broke"); });
    platform_.stage().addEventListener(pf::EventType::EnterFrame, [](pf::Event&) { throw std::runtime_error("oops"); });
    runFrame();
    EXPECT_EQ(parts_.system->errorBoxes(), std::vector<std::string>{"handler broke"});
    EXPECT_TRUE(platform_.exitRequested());
    // When the handler itself throws, its message is shown in an error box, and the run ends with
    // exit code 1.
    EXPECT_EQ(platform_.exitCode(), 1);
}

TEST_F(FrameOrder, RunStopsAfterTheCloseListenersRan) {
    int closeListeners = 0;
    int framesEntered = 0;
    platform_.stage().addEventListener(pf::EventType::Close, [&](pf::Event&) { ++closeListeners; });
    platform_.stage().addEventListener(pf::EventType::EnterFrame, [&](pf::Event&) {
        if (++framesEntered == 3) parts_.window->close();
    });
    EXPECT_EQ(platform_.run(), 0);
    EXPECT_EQ(closeListeners, 1);
    // The close is handled in the input phase of the fourth frame, and that frame goes no further,
    // so enterFrame stays at 3.
    EXPECT_EQ(framesEntered, 3);  // nothing of the closing frame ran after its input
}

TEST_F(FrameOrder, RequestExitEndsTheRunWithItsCodeAndStopsTheFrame) {
    platform_.stage().addEventListener(pf::EventType::KeyDown, [&](pf::Event&) { platform_.requestExit(3); });
    bool laterPhaseRan = false;
    platform_.timers().once(0, [&] { laterPhaseRan = true; });
    platform_.stage().addEventListener(pf::EventType::EnterFrame, [&](pf::Event&) { laterPhaseRan = true; });
    parts_.window->keyDown(pf::Key::Escape);
    // Exiting during input skips the rest of that frame: the timer due at 0, enterFrame and the
    // draw all stay out.
    EXPECT_EQ(platform_.run(), 3);
    EXPECT_FALSE(laterPhaseRan);
    EXPECT_TRUE(journal_.empty());  // not drawn either

    platform_.requestExit(5);  // the first reason decides
    // The first exit code stays; later requests do not change it.
    EXPECT_EQ(platform_.exitCode(), 3);
}

TEST_F(FrameOrder, TheFrameIsDrawnAtTheWindowSizeOnTheBackground) {
    parts_.window->resize(400, 300);
    runFrame();
    const pf::RenderList& frame = platform_.lastFrame();
    EXPECT_EQ(frame.width, 400);
    EXPECT_EQ(frame.height, 300);
    EXPECT_EQ(frame.background, 0x0E1117u);
    // The frame's size and the stage's size both follow the window after a resize.
    EXPECT_EQ(platform_.stage().stageWidth(), 400);
}

}  // namespace
