/*
 * Checks SongWriter's parsing of chord symbols into root and intervals, its turning of melody,
 * bass, arpeggio, pad and drum step texts into notes, and SongRenderer's handling of a looped
 * song. Notes are compared as start beat, length in beats and pitch, with 69 for A4 and 60 for C4.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "assetgen/sound/SongRenderer.h"
#include "assetgen/sound/SongWriter.h"

namespace bh::assetgen {
namespace {

struct Expected {
    double beat, beats, pitch;
};

void expectNotes(const Part& part, const std::vector<Expected>& expected) {
    ASSERT_EQ(part.notes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(part.notes[i].beat, expected[i].beat);
        EXPECT_DOUBLE_EQ(part.notes[i].beats, expected[i].beats);
        EXPECT_DOUBLE_EQ(part.notes[i].pitch, expected[i].pitch);
    }
}

TEST(SongWriterTest, ChordSymbolsNameTheirRootAndTones) {
    const struct {
        const char* symbol;
        int root;
        std::vector<int> intervals;
    } cases[] = {
        {"Am", 9, {0, 3, 7}},
        {"F", 5, {0, 4, 7}},
        {"Bb", 10, {0, 4, 7}},
        {"C#dim", 1, {0, 3, 6}},
        {"Cmaj9", 0, {0, 4, 7, 11, 14}},
        {"G6sus", 7, {0, 5, 7, 9}},
        {"Cb", 11, {0, 4, 7}},
    };
    // Roots are pitch classes from C = 0, so Cb wraps to 11, and extended chords keep intervals
    // past the octave, as 14 in Cmaj9.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        const Chord chord = SongWriter::parseChord(c.symbol);
        EXPECT_EQ(chord.root, c.root);
        EXPECT_EQ(chord.intervals, c.intervals);
    }
    EXPECT_THROW(SongWriter::parseChord("H"), std::invalid_argument);
    EXPECT_THROW(SongWriter::parseChord("Cmajor"), std::invalid_argument);
}

TEST(SongWriterTest, StepTextsBecomeNotesWithHoldsAndRests) {
    Song song;
    const SongWriter w(song);
    Part& melody = song.part("melody", Instrument::Lead);
    // From beat 4 in half-beat steps: A4 at 4 held by '-' to 1 beat, '.' rests at 5, C5 at 5.5,
    // '|' takes no step, E5 at 6 held two steps to 1.5.
    w.melody(melody, 2, 0.5, "A4 - . C5 | E5 - - .");
    expectNotes(melody, {{4, 1, 69}, {5.5, 0.5, 72}, {6, 1.5, 76}});

    Part& bass = song.part("bass", Instrument::Bass);
    // Each chord lasts 2 beats and the pattern restarts on it: for Am, R is 36 + 9 = 45, 5 adds 7
    // for 52, 8 adds 12 for 57; G gives 43, 50, 55.
    w.bass(bass, w.chords(1, "Am G", 2), 0.5, "R - 5 8", 36);
    expectNotes(bass, {{0, 1, 45}, {1, 0.5, 52}, {1.5, 0.5, 57}, {2, 1, 43}, {3, 0.5, 50}, {3.5, 0.5, 55}});

    Part& arp = song.part("arp", Instrument::Pluck);
    // Indices pick chord tones and wrap an octave up: with C's tones 0, 4, 7, index 2 gives 67 and
    // index 3 gives 72.
    w.arpeggio(arp, w.chords(1, "C", 1), 0.25, "0 2 3 .", 60);
    expectNotes(arp, {{0, 0.25, 60}, {0.25, 0.25, 67}, {0.5, 0.25, 72}});

    Part& pad = song.part("pad", Instrument::WarmPad);
    w.pad(pad, w.chords(1, "G"), 62);  // every tone within half an octave of the centre
    expectNotes(pad, {{0, 4, 67}, {0, 4, 59}, {0, 4, 62}});

    Part& drums = song.part("drums", Instrument::Kick);
    w.drums(drums, 1, 1, 1, "x . o");
    ASSERT_EQ(drums.notes.size(), 3u) << "the pattern repeats through the bar: x . o x";
    EXPECT_DOUBLE_EQ(drums.notes[1].beat, 2);
    EXPECT_DOUBLE_EQ(drums.notes[1].velocity, 0.65);
    EXPECT_DOUBLE_EQ(drums.notes[2].beat, 3);
}

TEST(SongWriterTest, ALoopRingsOnFromItsEndIntoItsStart) {
    Song song;
    song.bpm = 120;
    song.bars = 1;
    Part& pad = song.part("pad", Instrument::WarmPad);
    pad.notes.push_back({3, 1, 57, 1});  // the last beat, ringing on with its release
    // At 120 bpm one 4-beat bar lasts 2 seconds; looping folds the release sounding past the bar
    // into its opening, which the first 4410 samples check.
    const Stereo looped = SongRenderer::render(song);
    song.loop = false;
    song.tailSeconds = 2;
    const Stereo once = SongRenderer::render(song);
    EXPECT_EQ(looped.size(), SongRenderer::frameOf(song, 4)) << "a loop is exactly its bars long";
    EXPECT_GT(once.size(), looped.size()) << "otherwise the tail follows";
    double start = 0;
    for (std::size_t i = 0; i < 4410; ++i) start += std::abs(looped.left[i]);
    EXPECT_GT(start / 4410, 0.01) << "the note's tail sounds at the loop's start";
    EXPECT_LT(std::abs(looped.left.front() - looped.left.back()), 0.05);
}

}  // namespace
}  // namespace bh::assetgen
