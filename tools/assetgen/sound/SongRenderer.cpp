/*
 * Renders a Song into a stereo buffer in a fixed order. It builds a kick envelope, then renders
 * every note into three buses: dry, hall send and echo send. It runs the echo and the reverb over
 * their buses, sums the returns, removes rumble and masters. Looping songs wrap notes, kicks and
 * effect tails round to the start. Other songs cut them at the end of the song plus its tail.
 */
#include "assetgen/sound/SongRenderer.h"

#include <algorithm>
#include <cmath>

#include "assetgen/sound/DelayLine.h"
#include "assetgen/sound/OnePoleFilter.h"
#include "assetgen/sound/Reverb.h"

namespace bh::assetgen {
namespace {

// The RMS level, in dB below full scale, that the mix is raised or lowered to before saturation.
constexpr double kLoudnessRmsDb = -17;

struct Buses {
    Stereo dry, hall, echo;
    explicit Buses(std::size_t frames) : dry(frames), hall(frames), echo(frames) {}
};

// 0..1 after each kick: a quick rise, then a 0.12 s fall.
Mono kickEnvelope(const Song& song, std::size_t frames, int rate) {
    // For each kick, a 0.5 s window; overlapping kicks keep the larger value rather than summing.
    Mono env(frames, 0.0);
    for (const Part& part : song.parts) {
        if (part.instrument != Instrument::Kick) continue;
        for (const Note& note : part.notes) {
            const std::size_t start = SongRenderer::frameOf(song, note.beat, rate);
            for (std::size_t j = 0; j < framesOf(0.5, rate); ++j) {
                const double t = static_cast<double>(j) / rate;
                // Linear rise over 4 ms, then decay with a 0.12 s time constant, e.g. 0.124 s
                // after the kick it is e^-1, about 0.37, times the velocity.
                const double shape = (t < 0.004 ? t / 0.004 : std::exp(-(t - 0.004) / 0.12)) * note.velocity;
                std::size_t at = start + j;
                // A looping song wraps the envelope to its start; otherwise the rest is dropped.
                if (at >= frames) {
                    if (!song.loop) break;
                    at %= frames;
                }
                env[at] = std::max(env[at], shape);
            }
        }
    }
    return env;
}

// Deterministic and distinct per song seed, part and note, so renders repeat exactly.
std::uint64_t noteSeed(const Song& song, std::size_t part, std::size_t note) {
    return song.seed * 1000003 + part * 7919 + note * 104729 + 1;
}

void mixPart(const Song& song, std::size_t index, const Mono& kick, Buses& buses, int rate) {
    const Part& part = song.parts[index];
    // Pan reduces only the far side: pan 0 gives 1 and 1; pan 0.5 gives left 0.5 and right 1, both
    // times the gain.
    const double left = part.gain * std::min(1.0, 1 - part.pan);
    const double right = part.gain * std::min(1.0, 1 + part.pan);
    const std::size_t frames = buses.dry.size();
    for (std::size_t n = 0; n < part.notes.size(); ++n) {
        const Note& note = part.notes[n];
        // The note's length is converted from beats to seconds; e.g. 2 beats at 120 bpm is 1 s.
        const NoteEvent event{note.beats * song.secondsPerBeat(), note.pitch, note.velocity, noteSeed(song, index, n)};
        const Stereo sound = renderNote(part.instrument, event, rate);
        const std::size_t start = SongRenderer::frameOf(song, note.beat, rate);
        for (std::size_t i = 0; i < sound.size(); ++i) {
            std::size_t at = start + i;
            // Note tails past the end wrap into a loop and are cut otherwise.
            if (at >= frames) {
                if (!song.loop) break;
                at %= frames;
            }
            // With duck 0.5 and a full-velocity kick just hit, the part drops to half; the ducked
            // signal also feeds both sends.
            const double duck = 1 - part.duck * kick[at];
            const double l = sound.left[i] * left * duck;
            const double r = sound.right[i] * right * duck;
            buses.dry.left[at] += l;
            buses.dry.right[at] += r;
            buses.hall.left[at] += l * part.reverbSend;
            buses.hall.right[at] += r * part.reverbSend;
            buses.echo.left[at] += l * part.delaySend;
            buses.echo.right[at] += r * part.delaySend;
        }
    }
}

// A ping-pong echo: each repeat crosses to the other side and loses some highs.
void echo(const Song& song, Stereo& bus, int rate) {
    // Echo time in fractional samples: 0.75 beats at 120 bpm and 44.1 kHz is 16537.5.
    const double delay = song.delayBeats * song.secondsPerBeat() * rate;
    DelayLine left(static_cast<std::size_t>(delay) + 2), right(static_cast<std::size_t>(delay) + 2);
    OnePoleFilter toneL(3500, rate), toneR(3500, rate);
    // A loop runs the bus twice and keeps only the second pass, so echoes of the end sound at the
    // start.
    const int passes = song.loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < bus.size(); ++i) {
            const double outL = left.read(delay);
            const double outR = right.read(delay);
            // The input enters only the left line; each side's output is filtered and fed to the
            // other, so repeats alternate sides and darken.
            left.write(0.5 * (bus.left[i] + bus.right[i]) + toneR.low(outR) * song.delayFeedback);
            right.write(toneL.low(outL) * song.delayFeedback);
            if (pass == passes - 1) {
                bus.left[i] = outL;
                bus.right[i] = outR;
            }
        }
    }
}

void removeRumble(Mono& samples, bool loop, int rate) {
    // Subtracting a 28 Hz low-pass leaves a high-pass that removes the DC offset and sub-bass.
    OnePoleFilter filter(28, rate);
    // For a loop, one silent pass settles the filter on the signal, so the start does not step.
    if (loop) {
        for (double s : samples) filter.low(s);
    }
    for (double& s : samples) s = s - filter.low(s);
}

// Loud enough against the effects, with the peaks rounded off instead of clipped.
void master(const Song& song, Stereo& mix) {
    double sum = 0;
    for (std::size_t i = 0; i < mix.size(); ++i) sum += mix.left[i] * mix.left[i] + mix.right[i] * mix.right[i];
    // RMS over both channels together; the max guards an empty mix against division by zero.
    const double rms = std::sqrt(sum / static_cast<double>(2 * std::max<std::size_t>(mix.size(), 1)));
    // A silent mix is left as it is.
    if (rms <= 0) return;
    // E.g. an RMS of 0.05 gives a gain of about 0.1413 / 0.05, about 2.83.
    const double gain = std::pow(10.0, kLoudnessRmsDb / 20) / rms;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        // tanh rounds the peaks off smoothly and keeps every sample inside -1..1.
        mix.left[i] = std::tanh(mix.left[i] * gain);
        mix.right[i] = std::tanh(mix.right[i] * gain);
    }
    normalisePeak(mix, song.peakDb);
}

}  // namespace

std::size_t SongRenderer::frameOf(const Song& song, double beat, int rate) {
    // Rounds to the nearest frame: beat 4 at 120 bpm and 44.1 kHz is 88200.
    return static_cast<std::size_t>(std::llround(beat * song.secondsPerBeat() * rate));
}

Stereo SongRenderer::render(const Song& song, int rate) {
    // A loop is exactly its bars long; a non-looping song gets `tailSeconds` more for its decay.
    std::size_t frames = frameOf(song, song.beats(), rate);
    if (!song.loop) frames += framesOf(song.tailSeconds, rate);
    Buses buses(frames);
    // The kick envelope is built before any part is mixed, since every part's ducking reads it.
    const Mono kick = kickEnvelope(song, frames, rate);
    for (std::size_t p = 0; p < song.parts.size(); ++p) mixPart(song, p, kick, buses, rate);

    // Effects run only after every part has been added to the send buses.
    echo(song, buses.echo, rate);
    Reverb hall(song.reverbSize, song.reverbDamping, rate);
    hall.processBuffer(buses.hall, song.loop);
    Stereo mix(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        mix.left[i] =
            buses.dry.left[i] + song.reverbReturn * buses.hall.left[i] + song.delayReturn * buses.echo.left[i];
        mix.right[i] =
            buses.dry.right[i] + song.reverbReturn * buses.hall.right[i] + song.delayReturn * buses.echo.right[i];
    }
    removeRumble(mix.left, song.loop, rate);
    removeRumble(mix.right, song.loop, rate);
    master(song, mix);
    return mix;
}

}  // namespace bh::assetgen
