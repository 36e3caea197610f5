/*
 * Renders one note event into a stereo buffer for the chosen instrument. renderNote switches on
 * the enum to a per-instrument function. Each function builds its sound in a per-sample loop from
 * seeded noise, oscillators, filters and envelopes. Buffers usually run past the note's length to
 * hold a release tail of fixed size, while the drums use fixed durations. Randomness comes only
 * from a NoiseSource seeded with the note's seed, and each call builds fresh oscillators and
 * filters, so the same event renders the same samples.
 */
#include "assetgen/sound/Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "assetgen/sound/DelayLine.h"
#include "assetgen/sound/Envelope.h"
#include "assetgen/sound/NoiseSource.h"
#include "assetgen/sound/OnePoleFilter.h"
#include "assetgen/sound/Oscillator.h"
#include "assetgen/sound/StateVariableFilter.h"

namespace bh::assetgen {
namespace {

// Converts cents to a frequency ratio at 1200 cents per octave. For example, cents(-9) is about
// 0.9948.
double cents(double c) { return std::pow(2.0, c / 1200); }

// Equal-power pan: -1 left .. 1 right.
void panGains(double pan, double& left, double& right) {
    // Pan -1 gives angle 0, so left = 1 and right = 0. Pan 0 gives π/4, so both sides are about
    // 0.707, and left² + right² stays 1 across the range.
    const double angle = (pan + 1) * kPi / 4;
    left = std::cos(angle);
    right = std::sin(angle);
}

// A mono voice rendered sample by sample, placed centrally.
Stereo monoNote(double seconds, int rate, const std::function<double(double t)>& sample) {
    // The sample function receives time in seconds and its value goes to both channels.
    Stereo out(framesOf(seconds, rate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double v = sample(static_cast<double>(i) / rate);
        out.left[i] = v;
        out.right[i] = v;
    }
    return out;
}

// Four detuned saw voices are spread across the stereo field, with a sine an octave below, through
// a low-pass filter per side whose cutoff moves with the envelope and a slow LFO.
Stereo warmPad(const NoteEvent& n, int rate) {
    constexpr double kRelease = 1.8;
    constexpr std::array<double, 4> kDetune = {-9, -3, 4, 10};
    constexpr std::array<double, 4> kPan = {-0.7, -0.25, 0.25, 0.7};
    NoiseSource noise(n.seed);
    std::array<Oscillator, 4> voices;
    // Starting phases come from the note's seed, so the voices don't begin in phase yet repeat
    // across runs.
    for (auto& v : voices) v = Oscillator(noise.uniform(), rate);
    Oscillator sub(0, rate);
    StateVariableFilter filterL(rate), filterR(rate);
    const double hz = midiHz(n.pitch);
    Stereo out(framesOf(n.length + kRelease, rate));
    double lfoPhase = noise.uniform();
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double env = envelope::adsr(t, n.length, 0.9, 1.2, 0.8, kRelease);
        // Filter settings are recomputed every 16 samples rather than every sample. Worked
        // example: env 1, velocity 1 and LFO 0 give a 1400 Hz cutoff. The right filter sits 4%
        // higher to widen the image.
        if (i % 16 == 0) {
            const double lfo = std::sin(2 * kPi * (lfoPhase + 0.13 * t));
            const double cutoff = 500 + 900 * env * n.velocity + 180 * lfo;
            filterL.set(cutoff, 0.9);
            filterR.set(cutoff * 1.04, 0.9);
        }
        double left = 0;
        double right = 0;
        for (std::size_t v = 0; v < voices.size(); ++v) {
            const double s = voices[v].saw(hz * cents(kDetune[v]));
            double gl, gr;
            panGains(kPan[v], gl, gr);
            left += s * gl;
            right += s * gr;
        }
        // The sub-octave sine is added after the filters, so it stays unfiltered and centred.
        const double low = 0.35 * sub.sine(hz / 2);
        out.left[i] = (filterL.low(left * 0.3) + low) * env * n.velocity;
        out.right[i] = (filterR.low(right * 0.3) + low) * env * n.velocity;
    }
    return out;
}

Stereo glassPad(const NoteEvent& n, int rate) {
    constexpr double kRelease = 2.5;
    NoiseSource noise(n.seed);
    Oscillator a(noise.uniform(), rate), b(noise.uniform(), rate), c(noise.uniform(), rate), d(0, rate);
    const double hz = midiHz(n.pitch);
    Stereo out(framesOf(n.length + kRelease, rate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double env = envelope::adsr(t, n.length, 1.8, 2.0, 0.85, kRelease);
        // Adding the pitch to the phase makes each pitch's 0.21 Hz shimmer start at a different
        // point. The octave sines crossfade between sides, with shimmer on the left and 1 -
        // shimmer on the right.
        const double shimmer = 0.5 + 0.5 * std::sin(2 * kPi * 0.21 * t + n.pitch);
        const double left = 0.5 * a.triangle(hz * cents(-5)) + 0.35 * c.sine(hz * 2 * cents(3)) * shimmer;
        const double right = 0.5 * b.triangle(hz * cents(5)) + 0.35 * d.sine(hz * 2 * cents(-3)) * (1 - shimmer);
        out.left[i] = left * env * n.velocity * 0.6;
        out.right[i] = right * env * n.velocity * 0.6;
    }
    return out;
}

Stereo strings(const NoteEvent& n, int rate) {
    constexpr double kRelease = 1.4;
    // Five saws are detuned by up to ±15 cents and panned from -0.8 to 0.8. The filters are set
    // once because their cutoffs never change.
    constexpr std::array<double, 5> kDetune = {-14, -6, 0, 7, 15};
    constexpr std::array<double, 5> kPan = {-0.8, -0.4, 0, 0.4, 0.8};
    NoiseSource noise(n.seed);
    std::array<Oscillator, 5> voices;
    for (auto& v : voices) v = Oscillator(noise.uniform(), rate);
    StateVariableFilter filterL(rate), filterR(rate);
    filterL.set(2200, 0.6);
    filterR.set(2300, 0.6);
    const double hz = midiHz(n.pitch);
    Stereo out(framesOf(n.length + kRelease, rate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double env = envelope::adsr(t, n.length, 1.2, 1.0, 0.9, kRelease);
        // A ±6 cent vibrato at 4.8 Hz is applied equally to every voice.
        const double vibrato = cents(6 * std::sin(2 * kPi * 4.8 * t));
        double left = 0;
        double right = 0;
        for (std::size_t v = 0; v < voices.size(); ++v) {
            const double s = voices[v].saw(hz * cents(kDetune[v]) * vibrato);
            double gl, gr;
            panGains(kPan[v], gl, gr);
            left += s * gl;
            right += s * gr;
        }
        out.left[i] = filterL.low(left * 0.25) * env * n.velocity;
        out.right[i] = filterR.low(right * 0.25) * env * n.velocity;
    }
    return out;
}

// A plucked string: a delay line about one period long is excited by one period of filtered noise.
// Each pass is averaged with the previous sample and scaled by a loop gain, so the tone darkens
// and decays.
Stereo pluck(const NoteEvent& n, int rate) {
    const double hz = midiHz(n.pitch);
    const double period = rate / hz;
    // The ring time is 2.4 s at MIDI 60 and shrinks by 0.05 s per semitone up, clamped to 0.6–3.0
    // s.
    const double ring = std::clamp(2.4 - (n.pitch - 60) * 0.05, 0.6, 3.0);  // seconds to fade by 60 dB
    // hz passes per second over ring seconds multiply to 0.001. Worked example: at MIDI 60, hz =
    // 261.6 and ring = 2.4 give a loop gain of about 0.98906. afterGate makes the string die
    // within 0.25 s once the note ends.
    const double loopGain = std::pow(0.001, 1 / (ring * hz));
    const double afterGate = std::pow(0.001, 1 / (0.25 * hz));
    NoiseSource noise(n.seed);
    DelayLine loop(static_cast<std::size_t>(period) + 4);
    OnePoleFilter exciteTone(1500 + 4000 * n.velocity, rate);
    OnePoleFilter body(5000, rate);
    const std::size_t burst = static_cast<std::size_t>(period);
    double previous = 0;
    // The note is cut at 1.1 × ring at most, since by then the loop is below -60 dB.
    const double seconds = std::min(n.length + 0.3, ring * 1.1);
    return monoNote(seconds, rate, [&, i = std::size_t{0}](double t) mutable {
        const double excite = i++ < burst ? exciteTone.low(noise.next()) : 0;
        // The two-point average adds half a sample of delay, so reading half a sample short keeps
        // the loop at one period and the pitch in tune.
        const double delayed = loop.read(period - 0.5);
        const double averaged = 0.5 * (delayed + previous);
        previous = delayed;
        const double y = excite + averaged * (t < n.length ? loopGain : afterGate);
        loop.write(y);
        return body.low(y) * n.velocity * 0.8 * envelope::gate(t, seconds, 0.004);
    });
}

// An electric-piano tone made by phase-modulating a carrier with a modulator at the pitch, whose
// depth decays with a 0.35 s time constant, plus a component at 14× the pitch that fades within
// about 20 ms for the attack. The note decays by pitch, and after the note's length a 0.12 s
// release takes over.
Stereo ePiano(const NoteEvent& n, int rate) {
    const double hz = midiHz(n.pitch);
    const double decay = std::clamp(1.6 - (n.pitch - 60) * 0.03, 0.5, 2.5);
    Oscillator carrier(0, rate), modulator(0, rate), tine(0, rate);
    const double seconds = n.length + 0.4;
    Stereo out = monoNote(seconds, rate, [&](double t) {
        const double index = (0.25 + 1.1 * n.velocity) * std::exp(-t / 0.35);
        const double tineIndex = 0.6 * n.velocity * std::exp(-t / 0.02);
        const double phaseOffset = index * modulator.sine(hz) / (2 * kPi) + tineIndex * tine.sine(hz * 14) / (2 * kPi);
        const double amp =
            envelope::percussive(t, 0.003, decay) * (t < n.length ? 1 : std::exp(-(t - n.length) / 0.12));
        return carrier.sinePm(hz, phaseOffset) * amp * n.velocity * 0.7;
    });
    // A slow tremolo between the sides, as the instrument's speakers do.
    for (std::size_t i = 0; i < out.size(); ++i) {
        // A ±15% tremolo at 3.2 Hz is applied in opposite directions to each side, so the sum of
        // the two channels stays constant.
        const double w = 0.15 * std::sin(2 * kPi * 3.2 * static_cast<double>(i) / rate);
        out.left[i] *= 1 + w;
        out.right[i] *= 1 - w;
    }
    return out;
}

// The modulator at 3.5× and the extra partial at 2.76× the pitch give inharmonic, bell-like
// overtones. The length is at least 0.5 s plus a 3.2 s tail whatever the note's length, and the
// final gate ramps the end over 10 ms.
Stereo bell(const NoteEvent& n, int rate) {
    const double hz = midiHz(n.pitch);
    Oscillator carrier(0, rate), modulator(0, rate), partial(0, rate);
    const double seconds = std::max(n.length, 0.5) + 3.2;
    return monoNote(seconds, rate, [&](double t) {
        const double index = 1.6 * n.velocity * std::exp(-t / 0.6);
        const double amp = envelope::percussive(t, 0.002, 1.1);
        const double body = carrier.sinePm(hz, index * modulator.sine(hz * 3.5) / (2 * kPi));
        const double ping = 0.25 * partial.sine(hz * 2.76) * std::exp(-t / 0.25);
        return (body + ping) * amp * n.velocity * 0.5 * envelope::gate(t, seconds, 0.01);
    });
}

Stereo bass(const NoteEvent& n, int rate) {
    const double hz = midiHz(n.pitch);
    Oscillator sine(0, rate), saw(0, rate);
    StateVariableFilter filter(rate);
    const double seconds = n.length + 0.12;
    return monoNote(seconds, rate, [&, i = 0](double t) mutable {
        const double env = envelope::adsr(t, n.length, 0.006, 0.35, 0.75, 0.05);
        // The filter sweeps down from 180 + 700 × velocity Hz (880 Hz at velocity 1) toward 180 Hz
        // with a 0.12 s time constant. tanh then soft-clips the sum.
        if (i++ % 16 == 0) filter.set(180 + 700 * std::exp(-t / 0.12) * n.velocity, 0.8);
        const double s = sine.sine(hz) + 0.45 * filter.low(saw.saw(hz));
        return std::tanh(1.3 * s) * env * n.velocity * 0.8;
    });
}

Stereo pulseBass(const NoteEvent& n, int rate) {
    const double hz = midiHz(n.pitch);
    Oscillator saw(0, rate), sub(0, rate);
    StateVariableFilter filter(rate);
    const double seconds = n.length + 0.08;
    return monoNote(seconds, rate, [&, i = 0](double t) mutable {
        const double env = envelope::adsr(t, n.length, 0.003, 0.2, 0.6, 0.03);
        // Updated every 8 samples, twice as often as bass, because this sweep is faster (0.07 s)
        // and reaches higher (up to 1760 Hz). The square wave an octave down thickens the low end.
        if (i++ % 8 == 0) filter.set(160 + 1600 * std::exp(-t / 0.07) * n.velocity, 1.6);
        const double s = filter.low(saw.saw(hz) + 0.6 * sub.square(hz / 2));
        return std::tanh(1.8 * s) * env * n.velocity * 0.7;
    });
}

Stereo lead(const NoteEvent& n, int rate) {
    const double hz = midiHz(n.pitch);
    NoiseSource noise(n.seed);
    Oscillator tri(0, rate), sine(0, rate);
    OnePoleFilter breath(2500, rate);
    const double seconds = n.length + 0.35;
    return monoNote(seconds, rate, [&](double t) {
        // Vibrato depth is zero for the first 0.25 s and grows linearly to 18 cents at 0.65 s. The
        // lowpassed noise adds breath.
        const double depth = std::clamp((t - 0.25) / 0.4, 0.0, 1.0) * 18;  // cents, after a while
        const double f = hz * cents(depth * std::sin(2 * kPi * 5.2 * t));
        const double env = envelope::adsr(t, n.length, 0.04, 0.3, 0.8, 0.12);
        const double tone = 0.7 * tri.triangle(f) + 0.3 * sine.sine(2 * f) + 0.05 * breath.low(noise.next());
        return tone * env * n.velocity * 0.6;
    });
}

Stereo sawLead(const NoteEvent& n, int rate) {
    const double hz = midiHz(n.pitch);
    // The two saws start half a cycle apart and are detuned ±6 cents against each other.
    Oscillator a(0, rate), b(0.5, rate);
    StateVariableFilter filter(rate);
    const double seconds = n.length + 0.3;
    return monoNote(seconds, rate, [&, i = 0](double t) mutable {
        const double depth = std::clamp((t - 0.3) / 0.3, 0.0, 1.0) * 14;
        const double f = hz * cents(depth * std::sin(2 * kPi * 5.8 * t));
        const double env = envelope::adsr(t, n.length, 0.01, 0.25, 0.7, 0.1);
        // The cutoff follows a fast percussive curve, peaking at 3100 Hz just after the attack and
        // decaying toward 900 Hz.
        if (i++ % 16 == 0) filter.set(900 + 2200 * envelope::percussive(t, 0.01, 0.3), 1.1);
        return filter.low(0.5 * a.saw(f * cents(-6)) + 0.5 * b.saw(f * cents(6))) * env * n.velocity * 0.7;
    });
}

Stereo kick(const NoteEvent& n, int rate) {
    NoiseSource noise(n.seed);
    Oscillator body(0.25, rate);
    StateVariableFilter click(rate);
    click.set(3000, 0.7);
    return monoNote(0.45, rate, [&](double t) {
        // The pitch drops from 156 Hz toward 46 Hz with a 35 ms time constant. The length is fixed
        // at 0.45 s, and the note's pitch and length are ignored.
        const double hz = 46 + 110 * std::exp(-t / 0.035);
        const double thump = body.sine(hz) * envelope::percussive(t, 0.001, 0.18);
        // High-passed noise decaying within a few milliseconds gives the beater click.
        const double tick = click.high(noise.next()) * std::exp(-t / 0.004) * 0.4;
        return std::tanh(1.6 * (thump + tick)) * n.velocity * envelope::gate(t, 0.45, 0.002);
    });
}

Stereo snare(const NoteEvent& n, int rate) {
    NoiseSource noise(n.seed);
    Oscillator low(0, rate), high(0, rate);
    StateVariableFilter band(rate);
    band.set(4200, 0.6);
    return monoNote(0.3, rate, [&](double t) {
        // Fixed tones at 185 and 330 Hz give the drum body, whatever the note's pitch, and
        // band-passed noise around 4.2 kHz gives the rattle.
        const double tone = (0.6 * low.sine(185) + 0.3 * high.sine(330)) * std::exp(-t / 0.05);
        const double rattle = band.band(noise.next()) * envelope::percussive(t, 0.001, 0.09) * 1.4;
        return (tone + rattle) * n.velocity * 0.7 * envelope::gate(t, 0.3, 0.002);
    });
}

Stereo clap(const NoteEvent& n, int rate) {
    NoiseSource noise(n.seed);
    StateVariableFilter band(rate);
    band.set(1400, 1.2);
    return monoNote(0.35, rate, [&](double t) {
        double env = 0;
        // Three 1 ms bursts at 0, 11 and 23 ms and a longer, quieter tail at 30 ms give the clap
        // shape. Taking the maximum rather than the sum keeps overlapping bursts from stacking.
        for (double burst : {0.0, 0.011, 0.023}) env = std::max(env, envelope::percussive(t - burst, 0.001, 0.008));
        env = std::max(env, 0.6 * envelope::percussive(t - 0.03, 0.002, 0.12));
        return band.band(noise.next()) * env * n.velocity * 1.3 * envelope::gate(t, 0.35, 0.002);
    });
}

Stereo hat(const NoteEvent& n, int rate, double decay) {
    NoiseSource noise(n.seed);
    StateVariableFilter filter(rate);
    filter.set(7500, 0.9);
    // Six time constants take the decay to about e^-6 ≈ 0.25%. The closed hat (0.035) therefore
    // lasts about 0.22 s and the open hat (0.22) about 1.33 s.
    const double seconds = decay * 6 + 0.01;
    return monoNote(seconds, rate, [&](double t) {
        return filter.high(noise.next()) * envelope::percussive(t, 0.0008, decay) * n.velocity * 0.45 *
               envelope::gate(t, seconds, 0.002);
    });
}

Stereo shaker(const NoteEvent& n, int rate) {
    NoiseSource noise(n.seed);
    StateVariableFilter filter(rate);
    filter.set(5500, 1.4);
    return monoNote(0.12, rate, [&](double t) {
        return filter.band(noise.next()) * envelope::percussive(t, 0.012, 0.03) * n.velocity * 0.5 *
               envelope::gate(t, 0.12, 0.002);
    });
}

Stereo tom(const NoteEvent& n, int rate) {
    Oscillator body(0.25, rate);
    const double hz = midiHz(n.pitch);
    return monoNote(0.6, rate, [&](double t) {
        // The pitch starts 1.5× high and settles to the note's pitch with a 50 ms time constant.
        const double f = hz * (1 + 0.5 * std::exp(-t / 0.05));
        return std::tanh(1.3 * body.sine(f)) * envelope::percussive(t, 0.001, 0.22) * n.velocity * 0.8 *
               envelope::gate(t, 0.6, 0.002);
    });
}

Stereo riser(const NoteEvent& n, int rate) {
    NoiseSource noise(n.seed);
    StateVariableFilter left(rate), right(rate);
    Stereo out(framesOf(n.length + 0.05, rate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double p = std::clamp(t / n.length, 0.0, 1.0);
        if (i % 16 == 0) {
            // The band-pass sweeps from 300 Hz to 9000 Hz across the note's length, since 300 ×
            // 30^p reaches 9000 when p = 1. The right side is offset by 10 Hz and draws its own
            // noise sample, which decorrelates the sides.
            left.set(300 * std::pow(30.0, p), 2.5);
            right.set(310 * std::pow(30.0, p), 2.5);
        }
        // The level rises with p², so most of the build comes near the end.
        const double env = p * p * envelope::gate(t, n.length + 0.05, 0.05) * n.velocity * 0.5;
        out.left[i] = left.band(noise.next()) * env;
        out.right[i] = right.band(noise.next()) * env;
    }
    return out;
}

}  // namespace

Stereo renderNote(Instrument instrument, const NoteEvent& note, int rate) {
    // An instrument value not listed here falls through to an empty Stereo.
    switch (instrument) {
        case Instrument::WarmPad: return warmPad(note, rate);
        case Instrument::GlassPad: return glassPad(note, rate);
        case Instrument::Strings: return strings(note, rate);
        case Instrument::Pluck: return pluck(note, rate);
        case Instrument::EPiano: return ePiano(note, rate);
        case Instrument::Bell: return bell(note, rate);
        case Instrument::Bass: return bass(note, rate);
        case Instrument::PulseBass: return pulseBass(note, rate);
        case Instrument::Lead: return lead(note, rate);
        case Instrument::SawLead: return sawLead(note, rate);
        case Instrument::Kick: return kick(note, rate);
        case Instrument::Snare: return snare(note, rate);
        case Instrument::Clap: return clap(note, rate);
        case Instrument::HatClosed: return hat(note, rate, 0.035);
        case Instrument::HatOpen: return hat(note, rate, 0.22);
        case Instrument::Shaker: return shaker(note, rate);
        case Instrument::Tom: return tom(note, rate);
        case Instrument::Riser: return riser(note, rate);
    }
    return Stereo();
}

}  // namespace bh::assetgen
