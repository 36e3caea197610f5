#pragma once
// The keyboard state behind the logical inputs: per key code, whether the key is down and whether
// that state is new since a new-press query last consumed it. Bound to the stage's key events.

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "input/InputUtil.h"

namespace pf {
class EventDispatcher;
class KeyboardEvent;
}  // namespace pf

namespace bh {

class KeyInputUtil : public InputUtil {
public:
    struct KeyState {
        bool enabled = false;  // the key is down
        bool isNew = false;    // not yet consumed by a new-press query
    };

    // The key code bound to each input, by Input index. Both rotations share the space key, and
    // so its one state record.
    static constexpr std::array<std::uint32_t, kInputCount> kBindings = {
        65,  // PAN_LEFT: A
        68,  // PAN_RIGHT: D
        87,  // PAN_UP: W
        83,  // PAN_DOWN: S
        37,  // MOVE_LEFT: left arrow
        39,  // MOVE_RIGHT: right arrow
        81,  // MOVE_UP: Q
        69,  // MOVE_DOWN: E
        32,  // ROTATE_L: space
        32,  // ROTATE_R: space
        13,  // SELECT: Enter
        8,   // CANCEL: Backspace
        27,  // MENU: Escape
    };

    // Listens to "keyDown" and "keyUp" on the stage until destroyed.
    explicit KeyInputUtil(pf::EventDispatcher& stage);
    ~KeyInputUtil() override;
    KeyInputUtil(const KeyInputUtil&) = delete;
    KeyInputUtil& operator=(const KeyInputUtil&) = delete;

    // The character code of the first character of s in lower case; 0 for an empty text.
    static int getKeyCode(const std::string& s);

    bool isDown(Input input, bool onlyNew = false) override;
    // Every key event, auto-repeats included, replaces the key's record with a new one.
    void handleKey(const pf::KeyboardEvent& event);

    std::map<std::uint32_t, KeyState> keys;  // a key never pressed has no record
    std::array<std::uint32_t, kInputCount> inputs{};

private:
    pf::EventDispatcher& _stage;
};

}  // namespace bh
