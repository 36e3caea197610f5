#pragma once
// Sound output that plays nothing and records every call, per channel. Handles follow the same
// generation rules as the real device; a channel limit lets tests run out of channels.

#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/ChannelGenerations.h"

namespace pf {

class RecordingAudio : public AudioDevice {
public:
    struct Call {
        enum class Kind { Play, Stop, SetVolumePan, Finish };
        Kind kind = Kind::Play;
        int channel = -1;
        SoundId sound = -1;
        int loops = 0;
        double volume = 0;
        double pan = 0;
    };
    struct Channel {
        bool playing = false;
        SoundId sound = -1;
        int loops = 0;
        double volume = 0;
        double pan = 0;
    };

    // channelLimit caps the channels whatever setChannelCount asks for.
    explicit RecordingAudio(int channelLimit = 32, int channels = 32);

    SoundId load(std::vector<std::uint8_t> fileBytes, const std::string& name) override;
    SoundHandle play(SoundId sound, int loops, double volume, double pan) override;
    void stop(SoundHandle handle) override;
    void setVolumePan(SoundHandle handle, double volume, double pan) override;
    bool isPlaying(SoundHandle handle) const override;
    void setChannelCount(int channels) override;

    // A sound on the channel reaching its natural end.
    void finish(int channel);
    void setChannelLimit(int limit);

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    const std::vector<Channel>& channels() const { return channels_; }
    const std::vector<std::string>& loadedNames() const { return names_; }
    int playingCount() const;

private:
    void resizeChannels();

    std::vector<std::string> names_;  // by sound id
    std::vector<Channel> channels_;
    std::vector<Call> calls_;
    ChannelGenerations owners_;
    int requested_;
    int limit_;
};

}  // namespace pf
