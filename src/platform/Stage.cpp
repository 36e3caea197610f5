/*
 * Turns raw input into dispatched events. Keys, focus, resize, close and leave go to the stage.
 * Pointer input goes to the object that hitTarget finds by walking the tree from the topmost
 * drawing down, and bubbles from there. Objects remembered across listener calls (the press
 * target, the hover chain) are held as Tracked, a pointer paired with the object's life token, so
 * an object destroyed by a listener reads as null and is skipped. After every pointer event, and
 * once a frame in refreshPointer, the chain of hovered objects is compared with the previous one
 * to send rollOut and rollOver.
 */
#include "platform/Stage.h"

#include <algorithm>

#include "platform/Graphics.h"
#include "platform/KeyboardEvent.h"
#include "platform/MouseEvent.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"

namespace pf {

namespace {

// The outcome of hit testing one subtree: whether anything in it was hit, and the pointer target it
// settles on. A hit without a target (a shape, a disabled object's drawing) goes to the nearest
// enabled container above it.
struct Hit {
    bool hit = false;
    // Null with hit set means the subtree was hit but left the choice of target to its callers.
    InteractiveObject* target = nullptr;
};

// Tests only the object's own drawing, not its children. The global point is mapped into local
// space through the inverse world matrix, which the caller has already checked is invertible.
// Graphics use their own hit test; a text field counts as hit anywhere in its box, edges included.
// An object with neither is never hit.
bool ownDrawingHit(const DisplayObject& object, const Matrix& world, Point global) {
    const Graphics* graphics = object.drawnGraphics();
    const TextField* field = object.asTextField();
    if (graphics == nullptr && field == nullptr) return false;
    const Point local = world.inverted().apply(global);
    if (graphics != nullptr && graphics->hitTest(local)) return true;
    if (field != nullptr) {
        const Rect box = field->box();
        return local.x >= box.x && local.y >= box.y && local.x <= box.x + box.width && local.y <= box.y + box.height;
    }
    return false;
}

Hit hitTest(DisplayObject& object, const Matrix& parentWorld, Point global) {
    if (!object.visible()) return {};
    Matrix world = object.localMatrix();
    world.concat(parentWorld);
    if (!world.invertible()) return {};  // squashed flat: covers no area

    // isInteractive gates the cast. self stays null for a disabled object, so hits on it fall
    // through to an enabled ancestor.
    auto* interactive = object.isInteractive() ? static_cast<InteractiveObject*>(&object) : nullptr;
    InteractiveObject* self = interactive != nullptr && interactive->mouseEnabled() ? interactive : nullptr;
    if (DisplayObjectContainer* container = object.asContainer(); container != nullptr) {
        // Neither the container nor its children can take the pointer, so nothing below it is
        // tested.
        if (self == nullptr && !container->mouseChildren()) return {};  // ignored entirely
        const auto& children = container->children();
        // Last child first, because later children draw on top. The first child hit ends the walk,
        // so siblings below it and the container's own drawing, which lies under its children, are
        // not tested.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            const Hit inner = hitTest(**child, world, global);
            if (!inner.hit) continue;
            // self is non-null here, since a container with mouseChildren off and no enabled self
            // returned earlier; the container claims every hit inside it.
            if (!container->mouseChildren()) return {true, self};
            // Example: a Shape in a disabled sprite in an enabled sprite S gives {true, null},
            // then {true, null} again, then {true, S}.
            return {true, inner.target != nullptr ? inner.target : self};
        }
    }
    if (ownDrawingHit(object, world, global)) return {true, self};
    return {};
}

}  // namespace

// Negative sizes are clamped to 0, as on resize.
Stage::Stage(int width, int height) : width_(std::max(0, width)), height_(std::max(0, height)) {}

Stage::~Stage() = default;

// A null object gives an empty Tracked, whose expired life makes get() answer null.
Stage::Tracked Stage::track(InteractiveObject* object) {
    if (object == nullptr) return {};
    return Tracked{object, object->lifeToken()};
}

InteractiveObject& Stage::hitTarget(Point window) {
    const Hit hit = hitTest(*this, Matrix{}, window);
    // Falls back to the stage itself when no enabled object claims the point.
    return hit.target != nullptr ? *hit.target : *this;
}

void Stage::handleInput(const RawInput& input, const ErrorHandler& onError) {
    switch (input.kind) {
        case RawInput::Kind::KeyDown:
        case RawInput::Kind::KeyUp: {
            KeyboardEvent event(input.kind == RawInput::Kind::KeyDown ? EventType::KeyDown : EventType::KeyUp,
                                input.keyCode, input.charCode);
            dispatchEventGuarded(event, onError);
            return;
        }
        case RawInput::Kind::MouseMove:
        case RawInput::Kind::MouseDown:
        case RawInput::Kind::MouseUp:
        case RawInput::Kind::MouseWheel: handlePointer(input, onError); return;
        case RawInput::Kind::MouseLeave: {
            // Clearing the hover chain sends rollOut to every hovered object before the stage
            // hears mouseLeave.
            pointerInside_ = false;
            updateHover(nullptr, input, onError);
            Event event(EventType::MouseLeave);
            dispatchEventGuarded(event, onError);
            return;
        }
        case RawInput::Kind::FocusLost: {
            Event event(EventType::Deactivate);
            dispatchEventGuarded(event, onError);
            return;
        }
        case RawInput::Kind::FocusGained: {
            Event event(EventType::Activate);
            dispatchEventGuarded(event, onError);
            return;
        }
        case RawInput::Kind::Resize: {
            // The size is stored before the event, so Resize listeners read the new size.
            width_ = std::max(0, input.width);
            height_ = std::max(0, input.height);
            Event event(EventType::Resize);
            dispatchEventGuarded(event, onError);
            return;
        }
        case RawInput::Kind::Close: {
            Event event(EventType::Close);
            dispatchEventGuarded(event, onError);
            return;
        }
    }
}

void Stage::handlePointer(const RawInput& input, const ErrorHandler& onError) {
    mouseX_ = input.x;
    mouseY_ = input.y;
    pointerInside_ = true;
    // The target is found once, before any listener runs, and tracked so that its destruction can
    // be seen afterwards.
    const Tracked target = track(&hitTarget({input.x, input.y}));
    // The middle button is neither, so its presses and releases dispatch nothing, though position
    // and hover still update.
    const bool left = input.button == MouseButton::Left;
    const bool right = input.button == MouseButton::Right;
    switch (input.kind) {
        case RawInput::Kind::MouseMove: dispatchMouse(*target.object, EventType::MouseMove, input, onError); break;
        case RawInput::Kind::MouseDown:
            if (left) {
                pressed_ = target;
                dispatchMouse(*target.object, EventType::MouseDown, input, onError);
            } else if (right) {
                dispatchMouse(*target.object, EventType::RightMouseDown, input, onError);
            }
            break;
        case RawInput::Kind::MouseUp:
            if (left) {
                // Compares the live press target (null if destroyed) with this target. A press on
                // A and a release on B gives no click. pressed_ is cleared before the listeners
                // run.
                const bool sameAsPress = pressed_.get() == target.object;
                pressed_ = {};
                dispatchMouse(*target.object, EventType::MouseUp, input, onError);
                // The up listeners may have destroyed the object; a removed one still hears its click.
                if (sameAsPress && target.get() != nullptr)
                    dispatchMouse(*target.object, EventType::Click, input, onError);
            } else if (right) {
                dispatchMouse(*target.object, EventType::RightMouseUp, input, onError);
            }
            break;
        case RawInput::Kind::MouseWheel: dispatchMouse(*target.object, EventType::MouseWheel, input, onError); break;
        default: break;
    }
    // Listeners may have changed the tree: look again before telling objects the pointer came or went.
    updateHover(&hitTarget({input.x, input.y}), input, onError);
}

void Stage::dispatchMouse(InteractiveObject& target, const char* type, const RawInput& input,
                          const ErrorHandler& onError) {
    // Pointer events bubble; only the wheel carries a delta, and every other kind sends 0.
    MouseEvent event(type, true, input.x, input.y, input.button,
                     input.kind == RawInput::Kind::MouseWheel ? input.wheelDelta : 0);
    target.dispatchEventGuarded(event, onError);
}

// rollOut for the objects the pointer left (innermost first), rollOver for those it entered
// (outermost first). Neither bubbles; the stage takes no part.
void Stage::updateHover(InteractiveObject* target, const RawInput& input, const ErrorHandler& onError) {
    // Innermost first, only interactive nodes, stopping below the stage. Example: moving from A to
    // B, both children of C, turns [A, C] into [B, C]; A gets rollOut, B gets rollOver, and C gets
    // nothing.
    std::vector<Tracked> chain;
    for (DisplayObject* node = target; node != nullptr && node != this; node = node->parent()) {
        if (node->isInteractive()) chain.push_back(track(static_cast<InteractiveObject*>(node)));
    }
    auto inChain = [](const std::vector<Tracked>& list, const InteractiveObject* object) {
        return std::any_of(list.begin(), list.end(), [object](const Tracked& t) { return t.get() == object; });
    };
    // The new chain is stored before any listener runs, so a hover update started by a listener
    // compares against it.
    const std::vector<Tracked> previous = std::exchange(hoverChain_, chain);
    for (const Tracked& old : previous) {
        InteractiveObject* object = old.get();
        // Objects destroyed since the last update are skipped; inChain compares only live
        // pointers.
        if (object == nullptr || inChain(chain, object)) continue;
        MouseEvent event(EventType::RollOut, false, input.x, input.y);
        object->dispatchEventGuarded(event, onError);
    }
    // Reverse order gives outermost first.
    for (auto entered = chain.rbegin(); entered != chain.rend(); ++entered) {
        InteractiveObject* object = entered->get();
        if (object == nullptr || inChain(previous, object)) continue;
        MouseEvent event(EventType::RollOver, false, input.x, input.y);
        object->dispatchEventGuarded(event, onError);
    }
}

void Stage::dispatchEnterFrame(const ErrorHandler& onError) {
    Event event(EventType::EnterFrame);
    dispatchEventGuarded(event, onError);
}

Cursor Stage::refreshPointer(const ErrorHandler& onError) {
    // False before the first pointer event and after each leave.
    if (!pointerInside_) return Cursor::Arrow;
    // A synthetic move at the stored position, so rollOver and rollOut carry the current
    // coordinates.
    const RawInput still{.kind = RawInput::Kind::MouseMove, .x = mouseX_, .y = mouseY_};
    updateHover(&hitTarget({mouseX_, mouseY_}), still, onError);
    // Listeners may have changed the tree again; the cursor shows what is there now.
    const auto* sprite = dynamic_cast<const Sprite*>(&hitTarget({mouseX_, mouseY_}));
    return sprite != nullptr && sprite->buttonMode() ? Cursor::Hand : Cursor::Arrow;
}

void Stage::walkResize() { walkResize(*this); }

// Each object's hook runs before its children are read, so children that a parent's hook adds are
// walked too.
void Stage::walkResize(DisplayObject& root) {
    root.onStageResize();
    DisplayObjectContainer* container = root.asContainer();
    if (container == nullptr) return;
    // By index: a hook may add or remove children as the walk goes.
    for (int i = 0; i < container->numChildren(); ++i) walkResize(container->getChildAt(i));
}

void Stage::render(RenderList& out, TextureCache& textures, FontEngine& fonts) {
    // The size is set before flattening; the list's background is left unchanged.
    out.width = width_;
    out.height = height_;
    flattener_.flatten(*this, out, textures, fonts);
}

}  // namespace pf
