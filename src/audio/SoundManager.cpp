/*
 * Plays the game's sound effects and music through the platform's audio device, with all state
 * held in static members shared across the process. init stores the platform services, builds the
 * volume loader over the assets and, through reload, loads each effect's variants. play and
 * playAtGridPos play the front variant and then rotate the list, while setAmbienceLevel keeps one
 * looping ambience channel in step with a level. Music tracks load on first use, are kept by
 * shared pointer, and fade with tweens that hold them weakly. reset drops every pointer and table,
 * and shutdown stops whatever is sounding before calling it.
 */
#include "audio/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "core/ArrayTools.h"
#include "core/ServiceRegistry.h"
#include "core/Settings.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/Platform.h"
#include "platform/Tweener.h"
#include "renderers/RenderManager.h"

namespace bh {
namespace {

// Game modes and tracks are in different orders; never index one by the other.
std::optional<Music> trackOfMode(int gameMode) {
    // Mode 1 maps to plus and mode 2 to zen, the reverse of the Music enum's order; any other mode
    // has no track.
    switch (gameMode) {
        case 0: return Music::normal;
        case 1: return Music::plus;
        case 2: return Music::zen;
        default: return std::nullopt;
    }
}

// Variant draws never touch the world's random sources: sound must not change what the game shows.
constexpr std::uint64_t kVariantSeed = 0x50D;

}  // namespace

// These stay null until init; play and stop check the effect table instead, which is empty until
// then.
pf::AudioDevice* SoundManager::audio_ = nullptr;
pf::Assets* SoundManager::assets_ = nullptr;
pf::Tweener* SoundManager::tweens_ = nullptr;
const pf::Clock* SoundManager::clock_ = nullptr;
RenderManager* SoundManager::render_ = nullptr;
std::unique_ptr<SoundSettingsLoader> SoundManager::volumes_;
std::map<Sfx, SoundManager::Effect> SoundManager::effects_;
// This is a separate generator, reseeded by reset, so the variant order repeats for the same
// sequence of calls.
pf::Random SoundManager::random_{kVariantSeed};
pf::SoundHandle SoundManager::enemyAmbience_;
double SoundManager::enemyAmbienceBaseVolume_ = 1;
double SoundManager::enemyAmbienceLastLevel_ = 0;
std::uint64_t SoundManager::enemyAmbienceLastUpdateAt_ = 0;
std::map<Music, std::shared_ptr<SoundManager::Track>> SoundManager::tracks_;
std::shared_ptr<SoundManager::Track> SoundManager::currentTrack_;

namespace {

// atStart reports whether the service is uninitialised and has no render manager set.
const ServiceRegistration kRegistration({
    .name = "SoundManager",
    .reset = &SoundManager::reset,
    .atStart = [] { return !SoundManager::initialized() && SoundManager::renderManager() == nullptr; },
});

}  // namespace

void SoundManager::init(pf::Platform& platform) {
    init(platform.audio(), platform.assets(), platform.tweens(), platform.clock());
}

void SoundManager::init(pf::AudioDevice& audio, pf::Assets& assets, pf::Tweener& tweens, const pf::Clock& clock) {
    // reset runs first, so a second init drops the previous tables, tracks and ambience state
    // before the new services are stored.
    reset();
    audio_ = &audio;
    assets_ = &assets;
    tweens_ = &tweens;
    clock_ = &clock;
    // The loader reads through assets_, so it is built only after assets_ is set; an unreadable
    // file is logged and handed to the loader as nullopt.
    volumes_ = std::make_unique<SoundSettingsLoader>([](const std::string& path) {
        std::optional<std::string> text = assets_->text(path);
        if (!text) PF_LOG("WARNING: could not read " + assets_->fullPath(path));
        return text;
    });
    reload();
}

// The loader has just read assets/sounds.cfg: it is read once per process.
void SoundManager::reload() {
    // The table gets an entry for each Sfx value from 0 to kSfxCount - 1, so every lookup finds
    // one after init.
    effects_.clear();
    for (int index = 0; index < kSfxCount; ++index) {
        const auto sfx = static_cast<Sfx>(index);
        effects_.emplace(sfx, loadEffect(sfx));
    }
}

SoundManager::Effect SoundManager::loadEffect(Sfx sfx) {
    const std::string id(sfxName(sfx));
    Effect effect;
    effect.sfx = sfx;
    // multisound_<id> gives the variant count, truncated and held to 1..MAX_VARIANTS. For example,
    // 3 loads id1, id2 and id3, while a value of 1 or less loads the bare id.
    const int count = std::clamp(pf::truncateToInt(getValue("multisound_" + id)), 1, MAX_VARIANTS);
    for (int variant = 1; variant <= count; ++variant) {
        const std::string url = getSfxURL(count > 1 ? id + std::to_string(variant) : id);
        // Read and decoded by the device, in the background where it can: not in the starting frame.
        effect.sounds.push_back(assets_->exists(url) ? audio_->loadFile(assets_->fullPath(url), url) : -1);
    }
    // A file that is missing stays in the list as -1.
    ArrayTools::shuffle(effect.sounds, random_);
    effect.transform = getTransform(sfx);
    // A value of 1 makes play cut the effect's last channel before it starts a new one.
    effect.maxChannels = pf::truncateToInt(getValue("max_channels_" + id));
    return effect;
}

void SoundManager::setRenderManager(RenderManager* render) { render_ = render; }

pf::SoundHandle SoundManager::play(Sfx sfx, std::optional<SoundTransform> transform) {
    const auto found = effects_.find(sfx);
    if (found == effects_.end()) return {};  // before init there is no table entry to play
    Effect& effect = found->second;
    // Only the front is checked: a missing front variant is logged and rotated away, so a later
    // call may find a loaded one.
    if (effect.sounds.empty() || effect.sounds.front() < 0) {
        PF_LOG("sound not available: " + std::string(sfxName(sfx)));
        rotateVariants(effect);  // a missing variant must not hold up the others for good
        return {};
    }
    if (effect.maxChannels == 1) audio_->stop(effect.channel);
    const SoundTransform levels = transform.value_or(effect.transform);
    // flyer_ambience loops forever and is not rotated after playing; other effects are rotated.
    const bool loop = sfx == Sfx::flyer_ambience;
    effect.channel = audio_->play(effect.sounds.front(), loop ? LOOP_FOREVER : 0, levels.volume, levels.pan);
    if (!loop) rotateVariants(effect);
    return effect.channel;
}

// The variant just played goes back at a random place other than the front, so with two or more
// variants the same one never plays twice in a row; a single variant stays where it is.
void SoundManager::rotateVariants(Effect& effect) {
    if (effect.sounds.size() < 2) return;
    const pf::SoundId played = effect.sounds.front();
    effect.sounds.erase(effect.sounds.begin());
    const auto k = static_cast<int>(effect.sounds.size());
    // For example, with A B C after A is played, B C remains and k = 2; a draw below 1 gives at =
    // 1, so the list becomes B A C. min keeps the insert position within the list.
    const int at = 1 + static_cast<int>(std::floor(random_.next() * (k - 1)));
    effect.sounds.insert(effect.sounds.begin() + std::min(at, k), played);
}

void SoundManager::stop(Sfx sfx) {
    const auto found = effects_.find(sfx);
    if (found != effects_.end()) audio_->stop(found->second.channel);
}

pf::SoundHandle SoundManager::playAtGridPos(Sfx sfx, double x, double y) {
    if (render_ == nullptr) return play(sfx);  // no camera yet: heard as if on the stage's centre
    const pf::Point screen = render_->gridToScreen({x, y});
    // The screen position maps to -1..1 across the stage on each axis: the left edge gives -1, the
    // centre 0 and the right edge 1. Past the stage the value goes beyond ±1.
    double nx = 2 * (screen.x / Settings::STAGE_W - 0.5);
    double ny = 2 * (screen.y / Settings::STAGE_H - 0.5);
    if (!std::isfinite(nx)) nx = 0;  // no stage size yet
    if (!std::isfinite(ny)) ny = 0;

    const double c = std::clamp(nx, -1.0, 1.0);
    // Pan follows the eased horizontal position, scaled by 0.9 and mirrored for the left side.
    const double pan = c >= 0 ? 0.9 * ease(c) : -0.9 * ease(-c);
    // Off the stage the volume falls to half within a sixth of a stage and stays there: far sounds
    // never grow loud again.
    const double m = std::max(std::abs(nx), std::abs(ny));
    // Inside the stage, m < 1 keeps full volume; from m = 2 on, 2 - m is held at 0 before easing,
    // and the result is never below 0.5.
    const double distance = m < 1 ? 1 : std::clamp(ease(ease(std::max(0.0, 2 - m))), 0.5, 1.0);
    // A zoom of 0.5 gives 0.6 + 0.4 * ease(0), and a zoom of 4 gives 0.6 + 0.4 * ease(1); this
    // factor multiplies the distance term.
    const double zoom = 0.6 + 0.4 * ease((render_->get_zoom() - 0.5) / 3.5);
    return play(sfx, getTransform(sfx, distance * zoom, pan));
}

void SoundManager::setAmbienceLevel(double level) {
    if (clock_ == nullptr) return;
    const std::uint64_t now = clock_->ms();
    // Positive levels are applied at most once per AMBIENCE_UPDATE_MS; a zero or negative level
    // skips the wait, so silencing is not delayed.
    if (level > 0 && now - enemyAmbienceLastUpdateAt_ < AMBIENCE_UPDATE_MS) return;
    enemyAmbienceLastUpdateAt_ = now;
    // An unchanged level does nothing. The loop starts on first need, and its base volume is read
    // from the effect's own setting.
    if (level > 0 && level != enemyAmbienceLastLevel_) {
        if (!enemyAmbience_.valid()) {
            enemyAmbience_ = play(Sfx::flyer_ambience);
            enemyAmbienceBaseVolume_ = getValue(std::string(sfxName(Sfx::flyer_ambience)));
            if (!enemyAmbience_.valid()) return;  // no channel: the next different level tries again
        }
        // The volume is the base volume times the level, centred; for example, base 0.8 at level
        // 0.5 gives 0.4.
        audio_->setVolumePan(enemyAmbience_, enemyAmbienceBaseVolume_ * level, 0);
        enemyAmbienceLastLevel_ = level;
    } else if (level <= 0 && enemyAmbience_.valid()) {
        audio_->stop(enemyAmbience_);
        enemyAmbience_ = {};
        enemyAmbienceLastLevel_ = 0;
    }
}

// The effect's own setting times the given volume; with no loader, getValue returns 1 and the
// volume passes through unchanged.
SoundTransform SoundManager::getTransform(Sfx sfx, double volume, double pan) {
    return {getValue(std::string(sfxName(sfx))) * volume, pan};
}

std::string SoundManager::getSfxURL(const std::string& id, bool music) {
    if (!music) return "assets/sounds/" + id + ".wav";
    PF_LOG("Using OGG for music");
    return "assets/music/" + id + ".ogg";
}

double SoundManager::getValue(const std::string& name) { return volumes_ ? volumes_->getValue(name) : 1.0; }

void SoundManager::startMusic() {
    if (!Settings::MUSIC_ENABLED) return;
    // Nothing plays when music is off or the mode has no track.
    if (const std::optional<Music> track = trackOfMode(Settings::GAME_MODE)) playMusic(*track);
}

void SoundManager::playMusic(Music music, bool fade) {
    if (audio_ == nullptr) return;
    Track& track = trackEntry(music);
    // Asking for the track that is already current changes nothing, not even its volume.
    if (currentTrack_.get() == &track) return;
    const std::shared_ptr<Track> entry = tracks_.at(music);
    // Any earlier channel of this track, such as one still fading out, is silenced first. A
    // fade-in starts from 0; otherwise the track plays straight at its setting.
    if (track.sound >= 0) {
        silence(track);
        const double volume = getValue(std::string(musicName(music)));
        track.volume = fade ? 0 : volume;
        track.channel = audio_->play(track.sound, LOOP_FOREVER, track.volume, 0);
        if (fade) fadeTrack(entry, volume, SOUND_MUSIC_FADEIN_DURATION, false);
    }
    // The old track stops after the new one starts, even when the new one failed to load;
    // stopTrack skips a null or silent track.
    stopTrack(currentTrack_.get(), fade);
    currentTrack_ = entry;
}

void SoundManager::stopMusic() {
    // The track stays in tracks_, so playing it again reuses its loaded sound.
    stopTrack(currentTrack_.get(), true);
    currentTrack_.reset();
}

std::optional<Music> SoundManager::currentTrack() {
    return currentTrack_ ? std::optional<Music>(currentTrack_->music) : std::nullopt;
}

SoundManager::Track& SoundManager::trackEntry(Music music) {
    // operator[] creates an empty slot on the first request; the track is then loaded once and
    // kept, with -1 marking a failed read.
    std::shared_ptr<Track>& entry = tracks_[music];
    if (!entry) {
        entry = std::make_shared<Track>();
        entry->music = music;
        const std::string url = getSfxURL(std::string(musicName(music)), true);
        std::optional<std::vector<std::uint8_t>> bytes = assets_->bytes(url);
        entry->sound = bytes ? audio_->loadMusic(std::move(*bytes), url) : -1;
    }
    return *entry;
}

void SoundManager::silence(Track& track) {
    // The tween keyed by this track is stopped as well, so a running fade cannot set the volume on
    // the cleared channel.
    if (tweens_ != nullptr) tweens_->stop(&track);
    if (audio_ != nullptr) audio_->stop(track.channel);
    track.channel = {};
}

void SoundManager::stopTrack(Track* track, bool fade) {
    if (track == nullptr || !track->channel.valid()) return;
    if (!fade) {
        silence(*track);
        return;
    }
    // The shared pointer is taken from tracks_ because the tween holds the track only weakly.
    fadeTrack(tracks_.at(track->music), 0, SOUND_MUSIC_FADEOUT_DURATION, true);
}

// Fades run on the platform's tweens, which may outlive this service's tables (reset): they hold
// the track weakly and do nothing once it is gone.
void SoundManager::fadeTrack(const std::shared_ptr<Track>& track, double volume, double seconds, bool stopAtEnd) {
    const std::weak_ptr<Track> weak = track;
    pf::TweenProperty property{"volume",
                               [weak] {
                                   const std::shared_ptr<Track> held = weak.lock();
                                   return held ? held->volume : 0.0;
                               },
                               [weak](double value) {
                                   if (const std::shared_ptr<Track> held = weak.lock()) setTrackVolume(*held, value);
                               }};
    // The tween is keyed by the track's address, the same key silence stops.
    pf::Tween& tween = tweens_->to(track.get(), seconds, {{std::move(property), volume}}).ease(pf::Ease::QuadOut);
    if (!stopAtEnd) return;
    // Only a fade-out clears the channel when it ends; a fade-in leaves the track playing.
    tween.onComplete([weak] {
        if (const std::shared_ptr<Track> held = weak.lock()) silence(*held);
    });
}

void SoundManager::setTrackVolume(Track& track, double volume) {
    track.volume = volume;
    if (audio_ != nullptr) audio_->setVolumePan(track.channel, volume, 0);
}

// Returns a copy of the current variant order, which is empty before init.
std::vector<pf::SoundId> SoundManager::variants(Sfx sfx) {
    const auto found = effects_.find(sfx);
    return found == effects_.end() ? std::vector<pf::SoundId>{} : found->second.sounds;
}

int SoundManager::maxChannels(Sfx sfx) {
    const auto found = effects_.find(sfx);
    return found == effects_.end() ? 1 : found->second.maxChannels;
}

pf::SoundHandle SoundManager::trackChannel(Music music) {
    const auto found = tracks_.find(music);
    return found == tracks_.end() ? pf::SoundHandle{} : found->second->channel;
}

void SoundManager::shutdown() {
    // Channels are stopped while their handles are still in the tables; after reset, nothing is
    // left to stop them by.
    for (auto& [music, track] : tracks_) silence(*track);
    if (audio_ != nullptr) {
        for (auto& [sfx, effect] : effects_) audio_->stop(effect.channel);
    }
    reset();
}

// Every pointer is left null, so play, playMusic and setAmbienceLevel return early until the next
// init. Reseeding random_ gives that init the same shuffle a fresh process would get.
void SoundManager::reset() {
    audio_ = nullptr;
    assets_ = nullptr;
    tweens_ = nullptr;
    clock_ = nullptr;
    render_ = nullptr;
    volumes_.reset();
    effects_.clear();
    random_.setSeed(kVariantSeed);
    enemyAmbience_ = {};
    enemyAmbienceBaseVolume_ = 1;
    enemyAmbienceLastLevel_ = 0;
    enemyAmbienceLastUpdateAt_ = 0;
    tracks_.clear();
    currentTrack_.reset();
}

}  // namespace bh
