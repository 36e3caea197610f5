#pragma once
// SDL key symbols to the desktop virtual-key numbering of InputEvents.h. No SDL types here: the
// arguments are SDL_Keycode and SDL_Keymod values as plain integers.

#include <cstdint>

namespace pf {

// The key code for an SDL key symbol; 0 for keys the numbering has no code for.
std::uint32_t keyCodeFromSdl(std::int32_t sdlKey);

// The character a key types when no text event tells better: letters follow shift and caps lock,
// keypad digits follow num lock, other printable keys give their unshifted character. 0 if none.
std::uint32_t keyCharFromSdl(std::int32_t sdlKey, std::uint16_t sdlModifiers);

}  // namespace pf
