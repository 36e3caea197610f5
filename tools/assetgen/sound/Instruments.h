#pragma once
// The synthesiser's instruments: each renders one note, attack to the end of its release tail,
// as a stereo sound. Music parts and the longer effects share them, so the game has one palette.

#include <cstdint>

#include "assetgen/sound/Dsp.h"

namespace bh::assetgen {

enum class Instrument {
    WarmPad,    // detuned saws through a slowly moving low-pass
    GlassPad,   // soft sines and triangles, slow swell
    Strings,    // a wide saw ensemble with a slow attack
    Pluck,      // a plucked string (a noise burst in a tuned, damped loop)
    EPiano,     // a soft electric piano (two-operator FM)
    Bell,       // a glassy inharmonic bell (FM, ratio 3.5)
    Bass,       // a round sine bass with a little filtered saw
    PulseBass,  // a driving saw bass with a snappy filter
    Lead,       // a soft flute-like lead with delayed vibrato
    SawLead,    // a brighter, tense lead
    Kick,
    Snare,
    Clap,
    HatClosed,
    HatOpen,
    Shaker,
    Tom,
    Riser,  // filtered noise rising over the note
};

struct NoteEvent {
    double length = 1;       // seconds the key is held
    double pitch = 60;       // MIDI note number (drums ignore it, except toms)
    double velocity = 1;     // 0..1
    std::uint64_t seed = 1;  // noise and start phases
};

// The note from its attack to the end of its tail.
Stereo renderNote(Instrument instrument, const NoteEvent& note, int rate = kSampleRate);

}  // namespace bh::assetgen
