#pragma once
// A stereo hall: eight damped feedback combs in parallel and four all-passes in series per side
// (the right side's delays a little longer, for width). Feed it a mono or stereo send; it returns
// only the reverberation.

#include <array>
#include <vector>

#include "assetgen/sound/Dsp.h"

namespace bh::assetgen {

class Reverb {
public:
    // size: 0..1, longer tails upwards; damping: 0..1, darker tails upwards.
    Reverb(double size, double damping, int rate = kSampleRate);
    void process(double inLeft, double inRight, double& outLeft, double& outRight);
    // The whole buffer (replaced by its reverberation). With `circular`, the buffer is a loop: it
    // runs through twice and keeps the second pass, so the tail of the end rings on at the start.
    void processBuffer(Stereo& buffer, bool circular);

private:
    struct Comb {
        std::vector<double> buffer;
        std::size_t at = 0;
        double store = 0;
    };
    struct AllPass {
        std::vector<double> buffer;
        std::size_t at = 0;
    };
    double comb(Comb& c, double in) const;
    static double allPass(AllPass& a, double in);

    std::array<Comb, 8> combsL_, combsR_;
    std::array<AllPass, 4> allPassL_, allPassR_;
    double feedback_;
    double damping_;
};

}  // namespace bh::assetgen
