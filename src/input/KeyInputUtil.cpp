/*
 * Keeps one record per key code, filled from the stage's key events. Queries for a logical input
 * go through the code bound to it in inputs, which is copied from kBindings.
 */
#include "input/KeyInputUtil.h"

#include <cctype>

#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/KeyboardEvent.h"

namespace bh {

KeyInputUtil::KeyInputUtil(pf::EventDispatcher& stage) : inputs(kBindings), _stage(stage) {
    const auto listener = [this](pf::Event& event) {
        if (const auto* key = dynamic_cast<const pf::KeyboardEvent*>(&event)) handleKey(*key);
    };
    _stage.addEventListener(pf::EventType::KeyDown, listener, 0, pf::ListenerKey(this));
    _stage.addEventListener(pf::EventType::KeyUp, listener, 0, pf::ListenerKey(this));
}

KeyInputUtil::~KeyInputUtil() {
    _stage.removeEventListener(pf::EventType::KeyDown, pf::ListenerKey(this));
    _stage.removeEventListener(pf::EventType::KeyUp, pf::ListenerKey(this));
}

int KeyInputUtil::getKeyCode(const std::string& s) {
    if (s.empty()) return 0;
    // The cast to unsigned char keeps std::tolower defined for characters above 127.
    return std::tolower(static_cast<unsigned char>(s.front()));
}

bool KeyInputUtil::isDown(Input input, bool onlyNew) {
    const auto found = keys.find(inputs[static_cast<std::size_t>(input)]);
    // A key that was never pressed reads as up.
    if (found == keys.end()) return false;
    KeyState& state = found->second;
    if (onlyNew) {
        // A release also marks its record new, so a new-press query after a release answers false
        // and consumes it.
        if (!state.isNew) return false;
        state.isNew = false;
    }
    return state.enabled;
}

void KeyInputUtil::handleKey(const pf::KeyboardEvent& event) {
    keys[event.keyCode] = KeyState{event.type() == pf::EventType::KeyDown, true};
}

}  // namespace bh
