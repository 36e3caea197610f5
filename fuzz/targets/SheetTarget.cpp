/*
 * Runs a sprite sheet description through the texture manager and the renderer. The input is
 * served as the description text for any path asked for, and every image request gets one shared 8
 * by 8 white bitmap. Each defined sprite is drawn and its metrics are read, then the headless
 * stage is stepped one frame. Both services are reset before and after, and a SheetLoadError
 * counts as a refused description rather than a fault.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"
#include "platform/Bitmap.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/headless/HeadlessPlatform.h"
#include "renderers/Renderer.h"
#include "renderers/SheetLoadError.h"
#include "renderers/TextureManager.h"

namespace fuzz {
namespace {

// A platform of its own, 64 by 64 and made once per process, used only to step the stage.
pf::HeadlessPlatform& headless() {
    static pf::HeadlessPlatform instance([] {
        pf::HeadlessOptions options;
        options.font = pf::HeadlessOptions::Font::FixedMetrics;
        options.frameHistory = 1;
        options.width = 64;
        options.height = 64;
        return options;
    }());
    return instance;
}

// One image for every input: the renderer keeps the texture of each image it drew.
std::shared_ptr<pf::Bitmap> sheetImage() {
    static const auto image = std::make_shared<pf::Bitmap>(8, 8, std::vector<std::uint32_t>(64, 0xFFFFFFFFu));
    return image;
}

// Every sprite the description defined, drawn whole and frame by frame, then flattened.
void drawEverySprite() {
    pf::Sprite target;
    bh::Renderer renderer(target);
    for (const auto& [name, record] : bh::TextureManager::sprites()) {
        renderer.drawTexturedRectFixedSize(name, 3, 5);
        // The frames include -1 and 1 << 30, so indexes below and far beyond any sprite's frames
        // are drawn too.
        for (const int frame : {-1, 0, 1, 7, 1 << 30}) renderer.drawFrame(name, 10, 10, frame);
        bh::TextureManager::metricsFor(name);
    }
    pf::HeadlessPlatform& platform = headless();
    // Adding the target and stepping one frame flattens what was drawn; removing it leaves the
    // stage empty for the next input.
    platform.platform().stage().addChild(target);
    platform.stepFrame();
    platform.platform().stage().removeChild(target);
}

}  // namespace

Verdict sheetDescription(Input input) {
    const std::string text(asText(input));
    bh::TextureManager::reset();
    bh::Renderer::reset();
    try {
        bh::TextureManager::init([&text](const std::string&) { return std::optional<std::string>(text); });
        bh::Renderer::init([](const std::string&) { return sheetImage(); });
        drawEverySprite();
    } catch (const bh::SheetLoadError&) {
        // A description the game refuses at start.
    }
    // Reset in the reverse order of init, also after a refused description.
    bh::Renderer::reset();
    bh::TextureManager::reset();
    return "";
}

}  // namespace fuzz
