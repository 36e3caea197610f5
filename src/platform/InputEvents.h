#pragma once
// Raw input as a back end reports it, before hit testing and dispatch.

#include <cstdint>
#include <string>

namespace pf {

// Key codes follow the classic desktop virtual-key numbering the game's bindings use
// (A 65, D 68, W 87, S 83, left 37, right 39, Q 81, E 69, space 32, Enter 13, Backspace 8,
// Escape 27, Z 90, F 70, digits 48..57).
namespace Key {
constexpr std::uint32_t Backspace = 8, Enter = 13, Escape = 27, Space = 32;
constexpr std::uint32_t Left = 37, Up = 38, Right = 39, Down = 40;
constexpr std::uint32_t Digit0 = 48, Digit4 = 52;
constexpr std::uint32_t A = 65, D = 68, E = 69, F = 70, Q = 81, S = 83, W = 87, Z = 90;
}  // namespace Key

enum class MouseButton { Left, Right, Middle };

struct RawInput {
    enum class Kind {
        KeyDown,     // keyCode, charCode (the typed character, 0 if none); repeats are delivered too
        KeyUp,       // keyCode, charCode
        MouseMove,   // x, y in window pixels
        MouseDown,   // x, y, button
        MouseUp,     // x, y, button (also when released outside the window)
        MouseWheel,  // x, y, wheelDelta (only its sign matters to the game)
        MouseLeave,  // the pointer left the window
        FocusLost,
        FocusGained,
        Resize,  // width, height of the window
        Close,
    };
    Kind kind = Kind::MouseMove;
    double x = 0;
    double y = 0;
    MouseButton button = MouseButton::Left;
    int wheelDelta = 0;
    std::uint32_t keyCode = 0;
    std::uint32_t charCode = 0;
    int width = 0;
    int height = 0;
};

}  // namespace pf
