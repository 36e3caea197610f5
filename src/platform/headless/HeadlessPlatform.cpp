/*
 * Builds a complete Platform from headless parts and keeps a plain pointer to each part, so that
 * tests can drive and inspect them. The constructor creates every part, records its raw pointer,
 * and only then moves ownership into Platform::Parts. Those pointers stay valid only while
 * platform_ keeps the parts alive. stepFrame moves the manual clock forward before each runFrame,
 * and screenshots rasterise the renderer's last recorded frame.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <filesystem>

#include "platform/headless/FixedMetricsFont.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlFontEngine.h"
#include "platform/sdl/SdlImageDecoder.h"

namespace pf {
namespace {

// An empty folder name falls back to one fixed folder in the temporary directory, which every run
// that leaves userDir empty shares.
std::string userFolder(const std::string& given) {
    if (!given.empty()) return given;
    return (std::filesystem::temp_directory_path() / "brenhavlin-headless").string();
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(const HeadlessOptions& options) {
    auto window = std::make_unique<HeadlessWindow>(options.width, options.height, options.dpi);
    window->setFullScreenSize(options.fullScreenWidth, options.fullScreenHeight);
    auto clock = std::make_unique<ManualClock>();
    // The audioChannels option is used both as the channel limit and as the requested count.
    auto audio = std::make_unique<RecordingAudio>(options.audioChannels, options.audioChannels);
    auto renderer = std::make_unique<RecordingRenderer>(options.frameHistory);
    auto system = std::make_unique<HeadlessSystem>(userFolder(options.userDir),
                                                   options.assetRoot.empty() ? "./" : options.assetRoot);
    // The raw pointers must be taken here, because the std::move calls below leave the unique_ptrs
    // empty.
    window_ = window.get();
    clock_ = clock.get();
    audio_ = audio.get();
    renderer_ = renderer.get();
    system_ = system.get();

    Platform::Parts parts;
    parts.window = std::move(window);
    parts.renderer = std::move(renderer);
    parts.audio = std::move(audio);
    // Embedded selects the SDL font engine; every other value selects the fixed-metrics font.
    if (options.font == HeadlessOptions::Font::Embedded) {
        parts.fonts = std::make_unique<SdlFontEngine>();
    } else {
        parts.fonts = std::make_unique<FixedMetricsFont>();
    }
    parts.images = std::make_unique<SdlImageDecoder>();
    parts.system = std::move(system);
    parts.clock = std::move(clock);
    // Platform receives assetRoot exactly as given, even when empty, while the system services
    // above are given "./" in that case.
    parts.assetRoot = options.assetRoot;
    parts.background = options.background;
    platform_ = std::make_unique<Platform>(std::move(parts));
}

HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::stepFrame(int count) {
    for (int i = 0; i < count; ++i) {
        // The clock moves first, so the frame that runs next sees the new time.
        clock_->advanceFrame();
        platform_->runFrame();
    }
}

bool HeadlessPlatform::running() const { return !platform_->exitRequested() && !window_->closeDelivered(); }

Bitmap HeadlessPlatform::screenshot() const { return renderer_->renderSoftware(renderer_->lastFrame()); }

bool HeadlessPlatform::saveScreenshot(const std::string& path) const { return writePngFile(screenshot(), path); }

}  // namespace pf
