/*
 * Tests how a Stage picks the target under a point and dispatches pointer, keyboard and window
 * events. StageFixture holds a 200x200 stage and feeds RawInput records through handleInput,
 * collecting listener errors as messages instead of letting them escape. Helpers build filled
 * rectangles and raw input records, and listen logs "type name" for each object that hears an
 * event, so the log shows dispatch and bubbling order. The cases cover draw order, visibility
 * against alpha, mouseEnabled and mouseChildren, text boxes, click pairing, button kinds, roll
 * tracking, listener priority and error recovery.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/KeyboardEvent.h"
#include "platform/MouseEvent.h"
#include "platform/Shape.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "support/DisplayFakes.h"

namespace pf {
namespace {

// Wraps one rectangle in its own fill. Passing alpha 0 makes an invisible box that can still be
// hit.
void fillRect(Graphics& graphics, double x, double y, double w, double h, double alpha = 1) {
    graphics.beginFill(0xFFFFFF, alpha);
    graphics.drawRect(x, y, w, h);
    graphics.endFill();
}

// Builds a pointer record with stage coordinates, using the left button unless another is given.
RawInput pointer(RawInput::Kind kind, double x, double y, MouseButton button = MouseButton::Left) {
    RawInput input;
    input.kind = kind;
    input.x = x;
    input.y = y;
    input.button = button;
    return input;
}

// Builds a record for inputs that carry no coordinates, such as focus changes or MouseLeave.
RawInput plain(RawInput::Kind kind) {
    RawInput input;
    input.kind = kind;
    return input;
}

struct StageFixture : ::testing::Test {
    Stage stage{200, 200};
    std::vector<std::string> errors;
    // Collects each error's message, so tests can check what was reported while dispatch
    // continues.
    ErrorHandler onError = [this](const std::exception& error) { errors.push_back(error.what()); };
    std::vector<std::string> log;

    // Logs "type name" for each listed type heard by `object` (as currentTarget).
    void listen(EventDispatcher& object, const std::string& name, std::initializer_list<const char*> types) {
        for (const char* type : types) {
            // The name is captured by value because the caller's string may be a temporary.
            // Logging event.type() together with the listener's own name shows which object heard
            // each event.
            object.addEventListener(type, [this, name](Event& event) { log.push_back(event.type() + " " + name); });
        }
    }
    void send(const RawInput& input) { stage.handleInput(input, onError); }
};

// Later children lie above earlier ones, and a child lies above its parent's own drawing. A point
// over nothing resolves to the stage itself. addChildAt(top, 0) moves top below bottom, so (55,
// 55) then goes to bottom.
TEST_F(StageFixture, TopmostDrawingWinsAndNothingMeansTheStage) {
    Sprite bottom, top, child;
    fillRect(bottom.graphics(), 0, 0, 100, 100);
    fillRect(top.graphics(), 50, 50, 100, 100);
    fillRect(child.graphics(), 60, 60, 10, 10);  // a child is drawn above its parent's own graphics
    stage.addChild(bottom);
    stage.addChild(top);
    top.addChild(child);

    EXPECT_EQ(&stage.hitTarget({10, 10}), &bottom);
    EXPECT_EQ(&stage.hitTarget({55, 55}), &top);
    EXPECT_EQ(&stage.hitTarget({65, 65}), &child);
    EXPECT_EQ(&stage.hitTarget({190, 10}), &stage);
    stage.addChildAt(top, 0);
    EXPECT_EQ(&stage.hitTarget({55, 55}), &bottom);
}

// Alpha 0, whether on the fill or on the object, still hits. An invisible object or an invisible
// ancestor removes its drawing from hit testing. (10, 100) lies only under the hidden objects, so
// it resolves to the stage.
TEST_F(StageFixture, AlphaDoesNotMatterVisibilityDoes) {
    Sprite clickBox, faded, hidden, hiddenParent, inHidden;
    fillRect(clickBox.graphics(), 0, 0, 50, 50, 0);
    fillRect(faded.graphics(), 50, 0, 50, 50);
    faded.setAlpha(0);
    fillRect(hidden.graphics(), 0, 0, 200, 200);
    hidden.setVisible(false);
    hiddenParent.setVisible(false);
    fillRect(inHidden.graphics(), 0, 0, 200, 200);
    hiddenParent.addChild(inHidden);
    stage.addChild(clickBox);
    stage.addChild(faded);
    stage.addChild(hidden);
    stage.addChild(hiddenParent);

    EXPECT_EQ(&stage.hitTarget({10, 10}), &clickBox);
    EXPECT_EQ(&stage.hitTarget({60, 10}), &faded);
    EXPECT_EQ(&stage.hitTarget({10, 100}), &stage);
}

// A zero vertical scale flattens the rectangle, and nothing is hit even at its origin corner.
TEST_F(StageFixture, SquashedObjectsAreNotHit) {
    Sprite flat;
    fillRect(flat.graphics(), 0, 0, 100, 100);
    flat.setScaleY(0);
    stage.addChild(flat);
    EXPECT_EQ(&stage.hitTarget({0, 0}), &stage);
}

// stage > lower (a sprite under everything) and panel (flags varied) > button (sprite) and shape.
TEST_F(StageFixture, MouseEnabledAndMouseChildrenCombinations) {
    struct Case {
        bool panelEnabled, panelChildren;
        const char* onButton;
        const char* onShape;
        const char* onPanelOwnDrawing;
    };
    // Expectations per flag pair. With mouseChildren off, the panel takes hits on its children.
    // With mouseEnabled off, hits on drawing without its own target go to the nearest enabled
    // ancestor, which is the stage and not the lower sprite beneath. With both off, the whole
    // panel subtree is skipped and lower catches every point.
    const Case cases[] = {
        {true, true, "button", "panel", "panel"},
        {true, false, "panel", "panel", "panel"},
        {false, true, "button", "stage", "stage"},  // drawing-only hits go up to the nearest enabled one
        {false, false, "lower", "lower", "lower"},  // the whole subtree is ignored
    };
    for (const Case& c : cases) {
        Stage scene(200, 200);
        Sprite lower, panel, button;
        Shape shape;
        fillRect(lower.graphics(), 0, 0, 200, 200);
        fillRect(panel.graphics(), 0, 150, 50, 50);
        fillRect(button.graphics(), 0, 0, 50, 50);
        fillRect(shape.graphics(), 100, 0, 50, 50);
        scene.addChild(lower);
        scene.addChild(panel);
        panel.addChild(button);
        panel.addChild(shape);
        panel.setMouseEnabled(c.panelEnabled);
        panel.setMouseChildren(c.panelChildren);
        // The shape never appears as a target, so "?" would flag an unexpected result.
        auto name = [&](const InteractiveObject& target) -> std::string {
            if (&target == &scene) return "stage";
            if (&target == &lower) return "lower";
            if (&target == &panel) return "panel";
            if (&target == &button) return "button";
            return "?";
        };
        SCOPED_TRACE(::testing::Message() << "mouseEnabled " << c.panelEnabled << " mouseChildren " << c.panelChildren);
        EXPECT_EQ(name(scene.hitTarget({10, 10})), c.onButton);
        EXPECT_EQ(name(scene.hitTarget({110, 10})), c.onShape);
        EXPECT_EQ(name(scene.hitTarget({10, 160})), c.onPanelOwnDrawing);
    }
}

// A text field is hit anywhere in its layout box, whether or not a glyph covers the point. The
// label is offset by 100, so its local box (x 0..24, y -24..30) covers stage x 100..124 and y
// 76..130. (123, 129) and (101, 77) fall just inside it, while (125, 110) and (110, 131) fall just
// outside.
TEST_F(StageFixture, TextFieldsAreHitByTheirBox) {
    testing::FakeFontEngine fonts;
    Sprite label;  // a label sprite that is no target itself, around its text field
    label.setMouseEnabled(false);
    TextField field(fonts);
    field.setAutoSize(TextAutoSize::Left);
    field.setDefaultTextFormat(TextFormat{"helvetica", 20, 0xFFFFFF});
    field.setText("ab");  // box: x 0..24, y -24..(-24 + 25 + 25 + 4) = 30
    label.addChild(field);
    label.setX(100);
    label.setY(100);
    stage.addChild(label);
    listen(label, "label", {EventType::MouseDown});

    EXPECT_EQ(&stage.hitTarget({123, 129}), &field);  // no glyph needed: inside the box
    EXPECT_EQ(&stage.hitTarget({101, 77}), &field);
    EXPECT_EQ(&stage.hitTarget({125, 110}), &stage);
    EXPECT_EQ(&stage.hitTarget({110, 131}), &stage);
    // The field is the target, but the press still bubbles to the label's listener.
    // mouseEnabled(false) stops the label from being a target, not from hearing bubbled events.
    send(pointer(RawInput::Kind::MouseDown, 110, 110));
    EXPECT_EQ(log, std::vector<std::string>{"mouseDown label"});

    // A disabled field inside a button that keeps its children to itself.
    Sprite button;
    // With mouseChildren off, a hit on the disabled caption's box is reported as the button, even
    // though the button has no drawing of its own.
    button.setMouseChildren(false);
    TextField caption(fonts);
    caption.setMouseEnabled(false);
    caption.setText("x");
    button.addChild(caption);
    stage.addChild(button);
    EXPECT_EQ(&stage.hitTarget({3, 3}), &button);
}

// The panel's scale of 2 makes the button's 10x10 rectangle cover stage 0..20, so (15, 5) hits it.
// stageX and stageY carry the raw stage coordinates, not the button's local ones.
TEST_F(StageFixture, PointerEventsBubbleWithRawCoordinates) {
    Sprite panel, button;
    fillRect(button.graphics(), 0, 0, 10, 10);
    panel.addChild(button);
    panel.setScaleX(2);
    panel.setScaleY(2);
    stage.addChild(panel);
    std::vector<double> seen;
    stage.addEventListener(EventType::MouseWheel, [&](Event& event) {
        auto& mouse = dynamic_cast<MouseEvent&>(event);
        EXPECT_EQ(mouse.target(), &button);
        seen = {mouse.stageX, mouse.stageY, static_cast<double>(mouse.delta)};
    });
    RawInput wheel = pointer(RawInput::Kind::MouseWheel, 15, 5);
    wheel.wheelDelta = -3;
    send(wheel);
    EXPECT_EQ(seen, (std::vector<double>{15, 5, -3}));
    EXPECT_EQ(stage.mouseX(), 15);
    EXPECT_EQ(stage.mouseY(), 5);
    send(plain(RawInput::Kind::MouseLeave));
    // MouseLeave carries no position, so the last known position is kept.
    EXPECT_EQ(stage.mouseX(), 15);  // kept when the pointer leaves
}

// A click follows a release only on the object that got the press. Releasing over b gives b a
// mouseUp with no click, and the press is then used up, so the following release over a also
// brings no click.
TEST_F(StageFixture, ClickNeedsPressAndReleaseOnTheSameObject) {
    Sprite a, b;
    fillRect(a.graphics(), 0, 0, 50, 50);
    fillRect(b.graphics(), 100, 0, 50, 50);
    stage.addChild(a);
    stage.addChild(b);
    listen(a, "a", {EventType::MouseDown, EventType::MouseUp, EventType::Click});
    listen(b, "b", {EventType::MouseDown, EventType::MouseUp, EventType::Click});

    send(pointer(RawInput::Kind::MouseDown, 10, 10));
    send(pointer(RawInput::Kind::MouseUp, 40, 40));
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown a", "mouseUp a", "click a"}));
    log.clear();
    send(pointer(RawInput::Kind::MouseDown, 10, 10));
    send(pointer(RawInput::Kind::MouseUp, 110, 10));
    send(pointer(RawInput::Kind::MouseUp, 10, 10));  // a second release without a press
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown a", "mouseUp b", "mouseUp a"}));
}

// The right button fires its own down and up events and no click. The middle button fires none of
// the listened types.
TEST_F(StageFixture, RightButtonHasItsOwnEventsAndNoClick) {
    Sprite a;
    fillRect(a.graphics(), 0, 0, 50, 50);
    stage.addChild(a);
    listen(a, "a",
           {EventType::MouseDown, EventType::MouseUp, EventType::Click, EventType::RightMouseDown,
            EventType::RightMouseUp});
    send(pointer(RawInput::Kind::MouseDown, 10, 10, MouseButton::Right));
    send(pointer(RawInput::Kind::MouseUp, 10, 10, MouseButton::Right));
    send(pointer(RawInput::Kind::MouseDown, 10, 10, MouseButton::Middle));
    send(pointer(RawInput::Kind::MouseUp, 10, 10, MouseButton::Middle));
    EXPECT_EQ(log, (std::vector<std::string>{"rightMouseDown a", "rightMouseUp a"}));
}

// The release listener destroys the pressed sprite during dispatch. The stage still hears the
// bubbled mouseUp, and no click follows.
TEST_F(StageFixture, ReleaseListenerMayDestroyThePressedObject) {
    auto button = std::make_unique<Sprite>();
    fillRect(button->graphics(), 0, 0, 50, 50);
    stage.addChild(*button);
    listen(stage, "stage", {EventType::MouseUp, EventType::Click});
    button->addEventListener(EventType::MouseUp, [&](Event&) { button.reset(); });
    send(pointer(RawInput::Kind::MouseDown, 10, 10));
    send(pointer(RawInput::Kind::MouseUp, 10, 10));
    EXPECT_EQ(log, std::vector<std::string>{"mouseUp stage"});
}

// Moving onto a nested object rolls over each newly entered ancestor, outermost first. Leaving
// rolls out innermost first. Moving between siblings changes only the inner object, and the
// stage's listeners hear none of these events. (110, 100) lies below the panel's height of 50, so
// both the second sprite and the panel roll out. MouseLeave rolls out whatever was under the
// pointer.
TEST_F(StageFixture, RollOverAndOutFollowThePointer) {
    Sprite panel, first, second;
    fillRect(panel.graphics(), 0, 0, 200, 50);
    fillRect(first.graphics(), 0, 0, 50, 50);
    fillRect(second.graphics(), 100, 0, 50, 50);
    stage.addChild(panel);
    panel.addChild(first);
    panel.addChild(second);
    for (auto [object, name] : {std::pair<EventDispatcher*, const char*>{&panel, "panel"},
                                {&first, "first"},
                                {&second, "second"},
                                {&stage, "stage"}}) {
        listen(*object, name, {EventType::RollOver, EventType::RollOut});
    }
    send(pointer(RawInput::Kind::MouseMove, 10, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"rollOver panel", "rollOver first"}));
    log.clear();
    send(pointer(RawInput::Kind::MouseMove, 20, 10));  // same object: nothing
    send(pointer(RawInput::Kind::MouseMove, 110, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"rollOut first", "rollOver second"}));
    log.clear();
    send(pointer(RawInput::Kind::MouseMove, 110, 100));
    EXPECT_EQ(log, (std::vector<std::string>{"rollOut second", "rollOut panel"}));
    log.clear();
    send(pointer(RawInput::Kind::MouseMove, 60, 10));
    send(plain(RawInput::Kind::MouseLeave));
    EXPECT_EQ(log, (std::vector<std::string>{"rollOver panel", "rollOut panel"}));
}

// Keyboard and window events go to the stage, and each auto-repeat arrives as its own KeyDown. The
// Resize listener added with priority 1 runs before the earlier default one and already sees the
// 1280x720 size. A space gives both key code and char code 32.
TEST_F(StageFixture, KeysAndWindowEventsGoToTheStage) {
    std::vector<std::string> heard;
    stage.addEventListener(EventType::KeyDown, [&](Event& event) {
        auto& key = dynamic_cast<KeyboardEvent&>(event);
        heard.push_back("down " + std::to_string(key.keyCode) + " " + std::to_string(key.charCode));
    });
    stage.addEventListener(EventType::KeyUp, [&](Event& event) {
        heard.push_back("up " + std::to_string(dynamic_cast<KeyboardEvent&>(event).keyCode));
    });
    stage.addEventListener(EventType::Resize, [&](Event&) { heard.push_back("resize later"); });
    stage.addEventListener(
        EventType::Resize,
        [&](Event&) {
            heard.push_back("resize first " + std::to_string(stage.stageWidth()) + "x" +
                            std::to_string(stage.stageHeight()));
        },
        1);
    for (const char* type : {EventType::Activate, EventType::Deactivate, EventType::Close, EventType::MouseLeave}) {
        stage.addEventListener(type, [&heard, type](Event&) { heard.push_back(type); });
    }

    RawInput key = plain(RawInput::Kind::KeyDown);
    key.keyCode = Key::Space;
    key.charCode = ' ';
    send(key);
    send(key);  // auto-repeat
    key.kind = RawInput::Kind::KeyUp;
    send(key);
    RawInput resize = plain(RawInput::Kind::Resize);
    resize.width = 1280;
    resize.height = 720;
    send(resize);
    for (auto kind :
         {RawInput::Kind::FocusLost, RawInput::Kind::FocusGained, RawInput::Kind::Close, RawInput::Kind::MouseLeave}) {
        send(plain(kind));
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"down 32 32", "down 32 32", "up 32", "resize first 1280x720",
                                               "resize later", "deactivate", "activate", "close", "mouseLeave"}));
}

// A throwing listener is reported through onError, and dispatch goes on. The second EnterFrame
// listener still counts the frame, and the press still bubbles from the button to the stage.
// Errors are listed in the order they were thrown.
TEST_F(StageFixture, ListenerErrorsAreReportedAndDispatchGoesOn) {
    int frames = 0;
    stage.addEventListener(EventType::EnterFrame, [](Event&) { throw std::runtime_error("frame broke"); });
    stage.addEventListener(EventType::EnterFrame, [&](Event&) { ++frames; });
    Sprite button;
    fillRect(button.graphics(), 0, 0, 10, 10);
    stage.addChild(button);
    button.addEventListener(EventType::MouseDown, [](Event&) { throw std::runtime_error("press broke"); });
    listen(stage, "stage", {EventType::MouseDown});

    stage.dispatchEnterFrame(onError);
    send(pointer(RawInput::Kind::MouseDown, 5, 5));
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(log, std::vector<std::string>{"mouseDown stage"});
    EXPECT_EQ(errors, (std::vector<std::string>{"frame broke", "press broke"}));
}

}  // namespace
}  // namespace pf
