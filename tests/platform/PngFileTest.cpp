#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/PngFile.h"

namespace {

TEST(PngFile, RoundTripKeepsExactColoursEvenWhereTransparent) {
    // A transparent pixel must keep its RGB: level maps are read with alpha ignored.
    const pf::Bitmap original(3, 2, {0xFFFF0000, 0x00FF00FF, 0x8000FF00, 0xFF0E1117, 0x00FFFF07, 0xFFFFFFFF});
    const auto path = (std::filesystem::temp_directory_path() / "brenhavlin_png_round_trip.png").string();
    ASSERT_TRUE(pf::writePngFile(original, path));
    const auto loaded = pf::readPngFile(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 3);
    EXPECT_EQ(loaded->height(), 2);
    EXPECT_EQ(loaded->pixels(), original.pixels());
    EXPECT_EQ(loaded->getPixel(1, 0), 0xFF00FFu);
    EXPECT_EQ(loaded->getPixel(9, 9), 0u);
    std::filesystem::remove(path);
}

TEST(PngFile, MissingOrGarbageFilesGiveNothing) {
    EXPECT_FALSE(pf::readPngFile("/nonexistent/brenhavlin.png"));
    EXPECT_FALSE(pf::decodePng({1, 2, 3, 4}));
    EXPECT_FALSE(pf::decodePng({}));
}

}  // namespace
