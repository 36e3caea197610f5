#pragma once
// The game's sound service: effects by id and one music track at a time.
//
// This is its least form. The tables exist, but no sound file is loaded yet (sound files, their
// settings in assets/sounds.cfg and the audio back end join with the audio work), so every effect
// plays as a missing one and the chosen music track stays silent.

#include <optional>

#include "audio/Music.h"
#include "core/Sfx.h"

namespace bh {

class RenderManager;

class SoundManager {
public:
    SoundManager() = delete;

    // Creates the effect and music tables; runs once, before anything plays.
    static void init();
    // The camera through which positional sounds find their place on the screen.
    static void setRenderManager(RenderManager* render);
    static RenderManager* renderManager() { return render_; }
    static bool initialized() { return initialized_; }

    // When music is on, makes the track of GAME_MODE (0 normal, 1 plus, 2 zen) the current one;
    // another mode, or music off, changes nothing. The current track is not started again.
    static void startMusic();
    static std::optional<Music> currentTrack() { return currentTrack_; }

    // Plays an effect once. An effect that is not loaded is skipped with "sound not available: ".
    static void play(Sfx sfx);

    // Back to the state before init (tests).
    static void reset();

private:
    static bool initialized_;
    static RenderManager* render_;
    static std::optional<Music> currentTrack_;
};

}  // namespace bh
