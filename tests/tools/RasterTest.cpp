/*
 * Exercises Raster::fill and toBitmap on small canvases: coverage along pixel-aligned and
 * half-pixel edges, holes and overlapping sub-paths, and the clip rectangle. Pixels read as 32-bit
 * ARGB values, alpha in the top byte, with the colour left unscaled by coverage.
 */
#include <gtest/gtest.h>

#include "assetgen/Raster.h"

namespace bh::assetgen {
namespace {

std::uint32_t alphaAt(const pf::Bitmap& image, int x, int y) { return image.getPixel32(x, y) >> 24; }

TEST(Raster, PixelAlignedShapesCoverWholePixelsAndPartialEdgesBlend) {
    Raster raster(8, 4);
    raster.fill(Path::rect(1, 1, 2, 2), rgb(0xFF0000), {0, 0, 8, 4});
    // Spans x 4.5 to 6.5: pixels 4 and 6 are half covered, pixel 5 fully.
    raster.fill(Path::rect(4.5, 0, 2, 4), rgb(0x00FF00), {0, 0, 8, 4});
    const pf::Bitmap image = raster.toBitmap();
    EXPECT_EQ(image.getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(image.getPixel32(2, 2), 0xFFFF0000u);
    EXPECT_EQ(image.getPixel32(0, 0), 0u);
    EXPECT_EQ(image.getPixel32(3, 1), 0u);
    // Half-covered pixels keep the exact colour at half alpha.
    EXPECT_EQ(image.getPixel32(4, 2), 0x8000FF00u);
    EXPECT_EQ(image.getPixel32(5, 2), 0xFF00FF00u);
    EXPECT_EQ(image.getPixel32(6, 2), 0x8000FF00u);
}

TEST(Raster, HolesCutThroughAndOverlappingPiecesDoNotCancel) {
    Raster raster(20, 20);
    raster.fill(Path::ring(10, 10, 8, 4), rgb(0xFFFFFF), {0, 0, 20, 20});
    Path crossing = Path::polygon({{0, 0}, {6, 0}, {6, 6}, {0, 6}});
    crossing.add(Path::polygon({{3, 3}, {3, 9}, {9, 9}, {9, 3}}));  // opposite winding as given
    // Shifted by 11, the squares overlap over 14 to 17 on both axes, where their windings cancel;
    // pixel (15,15) lies there and must still be painted.
    raster.fill(crossing.transformed(1.0, {11, 11}), rgb(0x0000FF), {0, 0, 20, 20});
    const pf::Bitmap image = raster.toBitmap();
    EXPECT_EQ(alphaAt(image, 10, 10), 0u);             // inside the hole
    EXPECT_EQ(alphaAt(image, 10, 3), 255u);            // on the ring
    EXPECT_EQ(image.getPixel32(15, 15), 0xFF0000FFu);  // where the two squares overlap
}

TEST(Raster, NothingIsPaintedOutsideTheClip) {
    Raster raster(10, 10);
    // The circle covers the whole clip: the farthest clip pixel, (2,3), has its centre about 2.9
    // from (5,5), inside radius 5.
    raster.fill(Path::circle(5, 5, 5), rgb(0xFFFFFF), {2, 3, 6, 7});
    const pf::Bitmap image = raster.toBitmap();
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 7;
            EXPECT_EQ(alphaAt(image, x, y) != 0, inside) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace bh::assetgen
