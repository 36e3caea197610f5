/*
 * Simulates a pool of channels for tests. load hands out sound ids by position in the name list,
 * and play takes the first idle channel. stop, setVolumePan and finish change the channel state
 * and append a Call describing each change. A handle is honoured only while owners_ says it owns
 * its channel. The channel count is the smaller of the requested count and the limit.
 */
#include "platform/headless/RecordingAudio.h"

#include <algorithm>

namespace pf {

RecordingAudio::RecordingAudio(int channelLimit, int channels) : requested_(channels), limit_(channelLimit) {
    resizeChannels();
}

void RecordingAudio::resizeChannels() {
    // For example, a request of 32 with a limit of 4 gives 4 channels, and negative values give 0.
    const auto count = static_cast<std::size_t>(std::max(0, std::min(requested_, limit_)));
    // Like the mixer, channels beyond a smaller count stop their sounds.
    for (std::size_t i = count; i < channels_.size(); ++i) channels_[i].playing = false;
    channels_.resize(count);
}

SoundId RecordingAudio::load(std::vector<std::uint8_t> fileBytes, const std::string& name) {
    // Empty bytes give -1 and record no name. Loading the same name twice gives two separate ids.
    if (fileBytes.empty()) return -1;
    names_.push_back(name);
    return static_cast<SoundId>(names_.size() - 1);
}

SoundHandle RecordingAudio::play(SoundId sound, int loops, double volume, double pan) {
    // An unknown id, or having no idle channel, returns a default handle and records no Call.
    if (sound < 0 || static_cast<std::size_t>(sound) >= names_.size()) return {};
    const auto idle = std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.playing; });
    if (idle == channels_.end()) return {};
    *idle = Channel{true, sound, loops, volume, pan};
    const int channel = static_cast<int>(idle - channels_.begin());
    calls_.push_back({Call::Kind::Play, channel, sound, loops, volume, pan});
    // The handle is made by owners_ for this channel index.
    return owners_.start(channel);
}

void RecordingAudio::stop(SoundHandle handle) {
    if (!owners_.owns(handle) || static_cast<std::size_t>(handle.channel) >= channels_.size()) return;
    Channel& channel = channels_[static_cast<std::size_t>(handle.channel)];
    // Stopping a channel that is already idle records nothing, so every recorded Stop matches an
    // earlier Play.
    if (!channel.playing) return;
    channel.playing = false;
    calls_.push_back({Call::Kind::Stop, handle.channel, channel.sound, channel.loops, channel.volume, channel.pan});
}

// Unlike stop, this records a Call even when the channel is idle, as long as the handle is owned.
void RecordingAudio::setVolumePan(SoundHandle handle, double volume, double pan) {
    if (!owners_.owns(handle) || static_cast<std::size_t>(handle.channel) >= channels_.size()) return;
    Channel& channel = channels_[static_cast<std::size_t>(handle.channel)];
    channel.volume = volume;
    channel.pan = pan;
    calls_.push_back({Call::Kind::SetVolumePan, handle.channel, channel.sound, channel.loops, volume, pan});
}

bool RecordingAudio::isPlaying(SoundHandle handle) const {
    return owners_.owns(handle) && static_cast<std::size_t>(handle.channel) < channels_.size() &&
           channels_[static_cast<std::size_t>(handle.channel)].playing;
}

void RecordingAudio::setChannelCount(int channels) {
    requested_ = channels;
    resizeChannels();
}

void RecordingAudio::setChannelLimit(int limit) {
    limit_ = limit;
    resizeChannels();
}

// finish takes a channel index, not a handle, so a test can end any playing sound. An out-of-range
// or idle channel is ignored.
void RecordingAudio::finish(int channel) {
    if (channel < 0 || static_cast<std::size_t>(channel) >= channels_.size()) return;
    Channel& state = channels_[static_cast<std::size_t>(channel)];
    if (!state.playing) return;
    state.playing = false;
    calls_.push_back({Call::Kind::Finish, channel, state.sound, state.loops, state.volume, state.pan});
}

int RecordingAudio::playingCount() const {
    return static_cast<int>(
        std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.playing; }));
}

}  // namespace pf
