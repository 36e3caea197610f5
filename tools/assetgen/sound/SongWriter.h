#pragma once
// Writes a song's notes from readable text. Bars count from 1. Step texts hold one token per step,
// separated by blanks; "|" may mark bars for the reader and is skipped:
//   melody:   note names ("E5", "C#4", "Bb3"), "-" holds the note one more step, "." rests
//   bass:     chord degrees "R" root, "3" third, "5" fifth, "7" seventh, "8" octave, "-", "."
//   arpeggio: indexes into the chord's tones counted upwards ("0" the lowest), "-", "."
//   drums:    "x" full, "o" medium, "," soft, "." rest
// Chord symbols: a root ("A", "Bb", "F#") and a quality: "" major, "m", "7", "m7", "maj7", "maj9",
// "m9", "add9", "sus2", "sus4", "6sus", "7sus", "dim", "aug", "5".

#include <string>
#include <vector>

#include "assetgen/sound/Song.h"

namespace bh::assetgen {

struct Chord {
    int root = 0;                // pitch class, C = 0
    std::vector<int> intervals;  // semitones above the root, ascending
};

struct TimedChord {
    double beat = 0;
    double beats = 4;
    Chord chord;
};

class SongWriter {
public:
    explicit SongWriter(Song& song) : song_(song) {}

    static Chord parseChord(const std::string& symbol);

    // One chord per `beatsEach` beats from the bar on, in the order written.
    std::vector<TimedChord> chords(int bar, const std::string& symbols, double beatsEach = 4) const;
    void melody(Part& part, int bar, double stepBeats, const std::string& steps, double velocity = 0.8) const;
    // Every chord held, its tones placed nearest `centre` (a MIDI note), so chords move by small steps.
    void pad(Part& part, const std::vector<TimedChord>& chords, int centre, double velocity = 0.7) const;
    // The pattern repeats through each chord; degrees sit on the chord's root in the octave from `lowest`.
    void bass(Part& part, const std::vector<TimedChord>& chords, double stepBeats, const std::string& pattern,
              int lowest, double velocity = 0.9) const;
    void arpeggio(Part& part, const std::vector<TimedChord>& chords, double stepBeats, const std::string& pattern,
                  int lowest, double velocity = 0.6) const;
    // The pattern repeats from the bar on for `bars` bars.
    void drums(Part& part, int bar, int bars, double stepBeats, const std::string& pattern, double velocity = 1,
               double pitch = 60) const;

    double beatOf(int bar) const { return static_cast<double>(bar - 1) * song_.beatsPerBar; }

private:
    // The tokens of a step text, "|" removed.
    static std::vector<std::string> tokens(const std::string& text);
    // Turns steps of pitches (-1 rest, -2 hold) into notes.
    static void addSteps(Part& part, double start, double stepBeats, const std::vector<double>& pitches,
                         const std::vector<double>& velocities);

    Song& song_;
};

}  // namespace bh::assetgen
