#pragma once
// Everything the synthesiser writes into assets/: the effects as WAV files, sounds.cfg, and the
// music tracks as Ogg Vorbis. A track's file carries a digest of the samples it was encoded from
// (the comment PCM_DIGEST), so a check can compare what the generator makes now with the committed
// file even where another encoder version would write other bytes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "assetgen/sound/Song.h"
#include "assetgen/sound/WavFile.h"

namespace bh::assetgen {

struct MusicTrack {
    std::string name;  // the file's base name and the sounds.cfg key
    double volume = 1;
    std::function<Song()> song;
};

class SoundAssets {
public:
    static constexpr const char* SOUNDS_FOLDER = "sounds";
    static constexpr const char* MUSIC_FOLDER = "music";
    static constexpr const char* SETTINGS_FILE = "sounds.cfg";
    static constexpr double MUSIC_QUALITY = 0.15;
    static constexpr int MUSIC_SERIAL = 1;
    static constexpr const char* DIGEST_KEY = "PCM_DIGEST=";

    // The text of sounds.cfg: every effect id's volume, variants and channel rule, then the tracks.
    static std::string settingsText();
    // One effect variant as the bytes of its WAV file.
    static std::vector<std::uint8_t> effectFile(std::size_t effectIndex, int variant);

    static const std::vector<MusicTrack>& musicTracks();
    static PcmSound renderTrack(const MusicTrack& track);
    static std::vector<std::uint8_t> encodeTrack(const PcmSound& sound);
    // 64-bit FNV-1a of the samples, as 16 hex digits.
    static std::string digest(const PcmSound& sound);
    // The digest a track's file says it was encoded from ("" when none).
    static std::string digestInFile(const std::vector<std::string>& comments);
};

}  // namespace bh::assetgen
