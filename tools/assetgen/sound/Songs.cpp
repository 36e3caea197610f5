/*
 * Builds the looping songs and the closing cue as data. Each function sets tempo, length, seed and
 * the shared echo and hall settings, then writes notes into named parts through a SongWriter and
 * sets each part's gain, pan, sends and ducking. Chords are written once per song into one list
 * that the pad, bass and arpeggio writers read, sliced by bar through a local chordsOf helper.
 * Because everything is laid out bar by bar, section ranges, phrase lengths and drum spans have to
 * line up with song.bars.
 */
#include "assetgen/sound/Songs.h"

#include <initializer_list>
#include <vector>

#include "assetgen/sound/NoiseSource.h"
#include "assetgen/sound/SongWriter.h"

namespace bh::assetgen {
namespace {

// ---- normal ------------------------------------------------------------------------------------

constexpr const char* kNormalVerse = "Am F C G";

// Two four-bar phrases that answer each other; the second ends on the leading tone.
constexpr const char* kNormalPhrase1 =
    "E5 - - D5 C5 - B4 C5 | A4 - - - - - E5 - | G5 - - F5 E5 - D5 - | D5 - - - - - . .";
constexpr const char* kNormalPhrase2 =
    "E5 - - D5 C5 - B4 C5 | A4 - - - C5 - F5 - | E5 - - D5 C5 - D5 E5 | B4 - - - - - . .";
constexpr const char* kNormalPhrase3 =
    "A5 - - G5 E5 - D5 E5 | C5 - - - - - E5 - | G5 - - A5 G5 - E5 - | D5 - - - - - . .";
constexpr const char* kNormalPhrase4 =
    "E5 - - D5 C5 - B4 C5 | A4 - - - C5 - F5 - | E5 - - D5 C5 - D5 E5 | G5 - - - F5 - E5 -";
// Eight bars at half-beat steps over the bridge chords of bars 25 to 32; the G#5 falls on the E
// chord of bar 31.
constexpr const char* kNormalBridge =
    "F5 - - - E5 - D5 - | E5 - - - - - C5 - | A5 - - - G5 - F5 - | G5 - - - - - D5 - | "
    "F5 - - - E5 - D5 - | C5 - - - E5 - A5 - | G#5 - - - - - - - | B5 - - - G#5 - E5 -";

// Each pattern is 16 quarter-beat steps, one four-beat bar: kick on beats 1, 3 and the "and" of 3,
// clap on 2 and 4, hats and shaker filling between.
void normalDrums(const SongWriter& w, Song& song, int bar, int bars) {
    w.drums(song.part("kick", Instrument::Kick), bar, bars, 0.25, "x . . . . . . . x . x . . . . .", 0.9);
    w.drums(song.part("clap", Instrument::Clap), bar, bars, 0.25, ". . . . x . . . . . . . x . . .", 0.55);
    w.drums(song.part("hats", Instrument::HatClosed), bar, bars, 0.25, ", . x , , . x , , . x , , . x ,", 0.6);
    w.drums(song.part("shaker", Instrument::Shaker), bar, bars, 0.25, "x , o , x , o , x , o , x , o ,", 0.5);
}

}  // namespace

Song normalSong() {
    Song song;
    song.name = "normal";
    song.bpm = 100;
    song.bars = 48;
    song.seed = 11;
    song.reverbSize = 0.75;
    song.delayBeats = 0.75;
    song.delayFeedback = 0.35;
    const SongWriter w(song);

    std::vector<TimedChord> all;
    // Twelve groups of four one-bar chords fill bars 1 to 48, and bars 25 to 32 swap in the bridge
    // progression.
    for (int bar = 1; bar <= 48; bar += 4) {
        const char* symbols = bar == 25 ? "Dm Am F G" : bar == 29 ? "Dm Am E E" : kNormalVerse;
        for (const TimedChord& c : w.chords(bar, symbols)) all.push_back(c);
    }

    Part& pad = song.part("pad", Instrument::WarmPad);
    w.pad(pad, all, 62, 0.7);
    pad.gain = 0.35;
    pad.reverbSend = 0.35;
    pad.duck = 0.35;

    // The arpeggio runs throughout, a little brighter once the groove is in.
    Part& arp = song.part("arp", Instrument::Pluck);
    // Each chord is written alone so its level can follow its bar. At 0.25 steps the eight-token
    // pattern plays twice per chord, and index 4 on a three-tone chord is tones[1] an octave up.
    for (const TimedChord& c : all) {
        // Bars are recovered from beats assuming four-beat bars, so bars 1-8 and 41-48 get the
        // softer level.
        const int bar = static_cast<int>(c.beat / 4) + 1;
        const double level = bar <= 8 || bar > 40 ? 0.45 : 0.6;
        w.arpeggio(arp, {c}, 0.25, "0 2 1 3 2 4 3 2", 57, level);
    }
    arp.gain = 0.9;
    arp.pan = 0.15;
    arp.delaySend = 0.35;
    arp.reverbSend = 0.2;
    arp.duck = 0.15;

    Part& bass = song.part("bass", Instrument::Bass);
    // Same bar arithmetic as the arpeggio loop, with `from` and `to` inclusive.
    auto chordsOf = [&](int from, int to) {
        std::vector<TimedChord> out;
        for (const TimedChord& c : all) {
            const int bar = static_cast<int>(c.beat / 4) + 1;
            if (bar >= from && bar <= to) out.push_back(c);
        }
        return out;
    };
    // Bass runs only from bar 5 to bar 44. "R" with seven holds is one root a bar long, and "R - -
    // R - - 5 -" gives root 1.5 beats, root 1.5, fifth 1.
    w.bass(bass, chordsOf(5, 8), 0.5, "R - - - - - - -", 36, 0.6);
    w.bass(bass, chordsOf(9, 24), 0.5, "R - - R - - 5 -", 36, 0.85);
    w.bass(bass, chordsOf(25, 32), 0.5, "R - - - R - 8 -", 36, 0.85);
    w.bass(bass, chordsOf(33, 40), 0.5, "R - - R - - 5 -", 36, 0.85);
    w.bass(bass, chordsOf(41, 44), 0.5, "R - - - - - - -", 36, 0.6);
    bass.gain = 0.8;
    bass.duck = 0.2;

    Part& lead = song.part("lead", Instrument::Lead);
    // Each verse phrase is 32 half-beat steps, four bars, so entries sit four bars apart; the
    // bridge at 25 takes eight.
    w.melody(lead, 9, 0.5, kNormalPhrase1);
    w.melody(lead, 13, 0.5, kNormalPhrase2);
    w.melody(lead, 17, 0.5, kNormalPhrase3);
    w.melody(lead, 21, 0.5, kNormalPhrase4);
    w.melody(lead, 25, 0.5, kNormalBridge, 0.75);
    w.melody(lead, 33, 0.5, kNormalPhrase3, 0.85);
    w.melody(lead, 37, 0.5, kNormalPhrase2, 0.85);
    lead.gain = 1.25;
    lead.pan = -0.1;
    lead.reverbSend = 0.3;
    lead.delaySend = 0.22;

    // The electric piano answers in the bridge and doubles the last verse an octave down.
    Part& keys = song.part("keys", Instrument::EPiano);
    // Keys sound chords only across the bridge, centred two semitones below the pad.
    w.pad(keys, chordsOf(25, 32), 60, 0.45);
    w.melody(keys, 33, 0.5, "A4 - - G4 E4 - D4 E4 | C4 - - - - - E4 - | G4 - - A4 G4 - E4 - | D4 - - - - - . .", 0.5);
    // Phrase 1 returns at bar 41, very soft, as the outro thins out.
    w.melody(keys, 41, 0.5, kNormalPhrase1, 0.35);
    keys.gain = 0.7;
    keys.pan = 0.25;
    keys.reverbSend = 0.35;
    keys.delaySend = 0.2;

    // Drum spans: the shaker alone for bars 5-8, the full kit for 9-24 and a thinner kit for
    // 25-31. Bar 32 is left to the toms, then the kit returns for 33-40, with hats to 44 and the
    // shaker to 48.
    w.drums(song.part("shaker", Instrument::Shaker), 5, 4, 0.25, "x , o , x , o , x , o , x , o ,", 0.35);
    normalDrums(w, song, 9, 16);
    w.drums(song.part("kick", Instrument::Kick), 25, 7, 0.25, "x . . . . . . . . . x . . . . .", 0.85);
    w.drums(song.part("clap", Instrument::Clap), 25, 7, 0.25, ". . . . . . . . x . . . . . . .", 0.55);
    // Half-beat steps put the hats on every off-beat of the bridge, bar 32 included.
    w.drums(song.part("hats", Instrument::HatClosed), 25, 8, 0.5, ". x . x . x . x", 0.5);
    Part& toms = song.part("toms", Instrument::Tom);
    // The fill takes the second half of bar 32: pitch 50 on beats 3 and 3½, then 45 on 4 and 4½,
    // falling into bar 33.
    w.drums(toms, 32, 1, 0.25, ". . . . . . . . x . x . . . . .", 0.8, 50);
    w.drums(toms, 32, 1, 0.25, ". . . . . . . . . . . . x . x .", 0.8, 45);
    normalDrums(w, song, 33, 8);
    w.drums(song.part("hats", Instrument::HatClosed), 41, 4, 0.25, ", . x , , . x , , . x , , . x ,", 0.45);
    w.drums(song.part("shaker", Instrument::Shaker), 41, 8, 0.25, "x , o , x , o , x , o , x , o ,", 0.3);
    // These settings come after every drum call and address the parts by the same names the drum
    // calls used.
    song.part("kick", Instrument::Kick).gain = 0.9;
    song.part("clap", Instrument::Clap).gain = 1.6;
    song.part("clap", Instrument::Clap).reverbSend = 0.25;
    song.part("hats", Instrument::HatClosed).gain = 0.9;
    song.part("hats", Instrument::HatClosed).pan = 0.3;
    song.part("shaker", Instrument::Shaker).gain = 0.8;
    song.part("shaker", Instrument::Shaker).pan = -0.3;
    toms.gain = 0.6;
    toms.reverbSend = 0.2;
    return song;
}

// ---- plus --------------------------------------------------------------------------------------

namespace {

constexpr const char* kPlusPhrase1 =
    "D5 - F5 - A5 - G5 F5 | F5 - - - D5 - - - | G5 - Bb5 - A5 - G5 F5 | E5 - - - C#5 - - -";
constexpr const char* kPlusPhrase2 =
    "D5 - F5 - A5 - D6 - | C6 - Bb5 - A5 - F5 - | G5 - - F5 E5 - D5 E5 | C#5 - - - E5 - A4 -";
constexpr const char* kPlusPhrase3 =
    "A5 - - A5 G5 - F5 - | F5 - - - - - D5 E5 | G5 - - G5 F5 - E5 - | E5 - - - - - C#5 -";
constexpr const char* kPlusPhrase4 =
    "D5 - F5 - A5 - D6 - | C6 - - Bb5 - - A5 - | G5 - Bb5 - A5 - G5 - | A5 - - - - - - -";
constexpr const char* kPlusBreak =
    "A5 - - - - - - - | Bb5 - - - - - - - | A5 - - - - - F5 - | G5 - - - - - - - | "
    "F5 - - - - - D5 - | D5 - - - Bb4 - - - | C#5 - - - - - - - | E5 - - - - - - -";
constexpr const char* kPlusClimb =
    "F5 - A5 - D6 - A5 - | E5 - G5 - C6 - G5 - | D5 - F5 - Bb5 - F5 - | C#5 - E5 - A5 - E5 - | "
    "D5 - G5 - Bb5 - G5 - | D5 - F5 - Bb5 - D6 - | C#6 - - - A5 - - - | E5 - - - C#5 - - -";

void plusGroove(const SongWriter& w, Song& song, int bar, int bars) {
    w.drums(song.part("kick", Instrument::Kick), bar, bars, 0.25, "x . . . x . . . x . . . x . . .", 0.95);
    w.drums(song.part("snare", Instrument::Snare), bar, bars, 0.25, ". . . . x . . . . . . . x . . ,", 0.7);
    w.drums(song.part("hats", Instrument::HatClosed), bar, bars, 0.25, "o , x , o , x , o , x , o , x ,", 0.7);
    w.drums(song.part("open", Instrument::HatOpen), bar, bars, 0.25, ". . . . . . . . . . . . . . x .", 0.5);
}

}  // namespace

Song plusSong() {
    Song song;
    song.name = "plus";
    song.bpm = 126;
    song.bars = 64;
    song.seed = 23;
    song.reverbSize = 0.6;
    song.reverbDamping = 0.6;
    song.delayBeats = 0.75;
    song.delayFeedback = 0.3;
    const SongWriter w(song);

    auto section = [&](int bar, const char* symbols) { return w.chords(bar, symbols); };
    std::vector<std::vector<TimedChord>> sections;
    // Sixteen four-chord sections cover bars 1 to 64: the verse loop to bar 24, the break at
    // 25-32, the verse at 33-48, a new turn at 49-56 and the verse to the end.
    for (int bar = 1; bar <= 24; bar += 4) sections.push_back(section(bar, "Dm Bb Gm A"));
    sections.push_back(section(25, "Dm Eb Dm Eb"));
    sections.push_back(section(29, "Bb Gm A A"));
    for (int bar = 33; bar <= 48; bar += 4) sections.push_back(section(bar, "Dm Bb Gm A"));
    sections.push_back(section(49, "Dm C Bb A"));
    sections.push_back(section(53, "Gm Bb A A"));
    sections.push_back(section(57, "Dm Bb Gm A"));
    sections.push_back(section(61, "Dm Bb Gm A"));
    std::vector<TimedChord> all;
    for (const auto& s : sections) all.insert(all.end(), s.begin(), s.end());
    auto chordsOf = [&](int from, int to) {
        std::vector<TimedChord> out;
        for (const TimedChord& c : all) {
            const int bar = static_cast<int>(c.beat / 4) + 1;
            if (bar >= from && bar <= to) out.push_back(c);
        }
        return out;
    };

    Part& bass = song.part("bass", Instrument::PulseBass);
    // With lowest 38, Dm's root lands on 38 and A's on 45. The eighth-note pattern jumps to the
    // octave on steps 3 and 7, while the break slows to one root every two beats.
    w.bass(bass, chordsOf(1, 24), 0.5, "R R 8 R R R 8 R", 38, 0.9);
    w.bass(bass, chordsOf(25, 32), 0.5, "R - - - R - - -", 38, 0.8);
    w.bass(bass, chordsOf(33, 64), 0.5, "R R 8 R R R 8 R", 38, 0.95);
    bass.gain = 0.55;
    bass.duck = 0.3;

    Part& strings = song.part("strings", Instrument::Strings);
    // Pad velocity rises for the break and settles slightly above its opening level afterwards.
    w.pad(strings, chordsOf(1, 24), 62, 0.5);
    w.pad(strings, chordsOf(25, 32), 62, 0.7);
    w.pad(strings, chordsOf(33, 64), 62, 0.55);
    // The half-step rub of the break: A against B flat, back and forth.
    w.melody(strings, 25, 1, "A4 - - - Bb4 - - - | A4 - - - Bb4 - - - | A4 - - - Bb4 - - - | A4 - - - Bb4 - - -", 0.5);
    strings.gain = 0.5;
    strings.reverbSend = 0.35;
    strings.duck = 0.4;

    Part& arp = song.part("arp", Instrument::Pluck);
    // The 16-step pattern at quarter beats fills exactly one four-beat chord, and on these triads
    // index 4 is the lowest tone an octave up.
    w.arpeggio(arp, chordsOf(9, 24), 0.25, "0 1 2 3 0 1 2 3 0 1 2 3 4 3 2 1", 62, 0.55);
    w.arpeggio(arp, chordsOf(33, 56), 0.25, "0 1 2 3 0 1 2 3 0 1 2 3 4 3 2 1", 62, 0.6);
    arp.gain = 1.0;
    arp.pan = 0.3;
    arp.delaySend = 0.3;
    arp.duck = 0.25;

    Part& lead = song.part("lead", Instrument::SawLead);
    // Lead phrases enter every four bars from bar 9, with the slower break line at 25 and the
    // eight-bar climb at 49; bars 57-64 have no lead.
    w.melody(lead, 9, 0.5, kPlusPhrase1);
    w.melody(lead, 13, 0.5, kPlusPhrase2);
    w.melody(lead, 17, 0.5, kPlusPhrase1);
    w.melody(lead, 21, 0.5, kPlusPhrase4);
    w.melody(lead, 25, 0.5, kPlusBreak, 0.7);
    w.melody(lead, 33, 0.5, kPlusPhrase3);
    w.melody(lead, 37, 0.5, kPlusPhrase2);
    w.melody(lead, 41, 0.5, kPlusPhrase3);
    w.melody(lead, 45, 0.5, kPlusPhrase4);
    w.melody(lead, 49, 0.5, kPlusClimb, 0.85);
    lead.gain = 1.0;
    lead.pan = -0.15;
    lead.reverbSend = 0.25;
    lead.delaySend = 0.25;

    Part& bells = song.part("bells", Instrument::Bell);
    // Bells double phrase 1 softly at bar 33 while the lead plays phrase 3.
    w.melody(bells, 33, 0.5, kPlusPhrase1, 0.35);
    w.melody(bells, 49, 1, "D6 - - - C6 - - - Bb5 - - - A5 - - - | G5 - - - Bb5 - - - A5 - - - - - - -", 0.4);
    bells.gain = 0.8;
    bells.pan = 0.35;
    bells.reverbSend = 0.3;
    bells.delaySend = 0.3;

    // Drum spans: hats alone for bars 5-8, the groove for 9-24, then toms with a downbeat kick for
    // 25-30. A snare roll fills 31-32, turning to sixteenths in each bar's second half. The groove
    // returns for 33-56, then a lighter kick and hats run to the end.
    w.drums(song.part("hats", Instrument::HatClosed), 5, 4, 0.25, "o , x , o , x , o , x , o , x ,", 0.5);
    plusGroove(w, song, 9, 16);
    Part& toms = song.part("toms", Instrument::Tom);
    w.drums(toms, 25, 6, 0.25, "x . . x . . x . . . x . . . . .", 0.7, 43);
    w.drums(toms, 25, 6, 0.25, ". . . . . . . . x . . . x . x .", 0.6, 48);
    w.drums(song.part("kick", Instrument::Kick), 25, 6, 0.25, "x . . . . . . . . . . . . . . .", 0.9);
    w.drums(song.part("snare", Instrument::Snare), 31, 2, 0.25, "x . x . x . x . x x x x x x x x", 0.5);
    Part& riser = song.part("riser", Instrument::Riser);
    // Each riser lasts eight beats and ends where a groove begins: bars 31-32 lead into 33, and
    // bars 7-8 into 9.
    riser.notes.push_back({w.beatOf(31), 8, 60, 0.8});
    riser.notes.push_back({w.beatOf(7), 8, 60, 0.5});
    plusGroove(w, song, 33, 24);
    w.drums(song.part("kick", Instrument::Kick), 57, 4, 0.25, "x . . . x . . . x . . . x . . .", 0.8);
    w.drums(song.part("hats", Instrument::HatClosed), 57, 8, 0.25, "o , x , o , x , o , x , o , x ,", 0.5);
    song.part("kick", Instrument::Kick).gain = 0.8;
    song.part("snare", Instrument::Snare).gain = 1.3;
    song.part("snare", Instrument::Snare).reverbSend = 0.2;
    song.part("hats", Instrument::HatClosed).gain = 0.9;
    song.part("hats", Instrument::HatClosed).pan = 0.25;
    song.part("open", Instrument::HatOpen).gain = 0.7;
    song.part("open", Instrument::HatOpen).pan = -0.25;
    toms.gain = 0.7;
    toms.reverbSend = 0.25;
    riser.gain = 1.0;
    riser.reverbSend = 0.3;
    return song;
}

// ---- zen ---------------------------------------------------------------------------------------

namespace {

constexpr const char* kZenVerse = "Cmaj9 Am9 Fmaj7 G6sus";
constexpr const char* kZenPhrase1 = "G5 - - - E5 - D5 - | E5 - - - - - - - | A5 - - - G5 - E5 - | D5 - - - - - - -";
constexpr const char* kZenPhrase2 = "G5 - - - A5 - G5 E5 | D5 - E5 - - - - - | C5 - - - D5 - E5 - | G5 - - - - - - -";
constexpr const char* kZenBridge =
    "B5 - - - A5 - G5 - | E5 - - - - - - - | F5 - - - E5 - D5 - | C5 - - - D5 - - - | "
    "E5 - - - G5 - A5 - | G5 - - - - - E5 - | D5 - - - C5 - D5 - | D5 - - - - - - -";
constexpr const char* kZenCoda = "C6 - - - - - - - | . . . . . . . . | E5 - - - - - - - | D5 - - - - - - -";

}  // namespace

Song zenSong() {
    Song song;
    song.name = "zen";
    song.bpm = 70;
    song.bars = 32;
    song.seed = 37;
    song.reverbSize = 0.95;
    song.reverbDamping = 0.55;
    song.reverbReturn = 1.2;
    song.delayBeats = 0.75;
    song.delayFeedback = 0.45;
    song.delayReturn = 0.6;
    const SongWriter w(song);

    std::vector<TimedChord> all;
    // Eight four-chord groups cover bars 1 to 32, with bars 17 to 24 on the bridge changes.
    for (int bar = 1; bar <= 32; bar += 4) {
        const char* symbols = bar == 17 ? "Em7 Am7 Dm9 G6sus" : bar == 21 ? "Fmaj7 Em7 Dm7 G6sus" : kZenVerse;
        for (const TimedChord& c : w.chords(bar, symbols)) all.push_back(c);
    }

    Part& pad = song.part("pad", Instrument::GlassPad);
    w.pad(pad, all, 64, 0.7);
    pad.gain = 0.55;
    pad.reverbSend = 0.5;

    Part& low = song.part("low", Instrument::WarmPad);
    // Each chord's root alone, whatever its quality, held in 36 to 47.
    for (const TimedChord& c : all) low.notes.push_back({c.beat, c.beats, 36.0 + c.chord.root, 0.5});
    low.gain = 0.5;
    low.reverbSend = 0.3;

    Part& keys = song.part("keys", Instrument::EPiano);
    // Dropping four chords at each end leaves bars 5 to 28, so `all` needs at least eight chords;
    // at half-beat steps the pattern plays once per chord.
    std::vector<TimedChord> middle(all.begin() + 4, all.end() - 4);
    w.arpeggio(keys, middle, 0.5, "0 2 4 3 1 3 2 4", 55, 0.35);
    keys.gain = 0.5;
    keys.pan = -0.2;
    keys.reverbSend = 0.4;
    keys.delaySend = 0.35;

    Part& bells = song.part("bells", Instrument::Bell);
    // Bells enter at bar 9, carry the bridge over 17-24, and the coda closes 29-32 with a silent
    // bar.
    w.melody(bells, 9, 0.5, kZenPhrase1, 0.7);
    w.melody(bells, 13, 0.5, kZenPhrase2, 0.7);
    w.melody(bells, 17, 0.5, kZenBridge, 0.65);
    w.melody(bells, 25, 0.5, kZenPhrase1, 0.6);
    w.melody(bells, 29, 0.5, kZenCoda, 0.5);
    bells.gain = 1.0;
    bells.pan = 0.15;
    bells.reverbSend = 0.45;
    bells.delaySend = 0.4;

    // High, sparse glints from the major pentatonic, drawn from a fixed seed.
    Part& glints = song.part("glints", Instrument::Bell);
    NoiseSource draw(song.seed);
    // Offsets 0, 2, 4, 7 and 9 above 84.
    const int pentatonic[] = {84, 86, 88, 91, 93};
    // Beats 16 to 111 are bars 5 to 28 with four-beat bars. Each beat takes one draw, plus three
    // more when it sounds, so adding or reordering draws moves every later glint.
    for (int beat = 4 * 4; beat < 28 * 4; ++beat) {
        if (draw.uniform() < 0.3) {
            const int pitch = pentatonic[static_cast<int>(draw.uniform() * 5)];
            glints.notes.push_back(
                {beat + 0.5 * static_cast<int>(draw.uniform() * 2), 0.5, double(pitch), 0.2 + 0.15 * draw.uniform()});
        }
    }
    glints.gain = 0.6;
    glints.pan = 0.4;
    glints.reverbSend = 0.6;
    glints.delaySend = 0.5;
    return song;
}

// ---- the ending --------------------------------------------------------------------------------

Song endingCue() {
    Song song;
    song.name = "ending";
    song.bpm = 60;  // one beat a second, so the cue reads in seconds
    song.bars = 9;
    song.loop = false;
    song.tailSeconds = 4;
    song.seed = 53;
    song.reverbSize = 0.92;
    song.reverbReturn = 1.3;
    song.delayBeats = 0.75;
    song.delayFeedback = 0.4;
    song.peakDb = -3;
    const SongWriter w(song);

    Part& pad = song.part("pad", Instrument::GlassPad);
    auto chord = [&](Part& part, double at, double length, std::initializer_list<const char*> notes, double v) {
        for (const char* n : notes) part.notes.push_back({at, length, double(noteNumber(n)), v});
    };
    // Pad chords overlap by a second at 8-9 and 17-18 s, then meet end to end until 36 s, the end
    // of nine four-beat bars.
    chord(pad, 0, 9, {"A2", "E3", "A3"}, 0.7);
    chord(pad, 8, 10, {"F3", "A3", "C4", "E4"}, 0.7);
    chord(pad, 17, 5, {"G3", "C4", "D4", "E4"}, 0.8);
    chord(pad, 22, 4, {"C3", "G3", "E4", "B4", "D5"}, 0.9);
    chord(pad, 26, 3, {"A3", "C4", "E4", "G4"}, 0.7);
    chord(pad, 29, 3, {"F3", "A3", "C4", "E4"}, 0.6);
    chord(pad, 32, 4, {"C3", "G3", "C4", "E4"}, 0.6);
    pad.gain = 0.7;
    pad.reverbSend = 0.5;

    Part& drone = song.part("drone", Instrument::WarmPad);
    // The drone enters at 3 s, stops at 18 s, and returns with the C chord at 22 s.
    chord(drone, 3, 15, {"A1", "E2"}, 0.6);
    chord(drone, 22, 4, {"C2", "G2"}, 0.8);
    drone.gain = 0.4;
    drone.reverbSend = 0.3;

    Part& glass = song.part("glass", Instrument::Bell);
    // Am covers 3-9 s and Fmaj7 9-17 s. With lowest 69, Am's tones are 69, 72, 76; over 12
    // half-beat steps the pattern wraps, and indexes 3 and 4 reach 81 and 84.
    const std::vector<TimedChord> slow = {{3, 6, SongWriter::parseChord("Am")},
                                          {9, 8, SongWriter::parseChord("Fmaj7")}};
    w.arpeggio(glass, slow, 0.5, "0 1 2 3 4 3 2 1", 69, 0.35);
    // G6sus folds to 67, 72, 74, 76, so the run is 67, 72, 74, 76, 79, 84, 86, 88, played twice in
    // four beats.
    w.arpeggio(glass, {{17, 4, SongWriter::parseChord("G6sus")}}, 0.25, "0 1 2 3 4 5 6 7", 67, 0.4);
    glass.gain = 0.35;
    glass.reverbSend = 0.5;
    glass.delaySend = 0.4;

    Part& high = song.part("high", Instrument::Lead);
    chord(high, 19, 3, {"E6"}, 0.4);
    high.gain = 0.3;
    high.reverbSend = 0.6;

    Part& riser = song.part("riser", Instrument::Riser);
    // The riser covers 17-22 s, up to the impact, drone and C chord that all land at 22.
    riser.notes.push_back({17, 5, 60, 0.8});
    riser.gain = 0.5;
    riser.reverbSend = 0.4;

    Part& impact = song.part("impact", Instrument::Kick);
    impact.notes.push_back({22, 1, 60, 1});
    impact.gain = 0.8;
    impact.reverbSend = 0.6;

    Part& bells = song.part("bells", Instrument::Bell);
    chord(bells, 22, 2, {"C5", "E5", "G5"}, 0.6);
    // Bar 7 starts at 24 s with four-beat bars, and the two rests push E5 to 26.
    w.melody(bells, 7, 1, ". . E5 - D5 C5 B4 A4", 0.5);  // the release descends, 26-32 s
    // This chord and the pad's last chord both run from 32 to 36 s.
    chord(bells, 32, 4, {"C5", "E5", "G5", "C6"}, 0.7);
    bells.gain = 0.45;
    bells.reverbSend = 0.5;
    bells.delaySend = 0.25;
    return song;
}

}  // namespace bh::assetgen
