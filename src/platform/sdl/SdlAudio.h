#pragma once
// Sound effects and music through SDL_mixer: whole files decoded into memory, one mixer channel per
// playing sound, handles that carry a generation (see ChannelGenerations).

#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/ChannelGenerations.h"

struct Mix_Chunk;

namespace pf {

class SdlAudio : public AudioDevice {
public:
    static constexpr int kDefaultChannels = 32;

    // Opens the default output device; nothing (and a log line) when there is none.
    static std::unique_ptr<SdlAudio> open(int channels = kDefaultChannels);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    SoundId load(const std::vector<std::uint8_t>& fileBytes, const std::string& name) override;
    SoundHandle play(SoundId sound, int loops, double volume, double pan) override;
    void stop(SoundHandle handle) override;
    void setVolumePan(SoundHandle handle, double volume, double pan) override;
    bool isPlaying(SoundHandle handle) const override;
    void setChannelCount(int channels) override;

private:
    explicit SdlAudio(int channels);
    int freeChannel() const;
    static void applyLevels(int channel, double volume, double pan);

    std::vector<Mix_Chunk*> sounds_;
    ChannelGenerations owners_;
    int channels_ = 0;
};

}  // namespace pf
