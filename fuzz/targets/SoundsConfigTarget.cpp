#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "audio/Music.h"
#include "audio/SoundManager.h"
#include "core/Sfx.h"
#include "fuzz/FuzzTargets.h"
#include "platform/Assets.h"
#include "platform/Tweener.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/RecordingAudio.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// Every effect has its plain file and variants 1 to kVariantsOnDisk; a count above that leaves
// the rest missing, as a settings file that promises more recordings than were made.
constexpr int kVariantsOnDisk = 4;
constexpr bh::Music kTracks[] = {bh::Music::normal, bh::Music::zen, bh::Music::plus};

// In memory where the system offers it: the settings file is written for every input.
const fs::path& assetRoot() {
    static const fs::path root = [] {
        std::error_code error;
        const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path folder = base / ("brenhavlin-fuzz-sounds-" + std::to_string(::getpid()));
        fs::create_directories(folder / "assets" / "sounds");
        fs::create_directories(folder / "assets" / "music");
        const auto write = [&folder](const std::string& path) { std::ofstream(folder / path) << "sound"; };
        for (int index = 0; index < bh::kSfxCount; ++index) {
            const std::string id(bh::sfxName(static_cast<bh::Sfx>(index)));
            write(bh::SoundManager::getSfxURL(id));
            for (int variant = 1; variant <= kVariantsOnDisk; ++variant) {
                write(bh::SoundManager::getSfxURL(id + std::to_string(variant)));
            }
        }
        for (const bh::Music track : kTracks)
            write(bh::SoundManager::getSfxURL(std::string(bh::musicName(track)), true));
        return folder;
    }();
    return root;
}

pf::Assets& assets() {
    static pf::Assets instance(assetRoot().string() + "/", nullptr);
    return instance;
}

// One run of the sound service over the settings: its device, clock and fades are the run's own.
class SoundRun {
public:
    SoundRun() {
        clock_.advance(1000);
        bh::SoundManager::init(audio_, assets(), tweens_, clock_);
    }
    ~SoundRun() { bh::SoundManager::shutdown(); }
    SoundRun(const SoundRun&) = delete;
    SoundRun& operator=(const SoundRun&) = delete;

    Verdict check() {
        for (int index = 0; index < bh::kSfxCount; ++index) {
            if (Verdict effect = checkEffect(static_cast<bh::Sfx>(index)); !effect.empty()) return effect;
        }
        if (Verdict ambience = checkAmbience(); !ambience.empty()) return ambience;
        if (Verdict music = checkMusic(); !music.empty()) return music;
        return checkLevels();
    }

private:
    // Whether the device's sound is one of the files the service loads for the effect.
    bool isVariantOf(pf::SoundId sound, const std::string& id, int count) const {
        if (sound < 0 || static_cast<std::size_t>(sound) >= audio_.loadedNames().size()) return false;
        const std::string& name = audio_.loadedNames()[static_cast<std::size_t>(sound)];
        if (count == 1) return name == bh::SoundManager::getSfxURL(id);
        for (int variant = 1; variant <= count; ++variant) {
            if (name == bh::SoundManager::getSfxURL(id + std::to_string(variant))) return true;
        }
        return false;
    }

    int playingOf(const std::string& id, int count) const {
        int playing = 0;
        for (const pf::RecordingAudio::Channel& channel : audio_.channels()) {
            if (channel.playing && isVariantOf(channel.sound, id, count)) ++playing;
        }
        return playing;
    }

    void finishEveryChannel() {
        for (std::size_t channel = 0; channel < audio_.channels().size(); ++channel) {
            audio_.finish(static_cast<int>(channel));
        }
    }

    // Its variants, then plays enough to go round them twice: each play is one of its own files, a
    // play that cuts the previous one leaves one playing, and with every file there the same
    // variant never plays twice in a row.
    Verdict checkEffect(bh::Sfx sfx) {
        const std::string id(bh::sfxName(sfx));
        const std::vector<pf::SoundId> variants = bh::SoundManager::variants(sfx);
        const auto count = static_cast<int>(variants.size());
        if (count < 1 || count > bh::SoundManager::MAX_VARIANTS) {
            return id + " has " + std::to_string(count) + " variants";
        }
        for (const pf::SoundId sound : variants) {
            if (sound != -1 && !isVariantOf(sound, id, count)) return id + " holds a file that is not its own";
        }
        const bool cuts = bh::SoundManager::maxChannels(sfx) == 1;
        const bool rotates = sfx != bh::Sfx::flyer_ambience && count >= 2 && count <= kVariantsOnDisk;
        pf::SoundId previous = -1;
        for (int play = 0; play < 2 * count + 1; ++play) {
            const std::size_t callsBefore = audio_.calls().size();
            const pf::SoundHandle handle = bh::SoundManager::play(sfx);
            if (!handle.valid()) continue;  // a missing variant
            const pf::RecordingAudio::Call& call = audio_.calls().back();
            if (audio_.calls().size() == callsBefore || call.kind != pf::RecordingAudio::Call::Kind::Play) {
                return id + " played without a call to the device";
            }
            if (!isVariantOf(call.sound, id, count)) return id + " played a file that is not its own";
            if (cuts && playingOf(id, count) != 1) return id + " cuts its previous play, but it plays on";
            if (rotates && call.sound == previous) return id + " played the same variant twice in a row";
            previous = call.sound;
            if (!cuts) audio_.finish(call.channel);  // overlapping plays must not run out of channels
        }
        finishEveryChannel();
        return "";
    }

    Verdict checkAmbience() {
        for (const double level : {0.5, 1.0, 0.25, 0.0}) {
            clock_.advance(bh::SoundManager::AMBIENCE_UPDATE_MS);
            bh::SoundManager::setAmbienceLevel(level);
        }
        if (audio_.playingCount() != 0) return "the ambience plays on at level 0";
        return "";
    }

    // Each track fades in to its own volume while the one before fades out and stops; stopping the
    // music leaves nothing playing.
    Verdict checkMusic() {
        for (const bh::Music track : kTracks) {
            bh::SoundManager::playMusic(track);
            advance(bh::SoundManager::SOUND_MUSIC_FADEIN_DURATION + 0.5);
            const std::string name(bh::musicName(track));
            const pf::SoundHandle channel = bh::SoundManager::trackChannel(track);
            if (!audio_.isPlaying(channel)) return "the track " + name + " is not playing";
            const double volume = audio_.channels()[static_cast<std::size_t>(channel.channel)].volume;
            if (volume != bh::SoundManager::getValue(name)) return "the track " + name + " did not fade to its volume";
            if (audio_.playingCount() != 1) return "more than the track " + name + " plays";
        }
        bh::SoundManager::stopMusic();
        advance(bh::SoundManager::SOUND_MUSIC_FADEOUT_DURATION + 0.5);
        if (audio_.playingCount() != 0) return "music plays on after it was stopped";
        return "";
    }

    Verdict checkLevels() const {
        for (const pf::RecordingAudio::Call& call : audio_.calls()) {
            if (!std::isfinite(call.volume) || !std::isfinite(call.pan))
                return "a sound was given a level that is no number";
        }
        return "";
    }

    void advance(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            clock_.advanceFrame();
            tweens_.step(static_cast<double>(clock_.ms()) / 1000, {});
        }
    }

    pf::RecordingAudio audio_;
    pf::ManualClock clock_;
    pf::Tweener tweens_{clock_};
};

}  // namespace

Verdict soundsConfig(Input input) {
    std::ofstream(assetRoot() / bh::SoundSettingsLoader::URL, std::ios::binary | std::ios::trunc) << asText(input);
    SoundRun run;
    return run.check();
}

}  // namespace fuzz
