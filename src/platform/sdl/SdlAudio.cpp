#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/sdl/SoundLevels.h"

namespace pf {

std::unique_ptr<SdlAudio> SdlAudio::open(int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        PF_LOG(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        PF_LOG(std::string("No sound: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Ogg Vorbis is loaded on demand; without it only WAV files play.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) PF_LOG(std::string("No Ogg Vorbis support: ") + Mix_GetError());
    return std::unique_ptr<SdlAudio>(new SdlAudio(channels));
}

SdlAudio::SdlAudio(int channels) { setChannelCount(channels); }

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : sounds_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundId SdlAudio::load(const std::vector<std::uint8_t>& fileBytes, const std::string& name) {
    if (fileBytes.empty()) return -1;
    SDL_RWops* stream = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
    if (!stream) return -1;
    // Closed here: the mixer leaks the stream when it cannot decode it. The chunk holds its own copy.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 0);
    SDL_RWclose(stream);
    if (!chunk) {
        PF_LOG("Could not decode sound " + name + ": " + Mix_GetError());
        return -1;
    }
    sounds_.push_back(chunk);
    return static_cast<SoundId>(sounds_.size() - 1);
}

int SdlAudio::freeChannel() const {
    for (int channel = 0; channel < channels_; ++channel) {
        if (!Mix_Playing(channel)) return channel;
    }
    return -1;
}

void SdlAudio::applyLevels(int channel, double volume, double pan) {
    Mix_Volume(channel, mixerVolume(volume));
    const PanGains gains = panGains(pan);
    Mix_SetPanning(channel, gains.left, gains.right);
}

SoundHandle SdlAudio::play(SoundId sound, int loops, double volume, double pan) {
    if (sound < 0 || static_cast<std::size_t>(sound) >= sounds_.size()) return {};
    // Only this thread starts sounds, so a channel found idle stays idle until we play on it, and its
    // levels are set before the first sample mixes.
    const int channel = freeChannel();
    if (channel < 0) return {};
    applyLevels(channel, volume, pan);
    if (Mix_PlayChannel(channel, sounds_[static_cast<std::size_t>(sound)], loops < 0 ? -1 : loops) < 0) return {};
    return owners_.start(channel);
}

void SdlAudio::stop(SoundHandle handle) {
    if (owners_.owns(handle)) Mix_HaltChannel(handle.channel);
}

void SdlAudio::setVolumePan(SoundHandle handle, double volume, double pan) {
    if (owners_.owns(handle)) applyLevels(handle.channel, volume, pan);
}

bool SdlAudio::isPlaying(SoundHandle handle) const {
    return owners_.owns(handle) && handle.channel < channels_ && Mix_Playing(handle.channel) != 0;
}

void SdlAudio::setChannelCount(int channels) { channels_ = Mix_AllocateChannels(std::max(0, channels)); }

}  // namespace pf
