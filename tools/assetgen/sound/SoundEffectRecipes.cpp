// The recipes of the game's sound effects. Interface sounds are short, soft and pitched (they
// answer the player's hands); world sounds carry more noise and body; cues share the music's
// instruments, so the game sounds of one piece.

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "assetgen/sound/Envelope.h"
#include "assetgen/sound/Instruments.h"
#include "assetgen/sound/NoiseSource.h"
#include "assetgen/sound/OnePoleFilter.h"
#include "assetgen/sound/Oscillator.h"
#include "assetgen/sound/Reverb.h"
#include "assetgen/sound/SongRenderer.h"
#include "assetgen/sound/Songs.h"
#include "assetgen/sound/SoundEffects.h"
#include "assetgen/sound/StateVariableFilter.h"

namespace bh::assetgen {
namespace {

using envelope::percussive;

// `seconds` of a voice given sample by sample as a function of time.
template <class Voice>
Mono render(double seconds, Voice voice, int rate = kSampleRate) {
    // The voice is called once per frame in order, with t = i / rate, so stateful oscillators and
    // filters captured by reference advance exactly one sample per call; at the default rate, 0.03
    // s gives framesOf(0.03) calls.
    Mono out(framesOf(seconds, rate));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = voice(static_cast<double>(i) / rate);
    return out;
}

// From `from` to `to` exponentially within `time` seconds, then held.
double glide(double t, double from, double to, double time) {
    // Interpolates in the log domain, so equal times give equal pitch ratios: glide(0.035, 520,
    // 940, 0.07) is 520 * (940/520)^0.5, about 699 Hz. `from` and `to` must be non-zero and share
    // a sign for the power to be real; after `time` the result stays at `to`.
    return from * std::pow(to / from, std::clamp(t / time, 0.0, 1.0));
}

// A small struck bell: a sine with a quieter inharmonic partial.
double bellTone(Oscillator& body, Oscillator& partial, double hz, double t, double decay) {
    // The partial sits 2.76 times above the body and has its own exponential decay at 0.4 of
    // `decay`, so it fades before the body; both are then shaped by the same percussive envelope.
    return (body.sine(hz) + 0.3 * partial.sine(hz * 2.76) * std::exp(-t / (decay * 0.4))) * percussive(t, 0.002, decay);
}

// Bell notes struck one after another.
Mono chimes(std::initializer_list<double> notes, double spacing, double decay, double seconds, double pitch = 1) {
    // The buffer is exactly `seconds` long and every note is rendered only up to its end.
    Mono out(framesOf(seconds), 0.0);
    double at = 0;
    for (double note : notes) {
        // Fresh oscillators for each note, so every note starts from a new phase.
        Oscillator body, partial;
        const double hz = midiHz(note) * pitch;
        // With notes {72, 76, 79}, spacing 0.06 and seconds 0.55, the notes start at 0, 0.06 and
        // 0.12 s and are rendered for 0.55, 0.49 and 0.43 s, so all three end at the buffer's last
        // frame.
        mixInto(out, render(seconds - at, [&](double t) { return bellTone(body, partial, hz, t, decay); }),
                framesOf(at));
        at += spacing;
    }
    // The last fifth of the whole buffer fades, cutting the bells' ring short, whatever `decay`
    // is.
    fadeOut(out, 0.2 * seconds);
    return out;
}

Mono mixdown(const Stereo& stereo) {
    Mono out(stereo.size());
    // The two channels are averaged, so a signal present equally in both keeps its level.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = 0.5 * (stereo.left[i] + stereo.right[i]);
    return out;
}

// The sound with a room around it, `wet` of the hall added, `tail` seconds longer.
Mono withHall(Mono dry, double wet, double size, double tail, int rate = kSampleRate) {
    // The padding of `tail` seconds of silence gives the hall room to ring after the dry sound
    // ends.
    dry.resize(dry.size() + framesOf(tail, rate), 0.0);
    Stereo hall(dry.size());
    hall.left = dry;
    hall.right = dry;
    // The reverb runs on a copy of the padded dry signal in both channels; only its channel
    // average, scaled by `wet`, is added back to the dry signal.
    Reverb(size, 0.5, rate).processBuffer(hall, false);
    for (std::size_t i = 0; i < dry.size(); ++i) dry[i] += wet * 0.5 * (hall.left[i] + hall.right[i]);
    // The hall's tail reaches the end of the buffer: let it die away smoothly.
    const std::size_t fade = framesOf(std::min(tail, 0.3), rate);
    // A linear ramp counted back from the end: the last frame is multiplied by 0 and the frame
    // `fade` frames earlier by nearly 1. Because fade never exceeds the padded tail, the index
    // stays inside the buffer.
    for (std::size_t i = 0; i < fade; ++i) dry[dry.size() - 1 - i] *= static_cast<double>(i) / fade;
    return dry;
}

// ---- building ----------------------------------------------------------------------------------

Mono roomMove(const Take& k) {
    // Pitch follows the take, so the three variants of room_move sound at slightly different
    // heights.
    Oscillator tone, overtone;
    return render(0.03, [&](double t) {
        const double hz = 880 * k.pitch;
        return (tone.sine(hz) + 0.2 * overtone.triangle(2 * hz)) * percussive(t, 0.002, 0.008);
    });
}

Mono roomRotate(const Take&) {
    Oscillator a, b;
    // A fixed seed, not the take's, makes every render of this one-variant sound identical.
    NoiseSource noise(3);
    StateVariableFilter click;
    click.set(3000, 2);
    return render(0.1, [&](double t) {
        const double hz = glide(t, 520, 940, 0.07);
        // Two band-passed noise clicks: the second uses the same envelope shifted 50 ms later,
        // inside the 0.1 s sound.
        const double ratchet =
            click.band(noise.next()) * (percussive(t, 0.0005, 0.004) + percussive(t - 0.05, 0.0005, 0.004));
        return (0.6 * a.triangle(hz) + 0.3 * b.sine(hz * 1.5)) * percussive(t, 0.004, 0.03) + 0.5 * ratchet;
    });
}

Mono roomTypeSelect(const Take&) {
    NoiseSource noise(5);
    StateVariableFilter click;
    click.set(4000, 0.8);
    Oscillator ping;
    return render(0.08, [&](double t) {
        // A high-passed noise tick of about 2 ms under a 1320 Hz ping that decays over 20 ms.
        return 0.5 * click.high(noise.next()) * percussive(t, 0.0003, 0.002) +
               ping.sine(1320) * percussive(t, 0.002, 0.02);
    });
}

Mono roomPlace(const Take& k) {
    // The take's seed makes the noise of the two variants differ, as the pitch does.
    NoiseSource noise(k.seed);
    OnePoleFilter dull(700);
    StateVariableFilter latch;
    latch.set(2200 * k.pitch, 3);
    Oscillator body;
    return render(0.24, [&](double t) {
        // The thunk's pitch falls from 190 to 85 Hz, times the take's pitch, within 60 ms.
        const double thunk = body.sine(glide(t, 190 * k.pitch, 85 * k.pitch, 0.06)) * percussive(t, 0.002, 0.07);
        const double impact = dull.low(noise.next()) * percussive(t, 0.001, 0.02) * 2.5;
        // The latch click takes its noise from the same source as the impact, so the noise
        // sequence depends on the order of these calls within each frame.
        const double click = latch.band(noise.next()) * percussive(t - 0.035, 0.0005, 0.01);
        return thunk + impact + 0.8 * click;
    });
}

Mono roomPlaceCancel(const Take&) {
    Oscillator tone;
    // The pitch halves from 700 to 350 Hz within 0.1 s.
    return render(0.14, [&](double t) { return tone.triangle(glide(t, 700, 350, 0.1)) * percussive(t, 0.005, 0.045); });
}

Mono roomPlaceInvalid(const Take&) {
    Oscillator tone;
    StateVariableFilter soften;
    soften.set(1100, 0.7);
    return render(0.19, [&](double t) {
        // Two gates, the second shifted 90 ms later, give a double buzz.
        const double pulses = envelope::gate(t, 0.065, 0.006) + envelope::gate(t - 0.09, 0.065, 0.006);
        return soften.low(tone.square(150)) * pulses;
    });
}

Mono roomSell(const Take&) {
    NoiseSource noise(9);
    OnePoleFilter crackleTone(3000);
    // A silent 0.34 s buffer that the notes are mixed into.
    Mono out = render(0.34, [&](double) { return 0.0; });
    const double notes[] = {81, 76, 69};  // A5, E5, A4: down and done
    for (int i = 0; i < 3; ++i) {
        Oscillator tone;
        const double hz = midiHz(notes[i]);
        // Note i starts at 0.08 * i s and is rendered for 0.34 - 0.08 * i s, so each ends at the
        // buffer's end: 0.34, 0.26 and 0.18 s long.
        mixInto(out, render(0.34 - 0.08 * i, [&](double t) { return tone.triangle(hz) * percussive(t, 0.003, 0.06); }),
                framesOf(0.08 * i));
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Only frames where uniform() falls under 0.02 carry a noise grain; the rest feed the
        // filter zero. Both calls draw from one source, so changing either changes the other.
        const double grain = noise.uniform() < 0.02 ? noise.next() : 0.0;
        // The crackle is gained by 0.6 * 4 = 2.4 and decays with a 0.12 s time constant.
        out[i] += 0.6 * crackleTone.low(grain) * std::exp(-t / 0.12) * 4;
    }
    return out;
}

Mono roomBuildCancel(const Take&) {
    Oscillator saw;
    StateVariableFilter filter;
    return render(0.22, [&](double t) {
        // The cutoff moves, so the filter is set again on every frame.
        filter.set(glide(t, 2000, 500, 0.2), 1.2);
        return filter.low(saw.saw(glide(t, 500, 200, 0.2))) * percussive(t, 0.004, 0.08);
    });
}

Mono roomBuildComplete(const Take& k) {
    const Mono dry = chimes({72, 76, 79}, 0.06, 0.22, 0.55, k.pitch);  // C5 E5 G5
    return withHall(dry, 0.25, 0.5, 0.15);
}

Mono roomSelect(const Take&) {
    Oscillator tone;
    return render(0.045, [&](double t) { return tone.sine(1500) * percussive(t, 0.001, 0.01); });
}

Mono roomPrioritize(const Take&) {
    Mono out(framesOf(0.26), 0.0);
    const double notes[] = {76, 83};  // E5 then B5: "up front"
    for (int i = 0; i < 2; ++i) {
        Oscillator tone, soft;
        StateVariableFilter filter;
        filter.set(2500, 0.7);
        const double hz = midiHz(notes[i]);
        // The two notes start 0.1 s apart and last 0.15 s each, so the second ends at 0.25 s,
        // within the 0.26 s buffer.
        mixInto(out,
                render(0.15,
                       [&](double t) {
                           return (0.5 * filter.low(tone.square(hz)) + 0.5 * soft.sine(hz)) *
                                  percussive(t, 0.004, 0.05);
                       }),
                framesOf(0.1 * i));
    }
    return out;
}

// ---- the crew ----------------------------------------------------------------------------------

Mono minionFire(const Take& k) {
    Oscillator beam, sub;
    NoiseSource noise(k.seed);
    return render(0.11, [&](double t) {
        // Falls two octaves, from 2400 to 600 Hz times the take's pitch, in 90 ms; the square
        // below runs an octave lower.
        const double hz = glide(t, 2400 * k.pitch, 600 * k.pitch, 0.09);
        const double snap = noise.next() * percussive(t, 0.0005, 0.004);
        return (beam.sine(hz) + 0.3 * sub.square(hz / 2)) * percussive(t, 0.001, 0.035) + 0.4 * snap;
    });
}

Mono minionDie(const Take& k) {
    Oscillator voice;
    NoiseSource noise(k.seed);
    OnePoleFilter pop(1800);
    return render(0.38, [&](double t) {
        // A 28 Hz wobble of plus or minus 4 % in pitch.
        const double wobble = 1 + 0.04 * std::sin(2 * kPi * 28 * t);
        const double squeak =
            voice.triangle(glide(t, 1200 * k.pitch, 200 * k.pitch, 0.3) * wobble) * percussive(t, 0.004, 0.12);
        // The pop is the percussive envelope shifted to 0.25 s, near the end of the squeak's fall.
        const double burst = pop.low(noise.next()) * percussive(t - 0.25, 0.002, 0.04) * 2;
        return squeak + burst;
    });
}

Mono minionTaskToggle(const Take&) {
    Oscillator tone;
    return render(0.025, [&](double t) { return tone.sine(2000) * percussive(t, 0.001, 0.006); });
}

Mono minionTaskAssign(const Take&) {
    Oscillator tone, shine;
    return render(0.14, [&](double t) {
        // The tone steps at 50 ms from 660 to 990 Hz, a ratio of 1.5.
        const double hz = t < 0.05 ? 660 : 990;
        return (0.7 * tone.triangle(hz) + 0.3 * shine.sine(2 * hz)) * percussive(t, 0.003, 0.045);
    });
}

Mono minionTaskCancel(const Take&) {
    Oscillator tone;
    StateVariableFilter filter;
    filter.set(1200, 0.7);
    return render(0.12, [&](double t) {
        return filter.low(tone.square(300)) * (percussive(t, 0.002, 0.015) + percussive(t - 0.06, 0.002, 0.015));
    });
}

Mono minionSpawn(const Take& k) {
    Mono out(framesOf(0.36), 0.0);
    const double notes[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        Oscillator tone, sparkle;
        const double hz = midiHz(notes[i]) * k.pitch;
        mixInto(out,
                render(0.36 - 0.05 * i,
                       [&](double t) {
                           // The sparkle is two octaves up and fades with a 30 ms time constant.
                           return (tone.sine(hz) + 0.25 * sparkle.sine(4 * hz) * std::exp(-t / 0.03)) *
                                  percussive(t, 0.003, 0.08);
                       }),
                framesOf(0.05 * i));
    }
    return out;
}

Mono minionResourcePickup(const Take& k) {
    Oscillator tone;
    return render(0.07, [&](double t) {
        // The pickup rises from 500 to 800 Hz and the drop below falls from 700 to 400 Hz; both
        // scale with the take's pitch.
        return tone.sine(glide(t, 500 * k.pitch, 800 * k.pitch, 0.03)) * percussive(t, 0.002, 0.018);
    });
}

Mono minionResourceDrop(const Take& k) {
    Oscillator tone;
    return render(0.08, [&](double t) {
        return tone.sine(glide(t, 700 * k.pitch, 400 * k.pitch, 0.04)) * percussive(t, 0.002, 0.022);
    });
}

Mono minionPickupWeapon(const Take&) {
    NoiseSource noise(19);
    StateVariableFilter metal;
    metal.set(3200, 5);
    Oscillator ring;
    return render(0.17, [&](double t) {
        // Two metallic hits, the second 70 ms later at 0.8 of the level.
        const double hits = percussive(t, 0.0005, 0.012) + 0.8 * percussive(t - 0.07, 0.0005, 0.015);
        return (metal.band(noise.next()) * 2 + 0.25 * ring.square(900)) * hits;
    });
}

Mono minionBoost(const Take&) {
    NoiseSource noise(20);
    StateVariableFilter filter;
    return render(0.28, [&](double t) {
        // The band-pass centre sweeps up from 600 to 4000 Hz over 0.25 s and is set every frame.
        filter.set(glide(t, 600, 4000, 0.25), 3);
        return filter.band(noise.next()) * envelope::adsr(t, 0.2, 0.15, 0.1, 1, 0.05) * 1.5;
    });
}

Mono minionResearch(const Take&) {
    Oscillator a, b;
    return render(0.65, [&](double t) {
        // Vibrato is plus or minus 0.4 % in pitch at 6 Hz; tremolo moves the level between 0.7 and
        // 1.0 at 9 Hz. The two sines, 880 and 1318.5 Hz, are about a fifth apart.
        const double vibrato = 1 + 0.004 * std::sin(2 * kPi * 6 * t);
        const double tremolo = 0.85 + 0.15 * std::sin(2 * kPi * 9 * t);
        return (a.sine(880 * vibrato) + 0.6 * b.sine(1318.5 * vibrato)) * tremolo *
               envelope::adsr(t, 0.35, 0.03, 0.2, 0.7, 0.2);
    });
}

// ---- enemies -----------------------------------------------------------------------------------

Mono flyerDie(const Take& k) {
    NoiseSource noise(k.seed);
    StateVariableFilter filter;
    Oscillator thump;
    OnePoleFilter crackleTone(2500);
    return render(0.6, [&](double t) {
        // Only the start of the sweep scales with pitch; the end stays at 250 Hz, so a higher take
        // sweeps a wider range.
        filter.set(glide(t, 6000 * k.pitch, 250, 0.45), 0.9);
        const double blast = filter.low(noise.next()) * percussive(t, 0.002, 0.14) * 1.6;
        const double low = thump.sine(glide(t, 90 * k.pitch, 40, 0.15)) * percussive(t, 0.001, 0.12);
        // Sparse grains: only frames where uniform() falls under 0.01 carry noise.
        const double grain = noise.uniform() < 0.01 ? noise.next() : 0.0;
        const double crackle = crackleTone.low(grain) * 6 * percussive(t - 0.08, 0.01, 0.15);
        // tanh soft-limits the sum of blast, thump and crackle.
        return std::tanh(1.5 * (blast + low + crackle));
    });
}

Mono flyerFire(const Take& k) {
    Oscillator saw;
    StateVariableFilter filter;
    filter.set(3200, 0.8);
    return render(0.17, [&](double t) {
        const double hz = glide(t, 900 * k.pitch, 150 * k.pitch, 0.14);
        // tanh(3 * saw) drives the saw toward a square before the low-pass takes off its edges.
        return filter.low(std::tanh(3 * saw.saw(hz))) * percussive(t, 0.002, 0.055);
    });
}

Mono flyerSpawn(const Take&) {
    NoiseSource noise(24);
    StateVariableFilter air;
    Oscillator drop;
    return render(0.48, [&](double t) {
        // The air band sweeps up from 400 to 2000 Hz while the sine below drops from 200 to 80 Hz.
        air.set(glide(t, 400, 2000, 0.4), 2);
        const double swell = envelope::adsr(t, 0.3, 0.2, 0.1, 1, 0.05);
        return air.band(noise.next()) * swell * 1.4 + 0.6 * drop.sine(glide(t, 200, 80, 0.45)) * swell;
    });
}

Mono flyerWarning(const Take&) {
    Oscillator tone, body;
    StateVariableFilter soften;
    soften.set(1600, 0.7);
    return render(2.0, [&](double t) {
        // Each 0.66 s cycle plays 440 Hz for its first 0.3 s and 330 Hz for the rest.
        const double cycle = std::fmod(t, 0.66);
        const double hz = cycle < 0.3 ? 440 : 330;
        // 1.98 s is exactly three cycles, so the pulse is held at zero for the last 20 ms instead
        // of opening a fourth.
        const double pulse = t < 1.98 ? envelope::gate(cycle, 0.58, 0.015) : 0;
        return (0.5 * soften.low(tone.square(hz)) + 0.5 * body.sine(hz)) * pulse;
    });
}

// Six seconds that loop without a seam: every tone repeats a whole number of times in the loop
// (frequencies are multiples of 1/6 Hz), the filter has settled after one loop, and the noise gusts
// are laid around the loop with the ends wrapped.
Mono flyerAmbience(const Take&) {
    constexpr int kRate = 22050;
    constexpr double kLoop = 6;
    const std::size_t frames = framesOf(kLoop, kRate);
    // All run at 22050 Hz, matching the row's rate in the table. The different start phases keep
    // the detuned saws from lining up.
    Oscillator a(0, kRate), b(0.3, kRate), c(0.6, kRate), d(0.1, kRate), whine(0, kRate);
    StateVariableFilter filter(kRate);
    Mono out(frames, 0.0);
    // The first pass only runs the oscillators and the filter through one whole loop. The second
    // pass, which records, then starts from the state the loop ends in, so its last frame leads
    // into its first.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / kRate;
            // A raised cosine with a 6 s period: 0 at both ends of the loop, 1 at 3 s.
            const double sweep = 0.5 - 0.5 * std::cos(2 * kPi * t / kLoop);
            // Setting the cutoff only every 16th frame saves work; the sweep moves little in 16
            // frames.
            if (i % 16 == 0) filter.set(220 + 380 * sweep, 1.6);
            // 330/6 = 55 Hz and 331/6 ≈ 55.17 Hz complete 330 and 331 cycles in the 6 s loop; the
            // 495/6 and 494/6 pair likewise. The slight detune beats without breaking the loop.
            const double drone = a.saw(330.0 / 6) + b.saw(331.0 / 6) + 0.7 * c.saw(495.0 / 6) + 0.7 * d.saw(494.0 / 6);
            // The whine's level swings with a 3 s period, which fits twice into the loop.
            const double high = 0.08 * whine.sine(660) * (0.5 + 0.5 * std::sin(2 * kPi * t / 3));
            const double value = filter.low(0.25 * drone) + high;
            if (pass == 1) out[i] = value;
        }
    }
    NoiseSource noise(26);
    for (double at : {0.4, 1.9, 3.4, 4.6}) {
        StateVariableFilter gustFilter(kRate);
        // The centre is drawn from the same source as the gusts' noise, so the gusts depend on the
        // order of these draws.
        const double centre = 500 + 700 * noise.uniform();
        const Mono gust = render(
            2.2,
            [&](double t) {
                gustFilter.set(centre * (1 + 0.3 * t), 4);
                // The sin² window is zero at both ends of each 2.2 s gust.
                return gustFilter.band(noise.next()) * std::pow(std::sin(kPi * t / 2.2), 2) * 0.35;
            },
            kRate);
        // The gust at 4.6 s runs to 6.8 s, past the loop's 6 s end; the trailing argument has
        // mixInto wrap that overhang to the loop's start, as the comment above the function says.
        mixInto(out, gust, framesOf(at, kRate), 1, true);
    }
    return out;
}

Mono scoutPing(const Take&) {
    Oscillator tone;
    return render(0.32, [&](double t) {
        // The ping drifts down by 1 % per second.
        const double hz = 1760 * (1 - 0.01 * t);
        // Three echoes at 0, 0.12 and 0.24 s, with levels 1, 0.4 and 0.15.
        return tone.sine(hz) * (percussive(t, 0.001, 0.05) + 0.4 * percussive(t - 0.12, 0.001, 0.05) +
                                0.15 * percussive(t - 0.24, 0.001, 0.04));
    });
}

// ---- discoveries, waves and cues ---------------------------------------------------------------

Mono monolithUnlock(const Take&) {
    NoiseSource noise(28);
    OnePoleFilter rumbleTone(120);
    Oscillator low;
    Mono out = render(1.6, [&](double t) {
        // A half sine over the whole 1.6 s: silent at both ends, loudest at 0.8 s.
        const double swell = std::sin(kPi * std::min(t / 1.6, 1.0));
        return (low.sine(40) + 2 * rumbleTone.low(noise.next())) * swell * 0.6;
    });
    // The 1.35 s of chimes start at 0.25 s, so they end exactly at 1.6 s.
    mixInto(out, chimes({72, 76, 79, 84}, 0.12, 0.45, 1.35), framesOf(0.25), 0.7);
    return withHall(out, 0.3, 0.7, 0.4);
}

Mono monolithDiscover(const Take&) {
    Oscillator p1, p2, p3;
    return render(1.0, [&](double t) {
        const double hz = 523.25;
        // Partials at 2.76 and 5.4 times C5 decay with time constants of 0.18 and 0.09 s, faster
        // than the body's 0.35 s.
        return (p1.sine(hz) * std::exp(-t / 0.35) + 0.5 * p2.sine(hz * 2.76) * std::exp(-t / 0.18) +
                0.25 * p3.sine(hz * 5.4) * std::exp(-t / 0.09)) *
               percussive(t, 0.002, 10);
    });
}

Mono flyerWaveComplete(const Take&) {
    Stereo out(framesOf(1.3));
    // Each stereo note is mixed at `at` seconds into both channels.
    auto add = [&](double at, double length, double pitch, double velocity) {
        const Stereo note = renderNote(Instrument::EPiano, {length, pitch, velocity, 1});
        mixInto(out.left, note.left, framesOf(at));
        mixInto(out.right, note.right, framesOf(at));
    };
    const double question[] = {67, 71, 74};    // G B D
    const double answer[] = {72, 76, 79, 84};  // C E G C
    // The three question notes are 50 ms apart; the four answer notes start at 0.3 s, 40 ms apart.
    for (int i = 0; i < 3; ++i) add(0.05 * i, 0.25, question[i], 0.6);
    for (int i = 0; i < 4; ++i) add(0.3 + 0.04 * i, 0.7, answer[i], 0.75);
    Mono mono = mixdown(out);
    // The 1.0 s of chimes start at 0.3 s and end at the 1.3 s buffer's end, at 0.3 of their level.
    mixInto(mono, chimes({79, 84}, 0.08, 0.3, 1.0), framesOf(0.3), 0.3);
    return withHall(mono, 0.3, 0.6, 0.3);
}

Mono logoSound(const Take&) {
    Stereo out(framesOf(3.0));
    // Five pad notes all start at 0, forming one chord.
    for (double p : {48.0, 55.0, 64.0, 71.0, 74.0}) {  // C maj9, spread
        const Stereo note = renderNote(Instrument::GlassPad, {1.0, p, 0.8, 31});
        mixInto(out.left, note.left, 0);
        mixInto(out.right, note.right, 0);
    }
    Mono mono = mixdown(out);
    // Chimes from 0.6 s, 1.8 s long, end at 2.4 s, within the 3 s buffer.
    mixInto(mono, chimes({79, 84, 88}, 0.25, 0.5, 1.8), framesOf(0.6), 0.25);
    return withHall(mono, 0.35, 0.8, 0.5);
}

// The cue is rendered at 22050 Hz, the rate the table gives ending, which renderEffect uses for
// the fade times and effectFile for quantising.
Mono ending(const Take&) { return mixdown(SongRenderer::render(endingCue(), 22050)); }

Mono missionComplete(const Take&) {
    return withHall(chimes({79, 84, 88, 91}, 0.09, 0.35, 0.9), 0.35, 0.7, 0.2);  // G5 C6 E6 G6
}

Mono instabuilderSpawn(const Take&) {
    Oscillator tone;
    StateVariableFilter filter;
    filter.set(2400, 0.8);
    return render(0.26, [&](double t) {
        // Three 70 ms steps, capped at 2: 600, 900 and 1200 Hz. At t = 0.25 the step is min(2, 3)
        // = 2.
        const int step = std::min(2, static_cast<int>(t / 0.07));
        const double hz = 600 + 300 * step;
        // The gate restarts at each step's start.
        return filter.low(tone.square(hz)) * envelope::gate(t - 0.07 * step, 0.05, 0.004);
    });
}

Mono instabuilderDie(const Take&) {
    Oscillator saw;
    StateVariableFilter filter;
    return render(0.42, [&](double t) {
        // The cutoff falls from 3000 to 150 Hz and the saw from 600 to 60 Hz over 0.4 s.
        filter.set(glide(t, 3000, 150, 0.4), 1.2);
        return filter.low(std::tanh(2 * saw.saw(glide(t, 600, 60, 0.4)))) * percussive(t, 0.004, 0.2);
    });
}

// ---- the menu ----------------------------------------------------------------------------------

Mono menuSelect(const Take&) {
    Oscillator body, partial;
    return render(0.1, [&](double t) { return bellTone(body, partial, 1046.5, t, 0.04); });
}

Mono menuError(const Take&) {
    Oscillator saw;
    StateVariableFilter filter;
    filter.set(900, 0.8);
    return render(0.26, [&](double t) {
        const double pulses = envelope::gate(t, 0.09, 0.008) + envelope::gate(t - 0.13, 0.09, 0.008);
        // Two gated saw pulses, the second 0.13 s after the first.
        return filter.low(saw.saw(180)) * pulses;
    });
}

Mono menuHover(const Take& k) {
    Oscillator tone;
    // Only the variant number picks the pitch; the take's pitch factor is ignored. The table gives
    // menu_hover two variants, so both values are used.
    const double hz = k.variant == 0 ? 2600 : 2800;
    return render(0.035, [&](double t) { return tone.sine(hz) * percussive(t, 0.001, 0.007); });
}

}  // namespace

Mono synthesiseEffect(Sfx id, const Take& take) {
    // Each id maps to the recipe defined above.
    switch (id) {
        case Sfx::room_move: return roomMove(take);
        case Sfx::room_rotate: return roomRotate(take);
        case Sfx::room_type_select: return roomTypeSelect(take);
        case Sfx::room_place: return roomPlace(take);
        case Sfx::room_place_cancel: return roomPlaceCancel(take);
        case Sfx::room_place_invalid: return roomPlaceInvalid(take);
        case Sfx::room_sell: return roomSell(take);
        case Sfx::room_build_cancel: return roomBuildCancel(take);
        case Sfx::room_build_complete: return roomBuildComplete(take);
        case Sfx::room_select: return roomSelect(take);
        case Sfx::room_prioritize: return roomPrioritize(take);
        case Sfx::minion_fire: return minionFire(take);
        case Sfx::minion_die: return minionDie(take);
        case Sfx::minion_task_toggle: return minionTaskToggle(take);
        case Sfx::minion_task_assign: return minionTaskAssign(take);
        case Sfx::minion_task_cancel: return minionTaskCancel(take);
        case Sfx::minion_spawn: return minionSpawn(take);
        case Sfx::minion_resource_pickup: return minionResourcePickup(take);
        case Sfx::minion_resource_drop: return minionResourceDrop(take);
        case Sfx::minion_pickup_weapon: return minionPickupWeapon(take);
        case Sfx::minion_boost: return minionBoost(take);
        case Sfx::minion_research: return minionResearch(take);
        case Sfx::flyer_die: return flyerDie(take);
        case Sfx::flyer_fire: return flyerFire(take);
        case Sfx::flyer_spawn: return flyerSpawn(take);
        case Sfx::flyer_warning: return flyerWarning(take);
        case Sfx::flyer_ambience: return flyerAmbience(take);
        case Sfx::scout_ping: return scoutPing(take);
        case Sfx::monolith_unlock: return monolithUnlock(take);
        case Sfx::monolith_discover: return monolithDiscover(take);
        case Sfx::flyer_wave_complete: return flyerWaveComplete(take);
        case Sfx::logo_sound: return logoSound(take);
        case Sfx::ending: return ending(take);
        case Sfx::mission_complete: return missionComplete(take);
        case Sfx::instabuilder_spawn: return instabuilderSpawn(take);
        case Sfx::instabuilder_die: return instabuilderDie(take);
        case Sfx::menu_select: return menuSelect(take);
        case Sfx::menu_error: return menuError(take);
        case Sfx::menu_hover: return menuHover(take);
    }
    // Reached only for a value that no case names; it yields an empty sound.
    return {};
}

}  // namespace bh::assetgen
