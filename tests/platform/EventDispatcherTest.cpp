/*
 * Tests EventDispatcher across several areas: the order in which listeners run, registration by
 * key, removal, and changes made while a dispatch is running. It also covers nested dispatch,
 * exceptions, a dispatcher destroyed by its own listener, and bubbling through a Stage–Sprite
 * tree. Trace collects listener names as they run, and each test compares that list with the
 * expected order. fire wraps dispatchEvent with a fresh event of the given type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/EventDispatcher.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

namespace pf {
namespace {

// Records which listeners ran, in order.
struct Trace {
    std::vector<std::string> calls;
    Listener record(const std::string& name) {
        // The lambda holds the Trace by pointer and the name by value, so the Trace must outlive
        // every dispatch that can call it.
        return [this, name](Event&) { calls.push_back(name); };
    }
};

void fire(EventDispatcher& dispatcher, const std::string& type) {
    Event event(type);
    dispatcher.dispatchEvent(event);
}

TEST(EventDispatcherTest, HigherPriorityFirstThenRegistrationOrder) {
    EventDispatcher dispatcher;
    Trace trace;
    dispatcher.addEventListener("resize", trace.record("a"), 0);
    dispatcher.addEventListener("resize", trace.record("b"), 1);
    dispatcher.addEventListener("resize", trace.record("c"), 0);
    dispatcher.addEventListener("resize", trace.record("d"), -1);
    dispatcher.addEventListener("resize", trace.record("e"), 1);
    dispatcher.addEventListener("other", trace.record("x"));
    fire(dispatcher, "resize");
    // Priority 1 runs first, holding b and e in the order they were added. Then priority 0 runs a
    // and c, and −1 runs d. The listener for "other" does not run.
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"b", "e", "a", "c", "d"}));
}

TEST(EventDispatcherTest, SameTypeAndKeyRegistersOnce) {
    EventDispatcher dispatcher;
    Trace trace;
    int owner = 0;
    const ListenerId first = dispatcher.addEventListener("change", trace.record("first"), 0, {&owner});
    // A second add with the same type and key returns the existing id. It keeps the first listener
    // and ignores the new priority 5, so "again" never runs.
    const ListenerId again = dispatcher.addEventListener("change", trace.record("again"), 5, {&owner});
    // The name in the key is part of its identity, so {&owner, "other handler"} registers as a
    // separate listener.
    dispatcher.addEventListener("change", trace.record("named"), 0, {&owner, "other handler"});
    dispatcher.addEventListener("change", trace.record("anonymous"));
    // Listeners with no key are never merged, so the same anonymous listener added twice runs
    // twice.
    dispatcher.addEventListener("change", trace.record("anonymous"));
    EXPECT_EQ(first, again);
    fire(dispatcher, "change");
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"first", "named", "anonymous", "anonymous"}));

    EXPECT_TRUE(dispatcher.removeEventListener("change", ListenerKey{&owner}));
    trace.calls.clear();
    fire(dispatcher, "change");
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"named", "anonymous", "anonymous"}));
    // Once removed, a key that is registered again receives a new id.
    EXPECT_NE(dispatcher.addEventListener("change", trace.record("back"), 0, {&owner}), first);
}

TEST(EventDispatcherTest, RemovalByIdAndKey) {
    EventDispatcher dispatcher;
    Trace trace;
    int owner = 0;
    const ListenerId id = dispatcher.addEventListener("click", trace.record("by id"));
    dispatcher.addEventListener("click", trace.record("by key"), 0, {&owner});
    EXPECT_TRUE(dispatcher.hasEventListener("click"));
    EXPECT_FALSE(dispatcher.hasEventListener("mouseUp"));

    EXPECT_TRUE(dispatcher.removeEventListener(id));
    // Removing an id a second time finds nothing and returns false.
    EXPECT_FALSE(dispatcher.removeEventListener(id));
    EXPECT_FALSE(dispatcher.removeEventListener("mouseUp", ListenerKey{&owner}));  // wrong type
    EXPECT_FALSE(dispatcher.removeEventListener("click", ListenerKey{}));          // anonymous never matches
    fire(dispatcher, "click");
    EXPECT_EQ(trace.calls, std::vector<std::string>{"by key"});
    EXPECT_TRUE(dispatcher.removeEventListener("click", ListenerKey{&owner}));
    EXPECT_FALSE(dispatcher.hasEventListener("click"));
}

TEST(EventDispatcherTest, ChangesDuringDispatchFollowTheSnapshot) {
    EventDispatcher dispatcher;
    Trace trace;
    // The lambda captures these ids by reference, so it reads the values assigned after it was
    // registered.
    ListenerId self = 0, later = 0, earlier = 0;
    earlier = dispatcher.addEventListener("mouseUp", trace.record("earlier"));
    self = dispatcher.addEventListener("mouseUp", [&](Event&) {
        trace.calls.push_back("self");
        dispatcher.removeEventListener(self);
        dispatcher.removeEventListener(earlier);
        dispatcher.removeEventListener(later);
        dispatcher.addEventListener("mouseUp", trace.record("added"));
    });
    dispatcher.addEventListener("mouseUp", trace.record("next"));
    later = dispatcher.addEventListener("mouseUp", trace.record("later"));

    fire(dispatcher, "mouseUp");
    // Within this dispatch, "later" was removed before its turn and is skipped. "added" was added
    // during the dispatch and does not run, while "next" was untouched and does run.
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"earlier", "self", "next"}));
    trace.calls.clear();
    fire(dispatcher, "mouseUp");
    // The removals and the addition all apply to the next dispatch.
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"next", "added"}));
}

TEST(EventDispatcherTest, NestedDispatchRunsToCompletionInside) {
    EventDispatcher dispatcher;
    Trace trace;
    int depth = 0;
    dispatcher.addEventListener("change", [&](Event& event) {
        trace.calls.push_back("change " + std::to_string(depth));
        EXPECT_EQ(event.currentTarget(), &dispatcher);
        // depth++ allows exactly one nested dispatch. That inner dispatch runs both listeners
        // before the outer one moves on to "second".
        if (depth++ == 0) fire(dispatcher, "change");
    });
    dispatcher.addEventListener("change", trace.record("second"));
    fire(dispatcher, "change");
    // The order shows the inner dispatch finishing completely inside the first listener of the
    // outer one.
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"change 0", "change 1", "second", "second"}));
}

TEST(EventDispatcherTest, ExceptionsPropagateUnlessGuarded) {
    EventDispatcher dispatcher;
    Trace trace;
    dispatcher.addEventListener("enterFrame", [](Event&) { throw std::runtime_error("first broke"); });
    dispatcher.addEventListener("enterFrame", [](Event&) { throw 42; });
    dispatcher.addEventListener("enterFrame", trace.record("last"));

    Event event("enterFrame");
    EXPECT_THROW(dispatcher.dispatchEvent(event), std::runtime_error);
    // An unguarded dispatch stops at the first throw, so "last" never runs.
    EXPECT_TRUE(trace.calls.empty());

    std::vector<std::string> errors;
    dispatcher.dispatchEventGuarded(event, [&](const std::exception& error) { errors.push_back(error.what()); });
    // The guarded dispatch reports each failure and keeps going. A thrown value that is not a
    // std::exception reaches the handler as "unknown exception".
    EXPECT_EQ(errors, (std::vector<std::string>{"first broke", "unknown exception"}));
    EXPECT_EQ(trace.calls, std::vector<std::string>{"last"});
}

TEST(EventDispatcherTest, ListenerMayDestroyItsDispatcher) {
    auto dispatcher = std::make_unique<EventDispatcher>();
    Trace trace;
    dispatcher->addEventListener("close", [&](Event&) {
        trace.calls.push_back("destroying");
        // This destroys the dispatcher in the middle of its own dispatch. The test expects the
        // dispatch to return without calling "after".
        dispatcher.reset();
    });
    dispatcher->addEventListener("close", trace.record("after"));
    fire(*dispatcher, "close");
    EXPECT_EQ(trace.calls, std::vector<std::string>{"destroying"});
}

// Stage <- parent <- child, with a listener on each level.
struct BubbleFixture : ::testing::Test {
    Stage stage{100, 100};
    Sprite parent;
    Sprite child;
    Trace trace;
    BubbleFixture() {
        stage.addChild(parent);
        parent.addChild(child);
        // Every level gets a listener that checks two things. The target must stay the child, and
        // currentTarget must be the level whose listener is running.
        for (auto [node, name] :
             {std::pair<EventDispatcher*, const char*>{&child, "child"}, {&parent, "parent"}, {&stage, "stage"}}) {
            node->addEventListener("mouseDown", [this, node, name](Event& event) {
                trace.calls.push_back(name);
                EXPECT_EQ(event.target(), &child);
                EXPECT_EQ(event.currentTarget(), node);
            });
        }
    }
};

TEST_F(BubbleFixture, BubblingEventsClimbToTheStage) {
    Event bubbling("mouseDown", true);
    // The second Event argument turns bubbling on: the event goes from the child to the parent and
    // then to the stage.
    child.dispatchEvent(bubbling);
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"child", "parent", "stage"}));

    trace.calls.clear();
    Event plain("mouseDown");
    child.dispatchEvent(plain);
    EXPECT_EQ(trace.calls, std::vector<std::string>{"child"});
}

TEST_F(BubbleFixture, StopPropagationFinishesTheCurrentObjectOnly) {
    // stopPropagation lets the parent's remaining listeners run, including "parent again", but the
    // stage is never reached.
    parent.addEventListener("mouseDown", [](Event& event) { event.stopPropagation(); });
    parent.addEventListener("mouseDown", trace.record("parent again"));
    Event event("mouseDown", true);
    child.dispatchEvent(event);
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"child", "parent", "parent again"}));
}

TEST_F(BubbleFixture, StopImmediatePropagationStopsAtOnce) {
    parent.addEventListener(
        "mouseDown", [](Event& event) { event.stopImmediatePropagation(); }, 1);
    Event event("mouseDown", true);
    child.dispatchEvent(event);
    EXPECT_EQ(trace.calls, std::vector<std::string>{"child"});
}

TEST_F(BubbleFixture, PathIsFixedBeforeListenersRun) {
    // The target's listener takes it out of the tree: the former ancestors still hear the event.
    child.addEventListener("mouseDown", [this](Event&) { parent.removeChild(child); });
    Event event("mouseDown", true);
    child.dispatchEvent(event);
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"child", "parent", "stage"}));
}

TEST(EventDispatcherTest, DestroyedAncestorIsSkippedWhileBubbling) {
    Stage stage(100, 100);
    auto panel = std::make_unique<Sprite>();
    Sprite button;
    stage.addChild(*panel);
    panel->addChild(button);
    Trace trace;
    // Destroying the panel mid-dispatch removes it from the path, so its listener never runs. The
    // stage is still reached, and the button is left with no parent.
    button.addEventListener("click", [&](Event&) { panel.reset(); });
    panel->addEventListener("click", trace.record("panel"));
    stage.addEventListener("click", trace.record("stage"));
    Event event("click", true);
    button.dispatchEvent(event);
    EXPECT_EQ(trace.calls, std::vector<std::string>{"stage"});
    EXPECT_EQ(button.parent(), nullptr);
}

}  // namespace
}  // namespace pf
