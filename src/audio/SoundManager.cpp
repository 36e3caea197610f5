#include "audio/SoundManager.h"

#include <string>

#include "core/ServiceRegistry.h"
#include "core/Settings.h"
#include "platform/Log.h"

namespace bh {
namespace {

// Game modes and tracks are in different orders; never index one by the other.
std::optional<Music> trackOfMode(int gameMode) {
    switch (gameMode) {
        case 0: return Music::normal;
        case 1: return Music::plus;
        case 2: return Music::zen;
        default: return std::nullopt;
    }
}

}  // namespace

bool SoundManager::initialized_ = false;
RenderManager* SoundManager::render_ = nullptr;
std::optional<Music> SoundManager::currentTrack_;

namespace {

const ServiceRegistration kRegistration({
    .name = "SoundManager",
    .reset = &SoundManager::reset,
    .atStart =
        [] {
            return !SoundManager::initialized() && SoundManager::renderManager() == nullptr &&
                   !SoundManager::currentTrack();
        },
});

}  // namespace

void SoundManager::init() {
    initialized_ = true;
    currentTrack_.reset();
}

void SoundManager::setRenderManager(RenderManager* render) { render_ = render; }

void SoundManager::startMusic() {
    if (!Settings::MUSIC_ENABLED) return;
    const std::optional<Music> track = trackOfMode(Settings::GAME_MODE);
    if (!track || track == currentTrack_) return;
    currentTrack_ = track;
}

void SoundManager::play(Sfx sfx) {
    if (!initialized_) return;  // before init there is no table entry to play
    PF_LOG("sound not available: " + std::string(sfxName(sfx)));
}

void SoundManager::reset() {
    initialized_ = false;
    render_ = nullptr;
    currentTrack_.reset();
}

}  // namespace bh
