/*
 * Implements the synthesiser's pitch conversions and buffer helpers. Each function works directly
 * on the values or vectors passed in and keeps no state.
 */
#include "assetgen/sound/Dsp.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace bh::assetgen {

// Worked example: note 81 gives 440 × 2 = 880 Hz, and note 60 gives about 261.6 Hz.
double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

int noteNumber(std::string_view name) {
    // The table is indexed by letter minus 'A'. For example, "C#5" gives C = 0, then # makes 1,
    // and octave 5 gives 12 × 6 + 1 = 73. "A4" gives 12 × 5 + 9 = 69.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note " + std::string(name));
    int semitone = kSemitones[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#')
        ++semitone, ++at;
    else if (name[at] == 'b')
        --semitone, ++at;
    // Exactly one octave digit must close the name, so octaves run 0 to 9 and any trailing text is
    // rejected.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') {
        throw std::invalid_argument("bad note " + std::string(name));
    }
    return 12 * (name[at] - '0' + 1) + semitone;
}

std::size_t framesOf(double seconds, int rate) { return static_cast<std::size_t>(std::lround(seconds * rate)); }

void fadeEdges(Mono& samples, double seconds, int rate) {
    // n is capped at half the buffer so the rising and falling fades never overlap. The first and
    // last samples get gain 0.
    const std::size_t n = std::min(framesOf(seconds, rate), samples.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const double gain = static_cast<double>(i) / static_cast<double>(n);
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}

void fadeOut(Mono& samples, double seconds, int rate) {
    const std::size_t n = std::min(framesOf(seconds, rate), samples.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The half-cosine gain is 0 on the final sample and rises to just under 1 at n samples
        // from the end.
        const double gain = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(n));
        samples[samples.size() - 1 - i] *= gain;
    }
}

double peakOf(const Mono& samples) {
    double peak = 0;
    for (double s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

void normalisePeak(Mono& samples, double peakDb) {
    const double peak = peakOf(samples);
    if (peak <= 0) return;
    // Worked example: peakDb -1 targets about 0.891, so a peak of 0.5 gets a gain of about 1.78.
    const double gain = std::pow(10.0, peakDb / 20) / peak;
    for (double& s : samples) s *= gain;
}

void normalisePeak(Stereo& samples, double peakDb) {
    const double peak = std::max(peakOf(samples.left), peakOf(samples.right));
    if (peak <= 0) return;
    const double gain = std::pow(10.0, peakDb / 20) / peak;
    for (double& s : samples.left) s *= gain;
    for (double& s : samples.right) s *= gain;
}

void mixInto(Mono& dst, const Mono& src, std::size_t offset, double gain, bool wrap) {
    // Returning on an empty dst avoids the modulo by zero below. With wrap, a src longer than dst
    // keeps wrapping and accumulates on top of itself.
    if (dst.empty()) return;
    for (std::size_t i = 0; i < src.size(); ++i) {
        std::size_t at = offset + i;
        if (at >= dst.size()) {
            if (!wrap) break;
            at %= dst.size();
        }
        dst[at] += src[i] * gain;
    }
}

}  // namespace bh::assetgen
