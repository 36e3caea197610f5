#pragma once
// A piece of music as data: tempo, length in bars, and parts (an instrument, its notes in beats,
// and where its sound goes in the mix). SongWriter builds the notes from readable text; SongRenderer
// turns a song into samples.

#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/sound/Instruments.h"

namespace bh::assetgen {

struct Note {
    double beat = 0;    // start, in beats from the song's start
    double beats = 1;   // held for
    double pitch = 60;  // MIDI note number
    double velocity = 1;
};

struct Part {
    std::string name;
    Instrument instrument = Instrument::WarmPad;
    std::vector<Note> notes;
    double gain = 1;
    double pan = 0;         // -1 left .. 1 right
    double reverbSend = 0;  // 0..1 of the part into the hall
    double delaySend = 0;   // 0..1 of the part into the echo
    double duck = 0;        // 0..1: how far the kick pushes the part down (the pumping of dance music)
};

struct Song {
    std::string name;
    double bpm = 100;
    int bars = 16;
    int beatsPerBar = 4;
    std::vector<Part> parts;
    double reverbSize = 0.8;
    double reverbDamping = 0.5;
    double reverbReturn = 1;
    double delayBeats = 0.75;  // echo time
    double delayFeedback = 0.35;
    double delayReturn = 0.5;
    // A loop renders circularly (the end's tails ring on at the start); otherwise the song is
    // followed by `tailSeconds` of its own decay.
    bool loop = true;
    double tailSeconds = 0;
    double peakDb = -1;
    std::uint64_t seed = 1;

    double secondsPerBeat() const { return 60.0 / bpm; }
    double beats() const { return static_cast<double>(bars) * beatsPerBar; }
    Part& part(const std::string& partName, Instrument instrument);
};

}  // namespace bh::assetgen
