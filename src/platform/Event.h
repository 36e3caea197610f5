#pragma once
// A dispatched event. The type string is the whole payload of the game's own events.

#include <string>
#include <utility>

namespace pf {

class EventDispatcher;

// The framework's event types.
namespace EventType {
inline constexpr const char* EnterFrame = "enterFrame";
inline constexpr const char* Resize = "resize";
inline constexpr const char* Activate = "activate";
inline constexpr const char* Deactivate = "deactivate";
inline constexpr const char* Close = "close";
inline constexpr const char* KeyDown = "keyDown";
inline constexpr const char* KeyUp = "keyUp";
inline constexpr const char* MouseDown = "mouseDown";
inline constexpr const char* MouseUp = "mouseUp";
inline constexpr const char* Click = "click";
inline constexpr const char* MouseMove = "mouseMove";
inline constexpr const char* RightMouseDown = "rightMouseDown";
inline constexpr const char* RightMouseUp = "rightMouseUp";
inline constexpr const char* MouseWheel = "mouseWheel";
inline constexpr const char* MouseLeave = "mouseLeave";
inline constexpr const char* RollOver = "rollOver";
inline constexpr const char* RollOut = "rollOut";
inline constexpr const char* AddedToStage = "addedToStage";
}  // namespace EventType

class Event {
public:
    explicit Event(std::string type, bool bubbles = false) : type_(std::move(type)), bubbles_(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    // The object the event was dispatched on, and the one whose listeners run now.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    // Listeners on the current object still run; no further object is visited.
    void stopPropagation() { propagationStopped_ = true; }
    // No further listener runs at all.
    void stopImmediatePropagation() { propagationStopped_ = immediateStopped_ = true; }
    bool propagationStopped() const { return propagationStopped_; }
    bool immediatePropagationStopped() const { return immediateStopped_; }

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_ = false;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool propagationStopped_ = false;
    bool immediateStopped_ = false;
};

}  // namespace pf
