#pragma once
// The root of the display tree: turns raw input into dispatched events, drives the enter-frame and
// resize walks and flattens the tree for the renderer.

#include <memory>
#include <vector>

#include "platform/Backend.h"
#include "platform/DisplayFlattener.h"
#include "platform/DisplayObjectContainer.h"
#include "platform/EventDispatcher.h"
#include "platform/InputEvents.h"
#include "platform/RenderList.h"
#include "platform/TextureCache.h"

namespace pf {

class Stage : public DisplayObjectContainer {
public:
    Stage(int width, int height);
    ~Stage() override;

    // Window size in pixels (stage pixels are window pixels).
    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    // The last pointer position a back end reported, in window pixels, as reported (not clamped).
    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }

    // Dispatches the events one piece of raw input stands for. Pointer events go to the object under
    // the pointer and bubble to the stage; "click" follows a left release on the object the press
    // hit; rollOut/rollOver go to the objects the pointer left and entered. Keys, resize (which
    // updates the stage size first), focus, close and leave go to the stage. An exception from a
    // listener goes to onError and dispatch goes on. The middle button raises nothing.
    void handleInput(const RawInput& input, const ErrorHandler& onError);
    // "enterFrame" on the stage.
    void dispatchEnterFrame(const ErrorHandler& onError);
    // Once a frame, after the tree has changed: objects that came or went under a still pointer
    // get their rollOver and rollOut, and the answer is the cursor for what lies under the pointer
    // (the hand over a sprite in button mode). The arrow while the pointer is outside the window.
    Cursor refreshPointer(const ErrorHandler& onError);
    // Calls onStageResize on every object of the tree, depth first in child order, each object before
    // its children.
    void walkResize();
    static void walkResize(DisplayObject& root);
    // Flattens the tree into `out` and sets its size to the stage's (its background is left alone).
    void render(RenderList& out, TextureCache& textures, FontEngine& fonts);

    // The pointer target at a window position. Topmost first (children from last to first, then the
    // object's own drawing); invisible subtrees and flattened (scale 0) objects are skipped, alpha is
    // not looked at; text fields are hit anywhere in their box. A hit on drawing that cannot be a
    // target itself (a Shape, a disabled object's drawing) goes to the nearest enabled container
    // above it. A container with mouseChildren off takes every hit inside it; with mouseEnabled off
    // as well its whole subtree is ignored. Nothing hit: the stage.
    InteractiveObject& hitTarget(Point window);

private:
    void handlePointer(const RawInput& input, const ErrorHandler& onError);
    void dispatchMouse(InteractiveObject& target, const char* type, const RawInput& input, const ErrorHandler& onError);
    void updateHover(InteractiveObject* target, const RawInput& input, const ErrorHandler& onError);

    // A pointer to an object that may be destroyed while it is remembered.
    struct Tracked {
        InteractiveObject* object = nullptr;
        std::weak_ptr<const void> life;
        InteractiveObject* get() const { return life.expired() ? nullptr : object; }
    };
    static Tracked track(InteractiveObject* object);

    int width_ = 0;
    int height_ = 0;
    double mouseX_ = 0;
    double mouseY_ = 0;
    bool pointerInside_ = false;       // a pointer event came since the last leave
    Tracked pressed_;                  // target of the last left press, for "click"
    std::vector<Tracked> hoverChain_;  // object under the pointer and its ancestors, stage excluded
    DisplayFlattener flattener_;
};

}  // namespace pf
