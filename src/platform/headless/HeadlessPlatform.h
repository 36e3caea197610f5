#pragma once
// A whole platform without a display or sound device: a manual clock advanced one 60 fps frame per
// step, injected input that goes through the real hit testing and dispatch, recorded sound and
// frames, and screenshots drawn by the software rasteriser.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/headless/HeadlessSystem.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/headless/RecordingRenderer.h"

namespace pf {

struct HeadlessOptions {
    int width = 1280;
    int height = 720;
    double dpi = 96;
    int fullScreenWidth = 1920;
    int fullScreenHeight = 1080;
    // The player's files; empty: "brenhavlin-headless" in the temporary folder. Tests that write
    // files give each its own folder.
    std::string userDir;
    std::string assetRoot;  // the folder holding assets/ ("" = the working directory)
    enum class Font { Embedded, FixedMetrics } font = Font::Embedded;
    int audioChannels = 32;
    std::size_t frameHistory = 600;  // frames kept by the recording renderer (0 = all)
    std::uint32_t background = 0x0E1117;
};

class HeadlessPlatform {
public:
    explicit HeadlessPlatform(const HeadlessOptions& options = {});
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    Platform& platform() { return *platform_; }
    // Input injection, window size, DPI and full-screen size.
    HeadlessWindow& window() { return *window_; }
    ManualClock& clock() { return *clock_; }
    RecordingAudio& audio() { return *audio_; }
    RecordingRenderer& renderer() { return *renderer_; }
    HeadlessSystem& system() { return *system_; }

    // Advances the clock by one frame (16 or 17 ms) and runs the frame; repeated count times.
    void stepFrame(int count = 1);
    // False once the game asked to exit or a close event went through.
    bool running() const;

    // The last drawn frame as an image, and written as PNG (false, with a log line, on failure).
    Bitmap screenshot() const;
    bool saveScreenshot(const std::string& path) const;

private:
    HeadlessWindow* window_ = nullptr;
    ManualClock* clock_ = nullptr;
    RecordingAudio* audio_ = nullptr;
    RecordingRenderer* renderer_ = nullptr;
    HeadlessSystem* system_ = nullptr;
    std::unique_ptr<Platform> platform_;
};

}  // namespace pf
