#pragma once
// What a recording audio device was asked to play, as names: an effect's id without its variant
// number ("room_move" for assets/sounds/room_move2.wav) and a music track as "music/" + its name.

#include <string>
#include <vector>

#include "platform/headless/RecordingAudio.h"

namespace bh::test {

inline std::string soundNameOf(const std::string& path) {
    std::string name = path.substr(path.rfind('/') + 1);
    name = name.substr(0, name.rfind('.'));
    if (path.find("/music/") != std::string::npos) return "music/" + name;
    while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.pop_back();  // no id ends in a digit
    return name;
}

// Every play call in order; without the music tracks when `music` is false.
inline std::vector<std::string> playedSounds(const pf::RecordingAudio& audio, bool music = true) {
    std::vector<std::string> names;
    for (const pf::RecordingAudio::Call& call : audio.calls()) {
        if (call.kind != pf::RecordingAudio::Call::Kind::Play) continue;
        std::string name = soundNameOf(audio.loadedNames().at(static_cast<std::size_t>(call.sound)));
        if (music || name.rfind("music/", 0) != 0) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace bh::test
