#pragma once
// Sound effects and music through SDL_mixer: one mixer channel per playing effect, handles that
// carry a generation (see ChannelGenerations). Effects are read and decoded into memory on a
// background thread in the order they were loaded, so loading them costs the frame nothing. Playing
// one that is not decoded yet never waits: it keeps a channel, moves to the front of the queue and
// starts as soon as it is decoded, unless it was stopped before. A decoded effect holds exactly its
// samples in the device's format. Music is streamed from its compressed file through the mixer's
// one music stream: a track starting ends the one before, and its pan is always the middle.

#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Backend.h"
#include "platform/ChannelGenerations.h"
#include "platform/sdl/SampleConversion.h"

struct Mix_Chunk;
struct SDL_AudioSpec;
struct _Mix_Music;

namespace pf {

class SdlAudio : public AudioDevice {
public:
    static constexpr int kDefaultChannels = 32;
    static constexpr int kMaxChannels = 1024;
    static constexpr int kMusicChannel = kMaxChannels;  // the handle's channel of the music stream

    // Opens the default output device; nothing (and a log line) when there is none.
    static std::unique_ptr<SdlAudio> open(int channels = kDefaultChannels);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // A WAV file is decoded in the background (one that then fails to decode never plays, with a
    // log line); anything else is decoded now, and -1 when that fails.
    SoundId load(std::vector<std::uint8_t> fileBytes, const std::string& name) override;
    // Reads and decodes the file in the background, whatever its format.
    SoundId loadFile(const std::string& filePath, const std::string& name) override;
    // Keeps the compressed bytes and opens a stream over them; -1 when the mixer cannot read them.
    SoundId loadMusic(std::vector<std::uint8_t> fileBytes, const std::string& name) override;
    SoundHandle play(SoundId sound, int loops, double volume, double pan) override;
    void stop(SoundHandle handle) override;
    void setVolumePan(SoundHandle handle, double volume, double pan) override;
    bool isPlaying(SoundHandle handle) const override;
    void setChannelCount(int channels) override;

    // The bytes of decoded samples the effects hold, waiting for those still being decoded.
    std::size_t decodedBytes() const;
    // Plays asked for before their effect was decoded and not started yet.
    std::size_t waitingPlays() const;

private:
    struct Sound {
        std::string name;
        std::string filePath;             // an effect read by the decoder
        std::vector<std::uint8_t> bytes;  // an effect's file until decoded; a track's for its stream
        std::shared_future<Mix_Chunk*> chunk;
        std::promise<Mix_Chunk*> decoded;
        _Mix_Music* music = nullptr;
    };

    // A play asked for before its effect was decoded; its channel is kept for it.
    struct WaitingPlay {
        Sound* sound = nullptr;
        SoundHandle handle;
        int loops = 0;
        double volume = 0;
        double pan = 0;
    };

    explicit SdlAudio(int channels);
    Sound* find(SoundId sound) const;
    SoundId queueForDecoding(std::unique_ptr<Sound> sound);
    SoundHandle playWhenDecoded(Sound& sound, int loops, double volume, double pan);
    // Starts the plays that waited for the sound (the queue's lock held).
    void startWaitingPlays(const Sound& sound, Mix_Chunk* chunk);
    // The handle's place among the waiting plays, or their count when it is not waiting.
    std::size_t waitingIndex(SoundHandle handle) const;
    SoundHandle playMusic(Sound& sound, int loops, double volume);
    int freeChannel() const;
    static void applyLevels(int channel, double volume, double pan);
    Mix_Chunk* decode(const std::vector<std::uint8_t>& fileBytes, const std::string& name) const;
    Mix_Chunk* decodeWave(const std::vector<std::uint8_t>& fileBytes, const std::string& name) const;
    void decodeInOrder();
    Mix_Chunk* readAndDecode(Sound& sound) const;

    std::vector<std::unique_ptr<Sound>> sounds_;
    ChannelGenerations owners_;
    int channels_ = 0;
    // The device's sample format, which decoded effects are converted to.
    SampleFormat device_;

    // Guards the queue and the waiting plays: the decoder starts those when their sound is ready.
    mutable std::mutex queueMutex_;
    std::condition_variable queued_;
    std::deque<Sound*> toDecode_;
    std::vector<WaitingPlay> waiting_;
    bool stopping_ = false;
    std::thread decoder_;
};

}  // namespace pf
