// Images uploaded ahead by the frame driver: an asset's upload starts once its decoding has
// finished in the background, and a frame already busy before drawing leaves the upload alone.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Assets.h"
#include "platform/Event.h"
#include "platform/Stage.h"
#include "support/BackendTestSupport.h"

namespace {

using backend_test::PartsUnderTest;

class UploadAhead : public ::testing::Test {
protected:
    UploadAhead() : platform_(withAssets(parts_.make(std::make_unique<pf::RecordingRenderer>()))) {}

    static pf::Platform::Parts withAssets(pf::Platform::Parts parts) {
        parts.assetRoot = BRENHAVLIN_SOURCE_DIR;
        return parts;
    }
    pf::RecordingRenderer& renderer() { return static_cast<pf::RecordingRenderer&>(platform_.renderer()); }
    void runFrame() {
        parts_.clock->advanceFrame();
        platform_.runFrame();
    }
    // Frames until the renderer has a texture, at most a few: a frame the machine delays past the
    // budget may leave the upload to the next.
    int framesUntilATexture() {
        for (int frame = 1; frame <= 20; ++frame) {
            runFrame();
            if (renderer().textureCount() > 0) return frame;
        }
        return 0;
    }

    PartsUnderTest parts_;
    pf::Platform platform_;
};

TEST_F(UploadAhead, AnAssetIsUploadedOnceDecodedAndAMissingOneChangesNothing) {
    const std::string path = "assets/images/map.png";
    platform_.uploadTextureAhead(path);
    platform_.uploadTextureAhead("assets/images/no-such-image.png");
    while (platform_.assets().decoding(path)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GT(framesUntilATexture(), 0) << "made once the decoding has finished";
    EXPECT_EQ(renderer().textureCount(), 1u);
    const auto image = platform_.assets().bitmap(path);
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image->texture(), pf::kNoTexture);
    for (int frame = 0; frame < 5; ++frame) runFrame();
    EXPECT_EQ(renderer().textureCount(), 1u);
    EXPECT_FALSE(image->pixelsReleased()) << "a renderer that reads the image keeps its pixels";
}

TEST_F(UploadAhead, AFrameBusyBeforeDrawingLeavesTheUploadToTheNext) {
    auto image = std::make_shared<pf::Bitmap>(4, 4, std::vector<std::uint32_t>(16, 0xFF000000u));
    platform_.uploadTextureAhead(image);
    bool busy = true;
    platform_.stage().addEventListener(pf::EventType::EnterFrame, [&busy](pf::Event&) {
        if (busy) std::this_thread::sleep_for(2 * pf::Platform::kUploadAheadBudget);
    });
    for (int frame = 0; frame < 3; ++frame) runFrame();
    EXPECT_EQ(renderer().textureCount(), 0u);
    busy = false;
    EXPECT_GT(framesUntilATexture(), 0);
}

}  // namespace
