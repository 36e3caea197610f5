/*
 * Translates SDL key symbols into the program's key codes and into the character a key types.
 * Letters, digits, function keys and keypad digits map by arithmetic on runs of consecutive SDL
 * values. The remaining keys come from fixed switch tables, and anything unmapped gives 0.
 * keypadDigit serves both functions, so the keypad digit keys are recognised in one place.
 */
#include "platform/sdl/SdlKeyMap.h"

#include <SDL.h>

namespace pf {
namespace {

// Returns 0 to 9 for the keypad digit keys and 10 as the not-a-digit marker. SDLK_KP_0 is tested
// on its own because SDL places it after SDLK_KP_9, not before SDLK_KP_1.
std::uint32_t keypadDigit(std::int32_t sdlKey) {
    if (sdlKey == SDLK_KP_0) return 0;
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9) return static_cast<std::uint32_t>(sdlKey - SDLK_KP_1 + 1);
    return 10;  // not a keypad digit
}

}  // namespace

std::uint32_t keyCodeFromSdl(std::int32_t sdlKey) {
    // Lower-case SDL letters become upper-case codes, so SDLK_c gives 'C'.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return static_cast<std::uint32_t>(sdlKey - SDLK_a + 'A');
    // Top-row digits keep their own value, so SDLK_7 gives '7'.
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return static_cast<std::uint32_t>(sdlKey);
    // F1 to F12 map to 112 to 123. For example, F5 gives 112 + 4 = 116.
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return static_cast<std::uint32_t>(112 + sdlKey - SDLK_F1);
    // Keypad digits map to 96 to 105, so keypad 3 gives 99. Num lock does not matter for the code.
    if (const auto digit = keypadDigit(sdlKey); digit < 10) return 96 + digit;
    switch (sdlKey) {
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return 9;
        // Main and keypad Enter share one code, as do the left and right variants of each modifier
        // key below.
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return 13;
        case SDLK_LGUI:
        case SDLK_RGUI: return 15;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return 16;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return 17;
        case SDLK_LALT:
        case SDLK_RALT: return 18;
        case SDLK_PAUSE: return 19;
        case SDLK_CAPSLOCK: return 20;
        case SDLK_ESCAPE: return 27;
        case SDLK_SPACE: return 32;
        case SDLK_PAGEUP: return 33;
        case SDLK_PAGEDOWN: return 34;
        case SDLK_END: return 35;
        case SDLK_HOME: return 36;
        case SDLK_LEFT: return 37;
        case SDLK_UP: return 38;
        case SDLK_RIGHT: return 39;
        case SDLK_DOWN: return 40;
        case SDLK_INSERT: return 45;
        case SDLK_DELETE: return 46;
        case SDLK_KP_MULTIPLY: return 106;
        case SDLK_KP_PLUS: return 107;
        case SDLK_KP_MINUS: return 109;
        case SDLK_KP_PERIOD: return 110;
        case SDLK_KP_DIVIDE: return 111;
        case SDLK_NUMLOCKCLEAR: return 144;
        case SDLK_SCROLLLOCK: return 145;
        case SDLK_SEMICOLON: return 186;
        case SDLK_EQUALS: return 187;
        case SDLK_COMMA: return 188;
        case SDLK_MINUS: return 189;
        case SDLK_PERIOD: return 190;
        case SDLK_SLASH: return 191;
        case SDLK_BACKQUOTE: return 192;
        case SDLK_LEFTBRACKET: return 219;
        case SDLK_BACKSLASH: return 220;
        case SDLK_RIGHTBRACKET: return 221;
        case SDLK_QUOTE: return 222;
        default: return 0;
    }
}

std::uint32_t keyCharFromSdl(std::int32_t sdlKey, std::uint16_t sdlModifiers) {
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) {
        // Shift and caps lock cancel each other. Either one alone gives upper case; both together
        // give lower case.
        const bool upper = ((sdlModifiers & KMOD_SHIFT) != 0) != ((sdlModifiers & KMOD_CAPS) != 0);
        return static_cast<std::uint32_t>(upper ? sdlKey - SDLK_a + 'A' : sdlKey);
    }
    // With num lock off, the keypad digits type nothing and return 0, though keyCodeFromSdl still
    // gives them a code.
    if (const auto digit = keypadDigit(sdlKey); digit < 10) return (sdlModifiers & KMOD_NUM) ? '0' + digit : 0;
    switch (sdlKey) {
        // The keypad operators type their character whatever the modifiers are.
        case SDLK_KP_ENTER: return '\r';
        case SDLK_KP_MULTIPLY: return '*';
        case SDLK_KP_PLUS: return '+';
        case SDLK_KP_MINUS: return '-';
        case SDLK_KP_DIVIDE: return '/';
        case SDLK_KP_PERIOD: return (sdlModifiers & KMOD_NUM) ? '.' : 0;
        default: break;
    }
    // Below the scancode range an SDL key symbol is the character the unshifted key types.
    if (sdlKey > 0 && sdlKey < SDLK_SCANCODE_MASK) return static_cast<std::uint32_t>(sdlKey);
    return 0;
}

}  // namespace pf
