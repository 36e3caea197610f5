/*
 * Turns the text notations into notes on a Part. Chord symbols become a root pitch class plus
 * intervals, and step texts become per-step pitches in which -2 extends the previous note and -1
 * rests. addSteps then merges those steps into timed notes. pad, bass and arpeggio read the
 * TimedChord list that chords() builds and restart their pattern at each chord, while drums runs
 * one pattern across a span of bars.
 */
#include "assetgen/sound/SongWriter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

#include "assetgen/sound/Dsp.h"

namespace bh::assetgen {
namespace {

// Both markers are negative, so addSteps can skip them with a single test against zero.
constexpr double kRest = -1;
constexpr double kHold = -2;

// Leaves `at` on the first character of the quality; the result wraps into 0 to 11, so "Cb" gives
// -1, then 11, and "B#" gives 12, then 0.
int pitchClassAt(const std::string& text, std::size_t& at) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};
    if (text.empty() || text[0] < 'A' || text[0] > 'G') throw std::invalid_argument("bad chord " + text);
    int pc = kSemitones[text[0] - 'A'];
    at = 1;
    if (at < text.size() && text[at] == '#')
        ++pc, ++at;
    else if (at < text.size() && text[at] == 'b')
        --pc, ++at;
    return (pc + 12) % 12;
}

}  // namespace

// Only exact quality texts match. "Am7" splits into root 9 and "m7", giving {0, 3, 7, 10}, while a
// lowercase root or any spacing throws.
Chord SongWriter::parseChord(const std::string& symbol) {
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},           {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},
        {"m7", {0, 3, 7, 10}},     {"maj7", {0, 4, 7, 11}}, {"maj9", {0, 4, 7, 11, 14}},
        {"m9", {0, 3, 7, 10, 14}}, {"add9", {0, 4, 7, 14}}, {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},       {"6sus", {0, 5, 7, 9}},  {"7sus", {0, 5, 7, 10}},
        {"dim", {0, 3, 6}},        {"aug", {0, 4, 8}},      {"5", {0, 7}},
    };
    std::size_t at = 0;
    Chord chord;
    chord.root = pitchClassAt(symbol, at);
    const auto quality = kQualities.find(symbol.substr(at));
    if (quality == kQualities.end()) throw std::invalid_argument("unknown chord " + symbol);
    chord.intervals = quality->second;
    return chord;
}

// Splits on whitespace only, so a "|" glued to a token, as in "C5|", stays part of that token.
std::vector<std::string> SongWriter::tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string token; in >> token;) {
        if (token != "|") out.push_back(token);
    }
    return out;
}

// Chords follow one another without regard to bar lines; five symbols at four beats each run into
// the next bar.
std::vector<TimedChord> SongWriter::chords(int bar, const std::string& symbols, double beatsEach) const {
    std::vector<TimedChord> out;
    double beat = beatOf(bar);
    for (const std::string& symbol : tokens(symbols)) {
        out.push_back({beat, beatsEach, parseChord(symbol)});
        beat += beatsEach;
    }
    return out;
}

void SongWriter::addSteps(Part& part, double start, double stepBeats, const std::vector<double>& pitches,
                          const std::vector<double>& velocities) {
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        if (pitches[i] < 0) continue;
        std::size_t end = i + 1;
        while (end < pitches.size() && pitches[end] == kHold) ++end;
        part.notes.push_back({start + static_cast<double>(i) * stepBeats, static_cast<double>(end - i) * stepBeats,
                              pitches[i], velocities[i]});
    }
}

void SongWriter::melody(Part& part, int bar, double stepBeats, const std::string& steps, double velocity) const {
    std::vector<double> pitches;
    for (const std::string& token : tokens(steps)) {
        if (token == "-")
            pitches.push_back(kHold);
        else if (token == ".")
            pitches.push_back(kRest);
        else
            pitches.push_back(noteNumber(token));
    }
    addSteps(part, beatOf(bar), stepBeats, pitches, std::vector<double>(pitches.size(), velocity));
}

void SongWriter::pad(Part& part, const std::vector<TimedChord>& chords, int centre, double velocity) const {
    for (const TimedChord& timed : chords) {
        for (int interval : timed.chord.intervals) {
            const int pc = (timed.chord.root + interval) % 12;
            // With centre 62 and Am (root 9; 0, 3, 7), the window is 56 to 67, so the tones land
            // on 57, 60 and 64; ninths fold into the same window.
            int pitch = centre - 6 + ((pc - (centre - 6)) % 12 + 12) % 12;  // in [centre - 6, centre + 5]
            part.notes.push_back({timed.beat, timed.beats, static_cast<double>(pitch), velocity});
        }
    }
}

void SongWriter::bass(Part& part, const std::vector<TimedChord>& chords, double stepBeats, const std::string& pattern,
                      int lowest, double velocity) const {
    const std::vector<std::string> steps = tokens(pattern);
    for (const TimedChord& timed : chords) {
        // With lowest 36, an A root (9) gives 36 + ((9 - 36) % 12 + 12) % 12 = 45.
        const int root = lowest + ((timed.chord.root - lowest) % 12 + 12) % 12;
        auto degree = [&](const std::string& token) -> double {
            const std::vector<int>& iv = timed.chord.intervals;
            if (token == "R") return root;
            if (token == "8") return root + 12;
            // "3" and "7" read the second and fourth intervals, so on a "5" chord "3" gives the
            // fifth; "5" is always seven semitones up, even on dim or aug.
            if (token == "3") return root + (iv.size() > 1 ? iv[1] : 4);
            if (token == "5") return root + 7;
            if (token == "7") return root + (iv.size() > 3 ? iv[3] : 10);
            throw std::invalid_argument("bad bass step " + token);
        };
        // The pattern index restarts at 0 for each chord, and no note holds across chords.
        const auto count = static_cast<std::size_t>(std::lround(timed.beats / stepBeats));
        std::vector<double> pitches;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string& token = steps[i % steps.size()];
            pitches.push_back(token == "-" ? kHold : token == "." ? kRest : degree(token));
        }
        addSteps(part, timed.beat, stepBeats, pitches, std::vector<double>(pitches.size(), velocity));
    }
}

void SongWriter::arpeggio(Part& part, const std::vector<TimedChord>& chords, double stepBeats,
                          const std::string& pattern, int lowest, double velocity) const {
    const std::vector<std::string> steps = tokens(pattern);
    for (const TimedChord& timed : chords) {
        std::vector<int> tones;
        for (int interval : timed.chord.intervals) {
            const int pc = (timed.chord.root + interval) % 12;
            tones.push_back(lowest + ((pc - lowest) % 12 + 12) % 12);
        }
        // After folding and sorting, index 0 is the lowest tone in the octave, not necessarily the
        // root.
        std::sort(tones.begin(), tones.end());
        const auto count = static_cast<std::size_t>(std::lround(timed.beats / stepBeats));
        std::vector<double> pitches;
        std::vector<double> velocities;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string& token = steps[i % steps.size()];
            if (token == "-" || token == ".") {
                pitches.push_back(token == "-" ? kHold : kRest);
            } else {
                const int index = std::stoi(token);
                const auto size = static_cast<int>(tones.size());
                // Indexes past the last tone climb by octaves: with tones 57, 60, 64, index 4
                // gives 60 + 12 = 72.
                pitches.push_back(tones[static_cast<std::size_t>(index % size)] + 12 * (index / size));
            }
            // The first step of each beat leans in a little.
            const bool onBeat = std::fmod(static_cast<double>(i) * stepBeats, 1.0) == 0;
            // The fmod result is compared exactly, which finds beats for step lengths exact in
            // binary, such as 0.25 and 0.5.
            velocities.push_back(velocity * (onBeat ? 1.0 : 0.8));
        }
        addSteps(part, timed.beat, stepBeats, pitches, velocities);
    }
}

void SongWriter::drums(Part& part, int bar, int bars, double stepBeats, const std::string& pattern, double velocity,
                       double pitch) const {
    const std::vector<std::string> steps = tokens(pattern);
    // 16 bars of 4 beats at 0.25 gives 256 steps; the index runs over the whole span, so a pattern
    // not one bar long shifts against the bars.
    const auto count = static_cast<std::size_t>(std::lround(bars * song_.beatsPerBar / stepBeats));
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& token = steps[i % steps.size()];
        // Any other token is silent, "-" included, and every hit lasts one step.
        const double level = token == "x" ? 1.0 : token == "o" ? 0.65 : token == "," ? 0.35 : 0.0;
        if (level > 0) {
            part.notes.push_back(
                {beatOf(bar) + static_cast<double>(i) * stepBeats, stepBeats, pitch, velocity * level});
        }
    }
}

}  // namespace bh::assetgen
