/*
 * Stores, for each channel, the generation of the latest sound started there. Numbers come from a
 * counter starting at 1, so 0 can mean nothing was started; a negative channel gets an invalid
 * handle.
 */
#include "platform/ChannelGenerations.h"

namespace pf {

SoundHandle ChannelGenerations::start(int channel) {
    if (channel < 0) return {};
    const auto index = static_cast<std::size_t>(channel);
    if (index >= latest_.size()) latest_.resize(index + 1, 0);
    latest_[index] = next_++;
    return SoundHandle{channel, latest_[index]};
}

bool ChannelGenerations::owns(SoundHandle handle) const {
    if (!handle.valid()) return false;
    const auto index = static_cast<std::size_t>(handle.channel);
    return index < latest_.size() && latest_[index] != 0 && latest_[index] == handle.generation;
}

}  // namespace pf
