#pragma once
// Turns a song into stereo samples: every note through its instrument, mixed by the parts' gains,
// pans and sends into an echo and a hall, the kick pumping the parts that duck, then a master that
// removes rumble, evens the loudness and sets the peak.
//
// A looping song is rendered circularly: what rings past the end is added at the start, and the
// echo and the hall run over the loop twice, so the last sample flows into the first.

#include "assetgen/sound/Song.h"

namespace bh::assetgen {

class SongRenderer {
public:
    static Stereo render(const Song& song, int rate = kSampleRate);
    // The frame where a beat starts.
    static std::size_t frameOf(const Song& song, double beat, int rate = kSampleRate);
};

}  // namespace bh::assetgen
