/*
 * Checks PNG reading and writing, and the conversion of SDL surfaces into bitmaps. A bitmap
 * written to a temporary file and read back must keep every ARGB value, including the colour under
 * zero alpha. decodePng must refuse empty, garbage, oversized and truncated input, and log one
 * refusal message for each oversized or truncated case. The header-only files are built by hand
 * with crc32 and appendBigEndian, and the truncated files are cut from a small file that the
 * writer itself produces. The SDL part fills two-pixel surfaces in several formats and checks the
 * straight ARGB values that takeSurfaceAsBitmap returns.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/PngFile.h"
#include "platform/sdl/SurfaceBitmap.h"
#include "support/LogCapture.h"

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
    // Comparing the raw pixel vectors checks alpha too, so the pixels with 0x00 alpha must come
    // back with their RGB intact.
    EXPECT_EQ(loaded->pixels(), original.pixels());
    // getPixel gives the colour without its alpha byte: the stored 0x00FF00FF reads back as
    // 0xFF00FF.
    EXPECT_EQ(loaded->getPixel(1, 0), 0xFF00FFu);
    // Coordinates outside the 3 x 2 image read as 0 instead of failing.
    EXPECT_EQ(loaded->getPixel(9, 9), 0u);
    std::filesystem::remove(path);
}

TEST(PngFile, MissingOrGarbageFilesGiveNothing) {
    EXPECT_FALSE(pf::readPngFile("/nonexistent/brenhavlin.png"));
    EXPECT_FALSE(pf::decodePng({1, 2, 3, 4}));
    EXPECT_FALSE(pf::decodePng({}));
}

// Computes a bitwise CRC-32 over bytes[from, to). The expression 0u - (crc & 1u) is all ones when
// the low bit is set and zero otherwise, so the reversed polynomial is XORed in only for set bits,
// without a branch. The register starts at all ones and is inverted at the end, as PNG's checksum
// requires.
std::uint32_t crc32(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < to; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    // Writes the most significant byte first, as PNG stores its integers: 13 becomes 00 00 00 0D.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A PNG file whose header declares width x height (8-bit RGBA) and that holds no pixels.
std::vector<std::uint8_t> headerOnlyPng(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    appendBigEndian(bytes, 13);
    // A chunk's CRC covers its type and data but not its length, so the CRC range starts here, at
    // the type.
    const std::size_t chunk = bytes.size();
    bytes.insert(bytes.end(), {'I', 'H', 'D', 'R'});
    appendBigEndian(bytes, width);
    appendBigEndian(bytes, height);
    // These bytes are bit depth 8 and colour type 6 (RGBA), followed by compression, filter and
    // interlace method 0.
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0});
    appendBigEndian(bytes, crc32(bytes, chunk, bytes.size()));
    // A zero-length IEND chunk with its CRC follows, so the file is complete yet holds no IDAT
    // data at all.
    appendBigEndian(bytes, 0);
    bytes.insert(bytes.end(), {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
    return bytes;
}

TEST(PngFile, ImagesDeclaringTooManyPixelsAreRefusedBeforeDecoding) {
    const struct {
        std::uint32_t width;
        std::uint32_t height;
        bool refused;
    } cases[] = {
        {20000, 20000, true}, {16385, 1, true},    {1, 16385, true}, {16384, 8192, true},  // 128 M pixels
        {2048, 1024, false},  {4096, 4096, false},                                         // decoded, then found empty
    };
    // A side of 16385 and a size of 16384 x 8192 (134,217,728 pixels) must be refused from the
    // header alone, with the refusal message. Sizes of 2048 x 1024 and 4096 x 4096 pass that
    // check, then fail without logging because there is no pixel data.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // A fresh LogCapture for each case keeps each case's messages apart.
        bh::test::LogCapture log;
        EXPECT_FALSE(pf::decodePng(headerOnlyPng(c.width, c.height)));
        const std::string refusal = "Refused a PNG image: " + std::to_string(c.width) + " x " +
                                    std::to_string(c.height) + " pixels is too large";
        EXPECT_EQ(log.messages, c.refused ? std::vector<std::string>{refusal} : std::vector<std::string>{});
    }
}

// Uses EXPECT_TRUE rather than ASSERT_TRUE because gtest's fatal assertions can only be used in
// functions that return void.
std::vector<std::uint8_t> smallPngFile() {
    const auto path = (std::filesystem::temp_directory_path() / "brenhavlin_png_chunks.png").string();
    EXPECT_TRUE(pf::writePngFile(pf::Bitmap(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}), path));
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

TEST(PngFile, FilesWhoseChunksRunPastTheirEndAreRefusedBeforeDecoding) {
    const std::vector<std::uint8_t> intact = smallPngFile();
    const std::uint8_t idat[] = {'I', 'D', 'A', 'T'};
    // Finds the index of the first IDAT chunk type. std::search returns end when the type is
    // absent, which the ASSERT_LT catches. The four bytes before the type hold the chunk's
    // big-endian length.
    const std::size_t data = std::search(intact.begin(), intact.end(), idat, idat + 4) - intact.begin();
    ASSERT_LT(data, intact.size());
    const std::size_t lengthAt = data - 4;

    std::vector<std::uint8_t> longChunk = intact;  // a chunk claiming 1.8 GB in a file of a few bytes
    // Overwrites the length's most significant byte, so the claimed length is at least 0x6D000000,
    // which is 1,828,716,544 bytes.
    longChunk[lengthAt] = 0x6D;
    // Drops the last 12 bytes, which are the IEND chunk: 4 for its length, 4 for its type, no
    // data, and 4 for its CRC.
    std::vector<std::uint8_t> noEnd(intact.begin(), intact.end() - 12);
    // Keeps the IDAT type and the 8 bytes after it, cutting the chunk off inside its data.
    std::vector<std::uint8_t> cutInData(intact.begin(), intact.begin() + static_cast<std::ptrdiff_t>(data + 12));
    const struct {
        const char* what;
        // The reference members bind to the vectors above, which outlive the loop.
        const std::vector<std::uint8_t>& bytes;
        const char* refusal;  // nullptr: decoded
    } cases[] = {
        {"intact", intact, nullptr},
        {"a chunk longer than the file", longChunk, "Refused a PNG image: a chunk runs past the end of the file"},
        {"cut inside the pixel data", cutInData, "Refused a PNG image: a chunk runs past the end of the file"},
        {"cut before its end chunk", noEnd, "Refused a PNG image: it ends before its last chunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bh::test::LogCapture log;
        const std::optional<pf::Bitmap> decoded = pf::decodePng(c.bytes);
        // Only the intact file decodes, and it must log nothing.
        EXPECT_EQ(decoded.has_value(), c.refusal == nullptr);
        EXPECT_EQ(log.messages,
                  c.refusal != nullptr ? std::vector<std::string>{c.refusal} : std::vector<std::string>{});
    }
}

}  // namespace

namespace {

// Surfaces of the kinds images and rasterised text come in, each turned into straight ARGB pixels:
// plain formats directly, a palette and a colour key through SDL's conversion (the key turns into
// transparency). One row of two pixels: red, then blue.
TEST(SurfaceBitmap, EveryPixelFormatBecomesStraightArgb) {
    struct Case {
        const char* what;
        std::uint32_t format;
        bool colourKey;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"RGBA bytes, as decoded images come", SDL_PIXELFORMAT_ABGR8888, false, {0x80FF0000, 0xFF0000FF}},
        {"ARGB already", SDL_PIXELFORMAT_ARGB8888, false, {0x80FF0000, 0xFF0000FF}},
        {"RGB without alpha", SDL_PIXELFORMAT_RGB24, false, {0xFFFF0000, 0xFF0000FF}},
        {"RGB with blue as colour key", SDL_PIXELFORMAT_RGB24, true, {0xFFFF0000, 0x000000FF}},
        {"a palette", SDL_PIXELFORMAT_INDEX8, false, {0xFFFF0000, 0xFF0000FF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Creates a 2 x 1 surface in the case's format. SDL_BITSPERPIXEL supplies the depth that
        // SDL wants alongside the format.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, SDL_BITSPERPIXEL(c.format), c.format);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        const SDL_Color palette[2] = {{255, 0, 0, 255}, {0, 0, 255, 255}};
        // Only the INDEX8 surface has a palette. Its entries 0 and 1 become red and blue, so
        // SDL_MapRGBA below finds an exact index for each colour.
        if (surface->format->palette != nullptr) SDL_SetPaletteColors(surface->format->palette, palette, 0, 2);
        // Red is requested with alpha 0x80. Formats without an alpha channel drop it, which is why
        // the RGB and palette cases expect 0xFF alpha.
        const Uint32 red = SDL_MapRGBA(surface->format, 255, 0, 0, 0x80);
        const Uint32 blue = SDL_MapRGBA(surface->format, 0, 0, 255, 0xFF);
        const SDL_Rect left{0, 0, 1, 1}, right{1, 0, 1, 1};
        SDL_FillRect(surface, &left, red);
        SDL_FillRect(surface, &right, blue);
        // With blue as the colour key, the right pixel comes out as 0x000000FF: its RGB kept and
        // its alpha zero.
        if (c.colourKey) SDL_SetColorKey(surface, SDL_TRUE, blue);
        const std::optional<pf::Bitmap> bitmap = pf::takeSurfaceAsBitmap(surface);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->width(), 2);
        EXPECT_EQ(bitmap->height(), 1);
        EXPECT_EQ(bitmap->pixels(), c.expected);
    }
    // A null surface gives an empty optional.
    EXPECT_FALSE(pf::takeSurfaceAsBitmap(nullptr));
}

}  // namespace
