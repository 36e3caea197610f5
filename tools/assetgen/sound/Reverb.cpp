/*
 * A stereo hall reverb whose delay lengths are given in samples at 44.1 kHz and scaled to the
 * render rate. Each side keeps its own combs and all-passes, and every call to process advances
 * all of them by one sample, so samples must be fed in order.
 */
#include "assetgen/sound/Reverb.h"

namespace bh::assetgen {
namespace {

// The right side's lines are each longer by kStereoSpread, so the two sides decorrelate.
constexpr int kCombTunings[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};  // samples at 44.1 kHz
constexpr int kAllPassTunings[4] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr double kInputGain = 0.015;

// Rescales a 44.1 kHz length and truncates: 1116 at 48000 Hz gives 1214.
std::size_t scaled(int samples, int rate) {
    return static_cast<std::size_t>(samples * static_cast<double>(rate) / 44100.0);
}

}  // namespace

// size 0..1 maps feedback to 0.7..0.98; damping 0..1 maps to 0..0.4, e.g. size 0.5 gives 0.84.
Reverb::Reverb(double size, double damping, int rate) : feedback_(0.7 + 0.28 * size), damping_(0.4 * damping) {
    for (int i = 0; i < 8; ++i) {
        combsL_[i].buffer.assign(scaled(kCombTunings[i], rate), 0.0);
        combsR_[i].buffer.assign(scaled(kCombTunings[i] + kStereoSpread, rate), 0.0);
    }
    for (int i = 0; i < 4; ++i) {
        allPassL_[i].buffer.assign(scaled(kAllPassTunings[i], rate), 0.0);
        allPassR_[i].buffer.assign(scaled(kAllPassTunings[i] + kStereoSpread, rate), 0.0);
    }
}

double Reverb::comb(Comb& c, double in) const {
    const double out = c.buffer[c.at];
    // A one-pole low-pass in the feedback path, so each trip around loses highs and the tail
    // darkens.
    c.store = out * (1 - damping_) + c.store * damping_;
    c.buffer[c.at] = in + c.store * feedback_;
    if (++c.at == c.buffer.size()) c.at = 0;
    return out;
}

double Reverb::allPass(AllPass& a, double in) {
    const double delayed = a.buffer[a.at];
    // A Schroeder all-pass with gain 0.5: it smears the echoes in time without colouring the
    // overall level much.
    const double out = delayed - in;
    a.buffer[a.at] = in + delayed * 0.5;
    if (++a.at == a.buffer.size()) a.at = 0;
    return out;
}

void Reverb::process(double inLeft, double inRight, double& outLeft, double& outRight) {
    // Both inputs are summed to mono and scaled down, since the eight comb outputs are added
    // together.
    const double in = (inLeft + inRight) * kInputGain;
    double left = 0;
    double right = 0;
    for (int i = 0; i < 8; ++i) {
        left += comb(combsL_[i], in);
        right += comb(combsR_[i], in);
    }
    for (int i = 0; i < 4; ++i) {
        left = allPass(allPassL_[i], left);
        right = allPass(allPassR_[i], right);
    }
    outLeft = left;
    outRight = right;
}

void Reverb::processBuffer(Stereo& buffer, bool circular) {
    const std::size_t n = buffer.size();
    // The first pass only fills the delay lines and its output is discarded, so the kept pass
    // starts with the tail of the buffer's end.
    if (circular) {
        double l = 0;
        double r = 0;
        for (std::size_t i = 0; i < n; ++i) process(buffer.left[i], buffer.right[i], l, r);
    }
    for (std::size_t i = 0; i < n; ++i) process(buffer.left[i], buffer.right[i], buffer.left[i], buffer.right[i]);
}

}  // namespace bh::assetgen
