#include "assetgen/sound/SoundAssets.h"

#include <cstdio>
#include <sstream>

#include "assetgen/sound/OggVorbis.h"
#include "assetgen/sound/SongRenderer.h"
#include "assetgen/sound/Songs.h"
#include "assetgen/sound/SoundEffects.h"
#include "platform/NumberFormat.h"

namespace bh::assetgen {

std::string SoundAssets::settingsText() {
    std::ostringstream out;
    out << "# Sound settings, written by make_sounds from the synthesiser's table: do not edit by hand.\n"
           "# <id> volume factor, multisound_<id> recorded variants, max_channels_<id> 1 = a new play cuts\n"
           "# the previous one, 0 = plays overlap. Then the music tracks' volume factors.\n";
    for (const SoundEffect& effect : soundEffects()) {
        const std::string id(sfxName(effect.id));
        out << "\n"
            << id << " " << pf::formatNumber(effect.volume) << "\n"
            << "multisound_" << id << " " << effect.variants << "\n"
            << "max_channels_" << id << " " << effect.maxChannels << "\n";
    }
    out << "\n";
    for (const MusicTrack& track : musicTracks()) out << track.name << " " << pf::formatNumber(track.volume) << "\n";
    return out.str();
}

std::vector<std::uint8_t> SoundAssets::effectFile(std::size_t effectIndex, int variant) {
    const SoundEffect& effect = soundEffects().at(effectIndex);
    const std::uint64_t ditherSeed = effectIndex * 977 + static_cast<std::uint64_t>(variant) + 1;
    return encodeWav(quantise(renderEffect(effect, variant), effect.rate, ditherSeed));
}

const std::vector<MusicTrack>& SoundAssets::musicTracks() {
    static const std::vector<MusicTrack> tracks = {
        {"normal", 0.55, normalSong},
        {"plus", 0.5, plusSong},
        {"zen", 0.6, zenSong},
    };
    return tracks;
}

PcmSound SoundAssets::renderTrack(const MusicTrack& track) {
    const Song song = track.song();
    return quantise(SongRenderer::render(song), kSampleRate, song.seed);
}

std::vector<std::uint8_t> SoundAssets::encodeTrack(const PcmSound& sound) {
    return encodeOggVorbis(sound, MUSIC_QUALITY, MUSIC_SERIAL, {std::string(DIGEST_KEY) + digest(sound)});
}

std::string SoundAssets::digest(const PcmSound& sound) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    auto feed = [&](std::uint8_t byte) {
        hash ^= byte;
        hash *= 0x100000001B3ull;
    };
    for (int value : {sound.rate, sound.channels}) {
        for (int shift = 0; shift < 32; shift += 8) feed(static_cast<std::uint8_t>(value >> shift));
    }
    for (std::int16_t s : sound.samples) {
        feed(static_cast<std::uint8_t>(s & 0xFF));
        feed(static_cast<std::uint8_t>((static_cast<std::uint16_t>(s) >> 8) & 0xFF));
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string SoundAssets::digestInFile(const std::vector<std::string>& comments) {
    const std::string key = DIGEST_KEY;
    for (const std::string& line : comments) {
        if (line.rfind(key, 0) == 0) return line.substr(key.size());
    }
    return "";
}

}  // namespace bh::assetgen
