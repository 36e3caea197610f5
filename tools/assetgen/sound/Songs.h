#pragma once
// The game's music: one looping track per game mode, and the ending's cue.

#include "assetgen/sound/Song.h"

namespace bh::assetgen {

// A minor, 100 beats a minute: a calm, steady groove for building.
Song normalSong();
// D minor, 126 beats a minute: driving bass, four-on-the-floor, a tense break with a half-step rub.
Song plusSong();
// C major, 70 beats a minute: slow pads, glassy bells, long echoes, no drums.
Song zenSong();
// The ending's 40 s cue: a low pad, a rising drone and arpeggio, a swell into a bright chord at
// about 22 s, a descending release, a final bell chord and silence.
Song endingCue();

}  // namespace bh::assetgen
