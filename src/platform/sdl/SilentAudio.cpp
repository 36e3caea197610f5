/*
 * Gives each loaded sound a new id; empty bytes give -1.
 */
#include "platform/sdl/SilentAudio.h"

namespace pf {

SoundId SilentAudio::load(std::vector<std::uint8_t> fileBytes, const std::string&) {
    return fileBytes.empty() ? -1 : next_++;
}

}  // namespace pf
