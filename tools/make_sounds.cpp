// Synthesises the game's sounds and writes them into the assets folder:
//   make_sounds [ASSETS_FOLDER] [--effects | --music] [--wav-music FOLDER]
// assets/sounds/*.wav and assets/sounds.cfg (the effects), assets/music/*.ogg (the tracks; slower).
// --wav-music also writes each track as a WAV file for listening without a Vorbis decoder.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assetgen/sound/SoundAssets.h"
#include "assetgen/sound/SoundEffects.h"

namespace {

using bh::assetgen::SoundAssets;

// Creates any missing parent folders, then writes in binary mode. create_directories throws
// std::filesystem::filesystem_error when it fails, while a failed open or write is reported on
// stderr and returns false.
bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::fprintf(stderr, "make_sounds: could not write %s\n", path.c_str());
    return static_cast<bool>(out);
}

bool writeEffects(const std::filesystem::path& assets) {
    const auto& effects = bh::assetgen::soundEffects();
    for (std::size_t i = 0; i < effects.size(); ++i) {
        // One file per variant. The same variant index goes to effectFileName and to effectFile,
        // so each file's name and contents match.
        for (int variant = 0; variant < effects[i].variants; ++variant) {
            const auto path = assets / SoundAssets::SOUNDS_FOLDER / bh::assetgen::effectFileName(effects[i], variant);
            if (!writeFile(path, SoundAssets::effectFile(i, variant))) return false;
        }
    }
    // The settings text is written only after every effect file has been written.
    const std::string text = SoundAssets::settingsText();
    if (!writeFile(assets / SoundAssets::SETTINGS_FILE, std::vector<std::uint8_t>(text.begin(), text.end()))) {
        return false;
    }
    std::printf("wrote %zu effects and %s\n", effects.size(), SoundAssets::SETTINGS_FILE);
    return true;
}

bool writeMusic(const std::filesystem::path& assets, const std::string& wavFolder) {
    for (const auto& track : SoundAssets::musicTracks()) {
        // Each track is rendered once, and the same PCM feeds both the Ogg encoding and the
        // optional WAV.
        const bh::assetgen::PcmSound pcm = SoundAssets::renderTrack(track);
        const auto path = assets / SoundAssets::MUSIC_FOLDER / (track.name + ".ogg");
        if (!writeFile(path, SoundAssets::encodeTrack(pcm))) return false;
        if (!wavFolder.empty() &&
            !writeFile(std::filesystem::path(wavFolder) / (track.name + ".wav"), bh::assetgen::encodeWav(pcm))) {
            return false;
        }
        // Duration is frames divided by rate: 2646000 frames at 44100 Hz prints 60.0 s.
        std::printf("wrote %s (%.1f s)\n", path.c_str(), static_cast<double>(pcm.frames()) / pcm.rate);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets = "assets";
    std::string wavFolder;
    // Both parts run by default. --effects clears music and --music clears effects, so giving both
    // writes nothing.
    bool effects = true;
    bool music = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--effects") {
            music = false;
        } else if (arg == "--music") {
            effects = false;
        } else if (arg == "--wav-music" && i + 1 < argc) {
            wavFolder = argv[++i];
        } else if (!arg.empty() && arg[0] != '-') {
            assets = arg;
        } else {
            std::fprintf(stderr, "usage: make_sounds [ASSETS_FOLDER] [--effects | --music] [--wav-music FOLDER]\n");
            return 2;
        }
    }
    // Effects go first; if they fail, the program exits 1 without rendering any music.
    if (effects && !writeEffects(assets)) return 1;
    if (music && !writeMusic(assets, wavFolder)) return 1;
    return 0;
}
