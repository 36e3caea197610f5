// Writes the level images from their ASCII pictures: make_maps [output folder, default assets/images]

#include <cstdio>
#include <string>

#include "assetgen/LevelMaps.h"
#include "platform/sdl/PngFile.h"

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "assets/images";
    for (const bh::assetgen::LevelMap& map : bh::assetgen::levelMaps()) {
        const std::string path = folder + "/" + map.name + ".png";
        if (!pf::writePngFile(bh::assetgen::bitmapFromAscii(map.picture), path)) {
            std::fprintf(stderr, "make_maps: could not write %s\n", path.c_str());
            return 1;
        }
        std::printf("wrote %s\n", path.c_str());
    }
    return 0;
}
