#pragma once
// Shared ground of the synthesiser: the sample rate, pitch names and whole-buffer operations.
// Samples are doubles in -1..1; every step is plain arithmetic on seeded inputs, so a recipe
// renders the same samples on every run.

#include <cstddef>
#include <string_view>
#include <vector>

namespace bh::assetgen {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<double>;

struct Stereo {
    Mono left;
    Mono right;
    explicit Stereo(std::size_t frames = 0) : left(frames), right(frames) {}
    std::size_t size() const { return left.size(); }
};

// MIDI note number (69 = A4) to frequency.
double midiHz(double note);
// A note name ("A4", "C#5", "Bb3") to its MIDI number; throws std::invalid_argument on bad text.
int noteNumber(std::string_view name);

// Whole seconds (or fractions) to a sample count at a rate.
std::size_t framesOf(double seconds, int rate = kSampleRate);

// Linear fades over the first and last `seconds`, so no sound starts or ends with a click.
void fadeEdges(Mono& samples, double seconds, int rate = kSampleRate);
// A smooth (half-cosine) fade to silence over the last `seconds`.
void fadeOut(Mono& samples, double seconds, int rate = kSampleRate);
// Scales so that the largest magnitude is `peakDb` dBFS (nothing for silence).
void normalisePeak(Mono& samples, double peakDb);
void normalisePeak(Stereo& samples, double peakDb);
// Adds src * gain into dst from `offset` on; with wrap, what runs past the end continues at the start.
void mixInto(Mono& dst, const Mono& src, std::size_t offset, double gain = 1, bool wrap = false);
double peakOf(const Mono& samples);

}  // namespace bh::assetgen
