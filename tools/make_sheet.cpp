// Draws the sprite sheet and writes assets/images/brenhavlin-hd.png and assets/brenhavlin.json.
//   make_sheet [ASSETS_FOLDER] [--preview FILE.png]
// The preview shows the sheet over the game's background colour, for looking at the art.

#include <cstdio>
#include <string>
#include <vector>

#include "assetgen/SpriteSheet.h"
#include "platform/sdl/PngFile.h"

namespace {

// Composites the sheet over an opaque colour, one channel at a time, as (fg*a + bg*(255-a) +
// 127)/255, rounded to nearest. For example, fg 255, bg 0 and a 128 give (32640+127)/255 = 128.
// Alpha is the top byte, and every output pixel is fully opaque.
pf::Bitmap overBackground(const pf::Bitmap& sheet, std::uint32_t background) {
    std::vector<std::uint32_t> pixels(sheet.pixels().size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t p = sheet.pixels()[i];
        const std::uint32_t a = p >> 24;
        std::uint32_t out = 0xFF000000;
        // Shifts 0, 8 and 16 cover the three colour bytes. The alpha byte comes from the
        // 0xFF000000 start value.
        for (int shift = 0; shift <= 16; shift += 8) {
            const std::uint32_t fg = (p >> shift) & 0xFF;
            const std::uint32_t bg = (background >> shift) & 0xFF;
            out |= ((fg * a + bg * (255 - a) + 127) / 255) << shift;
        }
        pixels[i] = out;
    }
    return pf::Bitmap(sheet.width(), sheet.height(), std::move(pixels));
}

}  // namespace

int main(int argc, char** argv) {
    std::string assetsFolder = "assets";
    std::string previewPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A trailing --preview with no file, or any other argument starting with a dash, falls
        // through to the usage error.
        if (arg == "--preview" && i + 1 < argc) {
            previewPath = argv[++i];
        } else if (!arg.empty() && arg[0] != '-') {
            assetsFolder = arg;
        } else {
            std::fprintf(stderr, "usage: make_sheet [ASSETS_FOLDER] [--preview FILE.png]\n");
            return 2;
        }
    }
    const auto sheet = bh::assetgen::SpriteSheet::generate();
    // If the sheet fails to write, the program exits 1 before any preview is drawn.
    if (!sheet.writeTo(assetsFolder)) return 1;
    if (!previewPath.empty() && !pf::writePngFile(overBackground(sheet.image(), 0x0E1117), previewPath)) return 1;
    std::printf("Wrote %s/%s and %s/%s\n", assetsFolder.c_str(), bh::assetgen::SpriteSheet::IMAGE_FILE,
                assetsFolder.c_str(), bh::assetgen::SpriteSheet::DESCRIPTION_FILE);
    return 0;
}
