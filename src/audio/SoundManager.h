#pragma once
// The game's sound service (static members only). At start it loads every effect, one file per
// recorded variant, with the volume factor, variant count and channel rule that assets/sounds.cfg
// gives its id. It plays effects plainly or placed by a grid position (pan and volume from where
// the point lies on the stage and from the camera's zoom), keeps the looping enemy ambience at the
// level the enemy waves set, and plays one music track at a time, fading tracks in and out.
//
// Sound ids and files: "assets/sounds/" + id + ".wav", or id + "1" .. id + n with n variants;
// music: "assets/music/" + track + ".ogg", loaded on first use as the device's music (the window's
// device streams it, so a track starting while the last one fades out ends that one at once).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/Music.h"
#include "audio/SoundSettingsLoader.h"
#include "core/Sfx.h"
#include "platform/Backend.h"
#include "platform/Random.h"

namespace pf {
class Assets;
class Platform;
class Tweener;
}  // namespace pf

namespace bh {

class RenderManager;

// A sound's volume (0..1) and pan (-1 left .. 1 right).
struct SoundTransform {
    double volume = 1;
    double pan = 0;
};

class SoundManager {
public:
    static constexpr double SOUND_MUSIC_FADEIN_DURATION = 2;   // seconds
    static constexpr double SOUND_MUSIC_FADEOUT_DURATION = 2;  // seconds
    static constexpr int LOOP_FOREVER = 999999;                // loops of the ambience and the music
    static constexpr std::uint64_t AMBIENCE_UPDATE_MS = 100;   // a positive level at most this often
    static constexpr int MAX_VARIANTS = 32;                    // "multisound_" counts are clamped to 1..32

    SoundManager() = delete;

    // Loads every effect through the platform's audio device and assets; runs once, before anything
    // plays. The tweens fade the music, the clock paces the ambience.
    static void init(pf::Platform& platform);
    static void init(pf::AudioDevice& audio, pf::Assets& assets, pf::Tweener& tweens, const pf::Clock& clock);
    // The camera through which placed sounds find their place on the stage.
    static void setRenderManager(RenderManager* render);
    static RenderManager* renderManager() { return render_; }
    static bool initialized() { return audio_ != nullptr; }

    // Plays an effect once (the ambience: looping), with the id's own transform when none is given.
    // An effect whose next variant is missing is skipped with "sound not available: " + id. Returns
    // the channel, invalid when nothing plays.
    static pf::SoundHandle play(Sfx sfx, std::optional<SoundTransform> transform = std::nullopt);
    // Stops the latest play of the effect.
    static void stop(Sfx sfx);
    // Plays an effect placed by a grid position: panned by where it lies across the stage, quieter
    // off the stage (never below half) and when the camera is zoomed out.
    static pf::SoundHandle playAtGridPos(Sfx sfx, double x, double y);
    // The enemy ambience: a positive level plays the loop at that fraction of its volume (applied at
    // most every 100 ms); 0 or less stops it at once.
    static void setAmbienceLevel(double level);

    // The id's volume factor times `volume`, with the given pan.
    static SoundTransform getTransform(Sfx sfx, double volume = 1, double pan = 0);
    static std::string getSfxURL(const std::string& id, bool music = false);
    // A value of assets/sounds.cfg (1.0 when missing).
    static double getValue(const std::string& name);
    static double ease(double t) { return t * t; }

    // When music is on, plays the track of GAME_MODE (0 normal, 1 plus, 2 zen), fading in; another
    // mode, or music off, changes nothing.
    static void startMusic();
    // Makes the track the current one: it starts from its beginning (fading in from silence over 2 s
    // when fading) while the previous track fades out and stops. The current track is not restarted.
    // A track without a file still becomes current, so the game goes silent.
    static void playMusic(Music music, bool fade = true);
    // Stops the current track (fading over 2 s) and forgets it.
    static void stopMusic();
    static std::optional<Music> currentTrack();

    // What the tests look at: the order in which an effect's variants will play (-1 = a missing
    // file), its channel rule, and a track's channel.
    static std::vector<pf::SoundId> variants(Sfx sfx);
    static int maxChannels(Sfx sfx);
    static pf::SoundHandle trackChannel(Music music);

    // Stops every sound and fade through the device, then reset(). For the owner of the platform,
    // before it goes.
    static void shutdown();
    // Back to the state before init, touching no device (which may be gone already).
    static void reset();

private:
    struct Effect {
        Sfx sfx = Sfx::room_move;
        std::vector<pf::SoundId> sounds;  // in playing order; -1 = a missing file
        SoundTransform transform;
        int maxChannels = 1;
        pf::SoundHandle channel;
    };
    struct Track {
        Music music = Music::normal;
        pf::SoundId sound = -1;
        pf::SoundHandle channel;
        double volume = 0;  // of the channel, as its fades leave it
    };

    // Loads every effect anew with the settings read.
    static void reload();
    static Effect loadEffect(Sfx sfx);
    static void rotateVariants(Effect& effect);
    static Track& trackEntry(Music music);
    // Stops the track's fade (without completing it) and its channel.
    static void silence(Track& track);
    static void stopTrack(Track* track, bool fade);
    static void fadeTrack(const std::shared_ptr<Track>& track, double volume, double seconds, bool stopAtEnd);
    static void setTrackVolume(Track& track, double volume);

    static pf::AudioDevice* audio_;
    static pf::Assets* assets_;
    static pf::Tweener* tweens_;
    static const pf::Clock* clock_;
    static RenderManager* render_;
    static std::unique_ptr<SoundSettingsLoader> volumes_;
    static std::map<Sfx, Effect> effects_;
    static pf::Random random_;
    static pf::SoundHandle enemyAmbience_;
    static double enemyAmbienceBaseVolume_;
    static double enemyAmbienceLastLevel_;
    static std::uint64_t enemyAmbienceLastUpdateAt_;
    static std::map<Music, std::shared_ptr<Track>> tracks_;
    static std::shared_ptr<Track> currentTrack_;
};

}  // namespace bh
