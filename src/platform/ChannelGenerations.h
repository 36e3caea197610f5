#pragma once
// Which sound owns each mixer channel. Every play gets a generation number never used before, so a
// handle kept from an earlier sound on a reused channel no longer matches and cannot stop or change
// the newer one.

#include <cstdint>
#include <vector>

#include "platform/Backend.h"

namespace pf {

class ChannelGenerations {
public:
    // Records a new sound on the channel and returns its handle.
    SoundHandle start(int channel);
    // True when the handle names the latest sound started on its channel.
    bool owns(SoundHandle handle) const;

private:
    std::vector<std::uint64_t> latest_;  // by channel; 0 = nothing started yet
    std::uint64_t next_ = 1;
};

}  // namespace pf
