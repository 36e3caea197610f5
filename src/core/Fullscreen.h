#pragma once
// Switches the window between full screen and a normal window. It never changes the player's
// FULLSCREEN_ENABLED option: the options panel stores that, and a key toggle is not remembered.

namespace pf {
class Window;
}

namespace bh {

class Fullscreen {
public:
    // The window to switch; set once at start (null: nothing to switch, never enabled).
    static void setWindow(pf::Window* window);
    static bool hasWindow() { return window_ != nullptr; }

    // Whether the window shows full screen now.
    static bool enabled();
    static void enable();
    static void disable();
    static void toggle();
    static void set(bool value);

private:
    static pf::Window* window_;
};

}  // namespace bh
