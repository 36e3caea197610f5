/*
 * Exercises pf::Assets against a throwaway folder tree, using a fake decoder that counts its
 * calls. Each test builds a fresh root holding a config file, a decodable image and an undecodable
 * one. It also places a file one level above the root that no accepted path may reach. The tests
 * cover plain reads, refusal of paths that leave the root, the wording of missing and unreadable
 * asset errors, and how bitmap, requireBitmap and preload share one decode per image through the
 * cache.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Assets.h"

namespace {

namespace fs = std::filesystem;

// Decodes "PIX" followed by three colour bytes into a 1×1 bitmap; anything else is undecodable.
class FakeDecoder : public pf::ImageDecoder {
public:
    std::optional<pf::Bitmap> decode(const std::vector<std::uint8_t>& bytes) override {
        // The count rises before the format check, so failed decodes count too; the tests use it
        // to prove how often the cache decodes.
        ++decodes;
        if (bytes.size() != 6 || bytes[0] != 'P' || bytes[1] != 'I' || bytes[2] != 'X') return std::nullopt;
        // For the bytes SetUp writes to map.png, 0x12, 0x34 and 0x56 give rgb 0x123456, and the
        // alpha byte is forced to 0xFF.
        const std::uint32_t rgb = (bytes[3] << 16) | (bytes[4] << 8) | bytes[5];
        return pf::Bitmap(1, 1, {0xFF000000u | rgb});
    }
    int decodes = 0;
};

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder name combines the process id and the test name, so parallel runs and separate
        // tests never share a folder; the removal clears whatever an aborted earlier run left
        // behind.
        base_ = fs::temp_directory_path() / ("brenhavlin_assets_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(base_);
        root_ = base_ / "game";
        fs::create_directories(root_ / "assets" / "images");
        write(root_ / "assets" / "values.cfg", "ZOOM=2\n");
        write(root_ / "assets" / "images" / "map.png", "PIX\x12\x34\x56");
        write(root_ / "assets" / "images" / "broken.png", "not an image");
        // This file is a sibling of the root, reachable only by escaping it, so a refused path
        // that leaked would find real content.
        write(base_ / "secret.txt", "outside the root");
    }
    void TearDown() override { fs::remove_all(base_); }

    static void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    fs::path base_;
    fs::path root_;
    FakeDecoder decoder_;
};

TEST_F(AssetsTest, ReadsFilesBelowTheRoot) {
    pf::Assets assets(root_.string(), &decoder_);
    EXPECT_TRUE(assets.exists("assets/values.cfg"));
    EXPECT_EQ(assets.text("assets/values.cfg"), "ZOOM=2\n");
    EXPECT_EQ(assets.bytes("assets/values.cfg")->size(), 7u);
    EXPECT_EQ(assets.requireText("assets/values.cfg"), "ZOOM=2\n");

    EXPECT_FALSE(assets.exists("assets/sounds.cfg"));
    EXPECT_FALSE(assets.text("assets/sounds.cfg"));
    EXPECT_FALSE(assets.exists("assets/images"));  // a folder is not an asset
    EXPECT_FALSE(assets.text("assets/images"));
}

TEST_F(AssetsTest, PathsThatCouldLeaveTheRootAreRefused) {
    pf::Assets assets(root_.string(), &decoder_);
    // Each entry leaves or sidesteps the root in a different way: relative climbs, absolute paths
    // inside and outside the temp tree, the empty path, a bare parent, and a name whose first 17
    // characters are a real file before an embedded NUL, kept by the explicit length 22.
    const std::string refused[] = {
        "../secret.txt",
        "assets/../../secret.txt",
        (base_ / "secret.txt").string(),
        "/etc/hostname",
        "",
        "..",
        std::string("assets/values.cfg\0.png", 22),
    };
    for (const auto& path : refused) {
        EXPECT_FALSE(assets.exists(path)) << path;
        EXPECT_FALSE(assets.text(path)) << path;
        EXPECT_FALSE(assets.bytes(path)) << path;
        EXPECT_EQ(assets.bitmap(path), nullptr) << path;
        EXPECT_THROW(assets.requireText(path), pf::AssetError) << path;
        EXPECT_THROW(assets.requireBitmap(path), pf::AssetError) << path;
    }
    // A ".." inside a name is an ordinary name.
    write(root_ / "assets" / "a..b.txt", "fine");
    EXPECT_EQ(assets.text("assets/a..b.txt"), "fine");
}

TEST_F(AssetsTest, MissingAssetErrorNamesTheFullPath) {
    pf::Assets assets(root_.string(), &decoder_);
    const std::string expected = (root_ / "assets" / "images" / "map_zen.png").string();
    // Errors report the root-joined path rather than the relative request, so the expected text is
    // built from root_.
    try {
        assets.requireBitmap("assets/images/map_zen.png");
        FAIL() << "no error for a missing bitmap";
    } catch (const pf::AssetError& error) {
        EXPECT_EQ(std::string(error.what()), "Missing asset: " + expected);
    }
    try {
        assets.requireText("assets/brenhavlin.json");
        FAIL() << "no error for a missing text";
    } catch (const pf::AssetError& error) {
        EXPECT_EQ(std::string(error.what()), "Missing asset: " + (root_ / "assets" / "brenhavlin.json").string());
    }
    try {
        assets.requireBitmap("assets/images/broken.png");
        FAIL() << "no error for an undecodable bitmap";
    } catch (const pf::AssetError& error) {
        EXPECT_EQ(std::string(error.what()), "Unreadable image: " + (root_ / "assets/images/broken.png").string());
    }
}

TEST_F(AssetsTest, BitmapsAreDecodedOnceWhenCached) {
    pf::Assets assets(root_.string(), &decoder_);
    const auto first = assets.bitmap("assets/images/map.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPixel(0, 0), 0x123456u);
    // The "./" spelling hits the same cache entry as the plain path, so lookups compare normalised
    // paths.
    EXPECT_EQ(assets.bitmap("assets/./images/map.png"), first);
    EXPECT_EQ(assets.requireBitmap("assets/images/map.png"), first);
    EXPECT_EQ(decoder_.decodes, 1);

    // Passing false bypasses the cache, which costs a second decode and returns a different
    // pointer.
    const auto fresh = assets.bitmap("assets/images/map.png", false);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(decoder_.decodes, 2);

    EXPECT_EQ(assets.bitmap("assets/images/broken.png"), nullptr);
    EXPECT_EQ(assets.bitmap("assets/images/none.png"), nullptr);

    pf::Assets withoutDecoder(root_.string(), nullptr);
    // With no decoder, an existing image yields nullptr and the require form throws instead.
    EXPECT_EQ(withoutDecoder.bitmap("assets/images/map.png"), nullptr);
    EXPECT_THROW(withoutDecoder.requireBitmap("assets/images/map.png"), pf::AssetError);
}

// An image decoded ahead on another thread is the one the first request gets, decoded once and
// cached like any other; a preload of a missing or refused image finds nothing either.
TEST_F(AssetsTest, APreloadedImageIsTheOneTheFirstRequestGets) {
    pf::Assets assets(root_.string(), &decoder_);
    assets.preload("assets/images/map.png");
    assets.preload("assets/images/./map.png");  // the same image: no second decode
    assets.preload("assets/images/missing.png");
    assets.preload("../secret.txt");
    const auto image = assets.bitmap("assets/images/map.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getPixel(0, 0), 0x123456u);
    EXPECT_EQ(assets.bitmap("assets/images/map.png"), image) << "cached";
    EXPECT_EQ(assets.bitmap("assets/images/missing.png"), nullptr);
    // Only map.png reached the decoder: the repeated preload was not decoded again, and the
    // missing and refused paths produced no bytes to decode.
    EXPECT_EQ(decoder_.decodes, 1);
    assets.preload("assets/images/map.png");  // already cached: nothing to do
    EXPECT_EQ(decoder_.decodes, 1);
}

}  // namespace
