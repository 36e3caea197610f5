/*
 * Implements the audio device on SDL_mixer with one decoder thread. load and loadFile store each
 * Sound in sounds_, whose index is its id, and queue WAV bytes and files on toDecode_.
 * decodeInOrder pops them under queueMutex_, decodes outside the lock, then sets each Sound's
 * promise and starts the plays waiting for it. play uses a ready chunk at once or reserves a
 * channel through playWhenDecoded. stop, setVolumePan and isPlaying look among the waiting plays
 * first, then at the mixer channel. Music uses the mixer's single music stream under
 * kMusicChannel.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/FileBytes.h"
#include "platform/Log.h"
#include "platform/sdl/SampleConversion.h"
#include "platform/sdl/SoundLevels.h"

namespace pf {

namespace {

// "RIFF" .... "WAVE": what the game's effects are, and what may safely wait to be decoded.
bool isWave(const std::vector<std::uint8_t>& bytes) {
    // Only bytes 0 to 3 and 8 to 11 are compared; the size field between them is not checked.
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        PF_LOG(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    // 44.1 kHz stereo with a 1024-sample buffer; on failure the audio subsystem is shut again, so
    // a null result leaves nothing open.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        PF_LOG(std::string("No sound: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Ogg Vorbis is loaded on demand; without it only WAV files play.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) PF_LOG(std::string("No Ogg Vorbis support: ") + Mix_GetError());
    // Missing Ogg support only logs; the device is still returned.
    return std::unique_ptr<SdlAudio>(new SdlAudio(channels));
}

SdlAudio::SdlAudio(int channels) {
    // Records the format the mixer actually opened, which decodeWave converts to; it is set before
    // the decoder thread starts, since that thread reads it.
    Mix_QuerySpec(&device_.rate, &device_.format, &device_.channels);
    setChannelCount(channels);
    // Started last, so device_ and channels_ are already set when the first effect is decoded.
    decoder_ = std::thread([this] { decodeInOrder(); });
}

SdlAudio::~SdlAudio() {
    {
        const std::lock_guard<std::mutex> lock(queueMutex_);
        // Set under the lock so the decoder's wait predicate cannot miss it between checking and
        // sleeping.
        stopping_ = true;
    }
    queued_.notify_all();
    // After the join every queued promise has a value (abandoned ones null), so chunk.get() below
    // cannot block.
    decoder_.join();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Music sounds never had a future made, so chunk.valid() is false for them.
    for (const auto& sound : sounds_) {
        if (sound->music != nullptr) Mix_FreeMusic(sound->music);
        if (sound->chunk.valid() && sound->chunk.get() != nullptr) Mix_FreeChunk(sound->chunk.get());
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::decode(const std::vector<std::uint8_t>& fileBytes, const std::string& name) const {
    if (isWave(fileBytes)) return decodeWave(fileBytes, name);
    SDL_RWops* stream = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
    if (!stream) return nullptr;
    // Closed here: the mixer leaks the stream when it cannot decode it. The chunk holds its own copy.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 0);
    SDL_RWclose(stream);
    if (!chunk) PF_LOG("Could not decode sound " + name + ": " + Mix_GetError());
    return chunk;
}

// The mixer's own loader keeps the buffer it converted in, several times the size of the samples
// (a mono file's about four times its decoded size). Here the samples are converted the same way
// into a buffer of exactly their size, which the chunk owns.
Mix_Chunk* SdlAudio::decodeWave(const std::vector<std::uint8_t>& fileBytes, const std::string& name) const {
    SDL_RWops* stream = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
    if (!stream) return nullptr;
    SDL_AudioSpec wav{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // freesrc is 0, so the stream is closed just below on both outcomes.
    const bool read = SDL_LoadWAV_RW(stream, 0, &wav, &samples, &length) != nullptr;
    SDL_RWclose(stream);
    if (!read) {
        PF_LOG("Could not decode sound " + name + ": " + SDL_GetError());
        return nullptr;
    }
    Uint32 size = 0;
    // The WAV's own format, channels and rate go in; the device's come out in a buffer of exactly
    // `size` bytes.
    Uint8* converted = convertSamples({wav.format, wav.channels, wav.freq}, samples, length, device_, size);
    SDL_FreeWAV(samples);
    // Mix_QuickLoad_RAW wraps the converted buffer itself rather than a copy, which is why the
    // buffer is freed here only when no chunk was made.
    Mix_Chunk* chunk = converted != nullptr ? Mix_QuickLoad_RAW(converted, size) : nullptr;
    if (chunk == nullptr) {
        SDL_free(converted);
        // A length of 0 means the file held no samples, so there is no SDL error to report.
        PF_LOG("Could not convert sound " + name + ": " + (length == 0 ? "no samples" : SDL_GetError()));
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples with the chunk
    return chunk;
}

// The background thread: decodes the queued effects one after the other; at shutdown the rest are
// given up.
void SdlAudio::decodeInOrder() {
    for (;;) {
        Sound* next = nullptr;
        {
            std::unique_lock<std::mutex> lock(queueMutex_);
            queued_.wait(lock, [this] { return stopping_ || !toDecode_.empty(); });
            if (stopping_) {
                // Sounds still queued get a null chunk, so anything reading their future returns
                // at once; their waiting plays are never started.
                for (Sound* abandoned : toDecode_) abandoned->decoded.set_value(nullptr);
                toDecode_.clear();
                return;
            }
            next = toDecode_.front();
            toDecode_.pop_front();
        }
        // Done without the lock, so play, stop and the other calls are not held up by decoding.
        Mix_Chunk* chunk = readAndDecode(*next);
        // The promise is set under the lock that play holds while testing readiness: play either
        // sees the chunk ready or adds a waiting play that startWaitingPlays then finds.
        const std::lock_guard<std::mutex> lock(queueMutex_);
        next->decoded.set_value(chunk);
        startWaitingPlays(*next, chunk);
    }
}

Mix_Chunk* SdlAudio::readAndDecode(Sound& sound) const {
    // filePath is set only by loadFile, so the file is read here on the decoder thread; an empty
    // file counts as unreadable.
    if (!sound.filePath.empty()) {
        std::optional<std::vector<std::uint8_t>> read = readFileBytes(sound.filePath);
        if (!read || read->empty()) {
            PF_LOG("Could not read sound " + sound.name + " from " + sound.filePath);
            return nullptr;
        }
        sound.bytes = std::move(*read);
    }
    Mix_Chunk* chunk = decode(sound.bytes, sound.name);
    std::vector<std::uint8_t>().swap(sound.bytes);  // the file's memory goes, not only its contents
    return chunk;
}

void SdlAudio::startWaitingPlays(const Sound& sound, Mix_Chunk* chunk) {
    std::erase_if(waiting_, [&](const WaitingPlay& play) {
        if (play.sound != &sound) return false;
        const int channel = play.handle.channel;
        // Each waiting play for this sound is removed whether or not it starts; it starts only
        // with a chunk and a channel still below channels_.
        if (chunk != nullptr && channel < channels_) {
            applyLevels(channel, play.volume, play.pan);
            Mix_PlayChannel(channel, chunk, play.loops < 0 ? -1 : play.loops);
        }
        return true;
    });
}

SoundId SdlAudio::load(std::vector<std::uint8_t> fileBytes, const std::string& name) {
    // Empty bytes give -1 and store no Sound.
    if (fileBytes.empty()) return -1;
    auto sound = std::make_unique<Sound>();
    sound->name = name;
    sound->chunk = sound->decoded.get_future().share();
    // WAV bytes wait in the queue; any other format is decoded now on this thread, and on failure
    // the Sound is dropped so no id is used.
    if (isWave(fileBytes)) {
        sound->bytes = std::move(fileBytes);
        return queueForDecoding(std::move(sound));
    }
    Mix_Chunk* chunk = decode(fileBytes, name);
    if (chunk == nullptr) return -1;
    // The promise is set at once, so play finds the chunk ready.
    sound->decoded.set_value(chunk);
    sounds_.push_back(std::move(sound));
    // Ids are indices into sounds_, which is only ever appended to, so an id stays valid for the
    // device's lifetime.
    return static_cast<SoundId>(sounds_.size() - 1);
}

SoundId SdlAudio::loadFile(const std::string& filePath, const std::string& name) {
    auto sound = std::make_unique<Sound>();
    sound->name = name;
    sound->filePath = filePath;
    sound->chunk = sound->decoded.get_future().share();
    return queueForDecoding(std::move(sound));
}

SoundId SdlAudio::queueForDecoding(std::unique_ptr<Sound> sound) {
    {
        const std::lock_guard<std::mutex> lock(queueMutex_);
        // The pointer is queued before the unique_ptr moves into sounds_; the Sound lives on the
        // heap, so its address does not change.
        toDecode_.push_back(sound.get());
    }
    sounds_.push_back(std::move(sound));
    queued_.notify_one();
    return static_cast<SoundId>(sounds_.size() - 1);
}

SoundId SdlAudio::loadMusic(std::vector<std::uint8_t> fileBytes, const std::string& name) {
    if (fileBytes.empty()) return -1;
    auto sound = std::make_unique<Sound>();
    sound->name = name;
    sound->bytes = std::move(fileBytes);  // read by the stream while it plays: kept as long as the track
    SDL_RWops* stream = SDL_RWFromConstMem(sound->bytes.data(), static_cast<int>(sound->bytes.size()));
    // freesrc is 1, so the music takes ownership of the stream; the bytes it reads stay in the
    // Sound.
    sound->music = stream != nullptr ? Mix_LoadMUS_RW(stream, 1) : nullptr;
    if (sound->music == nullptr) {
        PF_LOG("Could not open music " + name + ": " + Mix_GetError());
        return -1;
    }
    sounds_.push_back(std::move(sound));
    return static_cast<SoundId>(sounds_.size() - 1);
}

SdlAudio::Sound* SdlAudio::find(SoundId sound) const {
    // A negative or too large id gives null, and play then returns an empty handle.
    if (sound < 0 || static_cast<std::size_t>(sound) >= sounds_.size()) return nullptr;
    return sounds_[static_cast<std::size_t>(sound)].get();
}

// With the queue's lock held: a channel kept for a waiting play is not free.
int SdlAudio::freeChannel() const {
    // Returns the lowest channel neither mixing nor reserved for a waiting play, or -1 when every
    // channel is busy.
    for (int channel = 0; channel < channels_; ++channel) {
        const auto kept = [channel](const WaitingPlay& play) { return play.handle.channel == channel; };
        if (!Mix_Playing(channel) && std::none_of(waiting_.begin(), waiting_.end(), kept)) return channel;
    }
    return -1;
}

std::size_t SdlAudio::waitingIndex(SoundHandle handle) const {
    // Channel and generation must both match, so an older handle for a reused channel is not
    // mistaken for the waiting one.
    const auto found = std::find_if(waiting_.begin(), waiting_.end(), [&handle](const WaitingPlay& play) {
        return play.handle.channel == handle.channel && play.handle.generation == handle.generation;
    });
    return static_cast<std::size_t>(found - waiting_.begin());
}

void SdlAudio::applyLevels(int channel, double volume, double pan) {
    // Levels belong to the channel, not to the sound, so they are set again before every play on
    // it.
    Mix_Volume(channel, mixerVolume(volume));
    const PanGains gains = panGains(pan);
    Mix_SetPanning(channel, gains.left, gains.right);
}

SoundHandle SdlAudio::play(SoundId id, int loops, double volume, double pan) {
    Sound* sound = find(id);
    if (sound == nullptr) return {};
    // Music skips the lock and the decoding queue.
    if (sound->music != nullptr) return playMusic(*sound, loops, volume);
    const std::lock_guard<std::mutex> lock(queueMutex_);
    // A zero wait tests readiness without blocking; holding the lock keeps the decoder from
    // setting the promise between this test and adding a waiting play.
    if (sound->chunk.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return playWhenDecoded(*sound, loops, volume, pan);
    }
    Mix_Chunk* chunk = sound->chunk.get();
    // A null chunk means decoding failed or was abandoned; no channel is taken.
    if (chunk == nullptr) return {};
    // Only this thread picks channels (the decoder starts plays only on channels kept for them), so
    // a channel found idle stays idle until we play on it, and its levels are set before the first
    // sample mixes.
    const int channel = freeChannel();
    if (channel < 0) return {};
    applyLevels(channel, volume, pan);
    // Every negative loop count becomes -1, endless; a count of 2 plays the chunk three times.
    if (Mix_PlayChannel(channel, chunk, loops < 0 ? -1 : loops) < 0) return {};
    return owners_.start(channel);
}

// With the queue's lock held, so that the decoder cannot finish the sound in between.
SoundHandle SdlAudio::playWhenDecoded(Sound& sound, int loops, double volume, double pan) {
    const int channel = freeChannel();
    if (channel < 0) return {};
    // The handle is issued now though nothing plays yet; freeChannel skips this channel while the
    // play waits.
    const SoundHandle handle = owners_.start(channel);
    waiting_.push_back({&sound, handle, loops, volume, pan});
    // A sound that is not ready and not in the queue is being decoded right now, so it is left
    // where it is.
    const auto queued = std::find(toDecode_.begin(), toDecode_.end(), &sound);
    if (queued != toDecode_.end()) {
        toDecode_.erase(queued);
        toDecode_.push_front(&sound);
    }
    return handle;
}

// The stream counts plays, not repeats: a loop count n plays n + 1 times.
SoundHandle SdlAudio::playMusic(Sound& sound, int loops, double volume) {
    Mix_VolumeMusic(mixerVolume(volume));
    // A loop count of 0 plays the track once and 2 plays it three times; any negative count
    // repeats it endlessly.
    if (Mix_PlayMusic(sound.music, loops < 0 ? -1 : loops + 1) < 0) {
        PF_LOG("Could not play music " + sound.name + ": " + Mix_GetError());
        return {};
    }
    return owners_.start(kMusicChannel);
}

void SdlAudio::stop(SoundHandle handle) {
    if (!owners_.owns(handle)) return;
    if (handle.channel == kMusicChannel) {
        // Music never has waiting plays, so no lock is needed.
        Mix_HaltMusic();
        return;
    }
    const std::lock_guard<std::mutex> lock(queueMutex_);
    if (const std::size_t waiting = waitingIndex(handle); waiting < waiting_.size()) {
        waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(waiting));  // it never starts
        return;
    }
    // Not waiting, so it was started on its channel.
    Mix_HaltChannel(handle.channel);
}

void SdlAudio::setVolumePan(SoundHandle handle, double volume, double pan) {
    if (!owners_.owns(handle)) return;
    if (handle.channel == kMusicChannel) {
        Mix_VolumeMusic(mixerVolume(volume));
        return;
    }
    const std::lock_guard<std::mutex> lock(queueMutex_);
    if (const std::size_t waiting = waitingIndex(handle); waiting < waiting_.size()) {
        // Stored levels are applied by startWaitingPlays when the sound is ready.
        waiting_[waiting].volume = volume;
        waiting_[waiting].pan = pan;
        return;
    }
    applyLevels(handle.channel, volume, pan);
}

bool SdlAudio::isPlaying(SoundHandle handle) const {
    if (!owners_.owns(handle)) return false;
    if (handle.channel == kMusicChannel) return Mix_PlayingMusic() != 0;
    const std::lock_guard<std::mutex> lock(queueMutex_);
    // A waiting play counts as playing though nothing is heard yet.
    if (waitingIndex(handle) < waiting_.size()) return true;
    // A channel at or beyond the current count is not playing.
    return handle.channel < channels_ && Mix_Playing(handle.channel) != 0;
}

std::size_t SdlAudio::decodedBytes() const {
    std::size_t total = 0;
    for (const auto& sound : sounds_) {
        if (sound->music != nullptr || !sound->chunk.valid()) continue;
        // alen is the chunk's sample bytes; a failed decode adds nothing.
        if (const Mix_Chunk* chunk = sound->chunk.get()) total += chunk->alen;
    }
    return total;
}

std::size_t SdlAudio::waitingPlays() const {
    // Locked because the decoder removes entries as their sounds are ready.
    const std::lock_guard<std::mutex> lock(queueMutex_);
    return waiting_.size();
}

void SdlAudio::setChannelCount(int channels) {
    const std::lock_guard<std::mutex> lock(queueMutex_);
    // Clamping to kMaxChannels keeps every effect channel below kMusicChannel;
    // Mix_AllocateChannels returns the count it actually allocated.
    channels_ = Mix_AllocateChannels(std::clamp(channels, 0, kMaxChannels));
    // Waiting plays on channels that no longer exist are dropped and never start.
    std::erase_if(waiting_, [this](const WaitingPlay& play) { return play.handle.channel >= channels_; });
}

}  // namespace pf
