#include "renderers/Renderer.h"

#include <algorithm>
#include <string>

#include "core/ServiceRegistry.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "renderers/SheetLoadError.h"
#include "renderers/TextureManager.h"

namespace bh {

std::shared_ptr<pf::Bitmap> Renderer::sheet_;
pf::Matrix Renderer::m_;
double Renderer::sheetScaleX_ = 1;
double Renderer::sheetScaleY_ = 1;

namespace {

// The sheet is read once at start: a new game keeps it.
const ServiceRegistration kRegistration({
    .name = "Renderer",
    .reset = &Renderer::reset,
    .atStart =
        [] {
            return Renderer::sheet() == nullptr && Renderer::sheetScaleX() == 1 && Renderer::sheetScaleY() == 1 &&
                   Renderer::matrix() == pf::Matrix();
        },
});

// Frames in a sprite's strip; a sprite without frame metrics is one frame.
int stripLength(const SpriteRecord& record) {
    if (record.frameW <= 0) return 1;
    const int frameUnits = record.frameW * (record.doubled ? 2 : 1);
    return std::max(1, record.w / frameUnits);
}

}  // namespace

void Renderer::init(pf::Assets& assets) {
    init([&assets](const std::string& path) {
        auto image = assets.bitmap(path);
        if (!image) throw SheetLoadError("Cannot read the sprite sheet image " + assets.fullPath(path));
        return image;
    });
}

void Renderer::init(const BitmapLoader& load) {
    const std::string path = SHEET_PATH;
    auto image = load(path);
    if (!image || image->width() <= 0 || image->height() <= 0) {
        throw SheetLoadError("Cannot read the sprite sheet image " + path);
    }
    // A zero size would make every scale infinite and every atlas draw paint garbage.
    if (TextureManager::sheetW() <= 0 || TextureManager::sheetH() <= 0) {
        throw SheetLoadError("The sprite sheet description gives no sheet size");
    }
    if (image->width() < TextureManager::sheetW() || image->height() < TextureManager::sheetH()) {
        // Drawn all the same, but each sprite then shows only a few pixels stretched over it.
        PF_LOG("The sprite sheet image " + path + " is " + std::to_string(image->width()) + " x " +
               std::to_string(image->height()) + " pixels, smaller than the " +
               std::to_string(TextureManager::sheetW()) + " x " + std::to_string(TextureManager::sheetH()) +
               " its description gives: sprites will not look right");
    }
    sheet_ = std::move(image);
    sheetScaleX_ = static_cast<double>(sheet_->width()) / TextureManager::sheetW();
    sheetScaleY_ = static_cast<double>(sheet_->height()) / TextureManager::sheetH();
}

void Renderer::reset() {
    sheet_.reset();
    m_.identity();
    sheetScaleX_ = 1;
    sheetScaleY_ = 1;
}

void Renderer::drawPolygonD(std::uint32_t color, std::span<const double> vertices, std::span<const int> indices,
                            double alpha) {
    pf::Graphics& graphics = sprite_->graphics();
    graphics.beginFill(color, alpha);
    graphics.drawTriangles(vertices, indices, pf::TriangleCulling::None);
    graphics.endFill();
}

void Renderer::drawPolygon(std::uint32_t color, double alpha, std::span<const double> points) {
    // Triangle k of the strip is (Pk, Pk+1, Pk+2), with the last two swapped for odd k so that
    // every triangle of a consistently ordered strip turns the same way.
    auto coordinate = [&points](std::size_t i) { return i < points.size() ? points[i] : 0.0; };
    auto append = [&](std::size_t vertex) {
        strip_.push_back(coordinate(2 * vertex));
        strip_.push_back(coordinate(2 * vertex + 1));
    };
    strip_.clear();
    if (points.size() > 4) {
        for (std::size_t k = 0; 2 * k + 4 < points.size(); ++k) {
            append(k);
            append(k % 2 == 0 ? k + 1 : k + 2);
            append(k % 2 == 0 ? k + 2 : k + 1);
        }
    }
    pf::Graphics& graphics = sprite_->graphics();
    graphics.beginFill(color, alpha);
    graphics.drawTriangles(strip_, {}, pf::TriangleCulling::Negative);
    graphics.endFill();
}

void Renderer::drawTexturedRectFixedSize(std::string_view name, int x, int y) {
    drawTexturedRectOffset(name, x, y, -1, -1, 0, 0);
}

void Renderer::drawTexturedRectOffset(std::string_view name, double x, double y, int w, int h, int offsetX,
                                      int offsetY) {
    const SpriteRecord* record = TextureManager::find(name);
    if (record == nullptr || !sheet_) return;
    if (w == -1) w = record->w;
    if (h == -1) h = record->h;
    // Sheet pixels -> description units -> the sprite's corner at the origin -> display size ->
    // the corner at (x - offsetX, y - offsetY).
    m_.identity();
    m_.scale(1.0 / sheetScaleX_, 1.0 / sheetScaleY_);
    m_.translate(-record->x, -record->y);
    if (record->doubled) m_.scale(0.5, 0.5);
    m_.translate(x - offsetX, y - offsetY);
    pf::Graphics& graphics = sprite_->graphics();
    graphics.beginBitmapFill(sheet_.get(), m_, false, true);
    graphics.drawRect(x, y, w, h);
    graphics.endFill();
}

void Renderer::drawTexturedRect(std::string_view name, double x, double y, int w, int h) {
    drawTexturedRectOffset(name, x, y, w, h, 0, 0);
}

void Renderer::drawFilledRect(std::uint32_t color, double alpha, double x, double y, double w, double h) {
    sprite_->graphics().fillRect(color, alpha, x, y, w, h);
}

void Renderer::drawFrame(std::string_view name, double x, double y, int frame) {
    const SpriteRecord* record = TextureManager::find(name);
    if (record == nullptr) return;
    const int clamped = std::clamp(frame, 0, stripLength(*record) - 1);
    const int sourceOffset = record->frameW * clamped;
    drawTexturedRectOffset(name, x + record->offsetX, y + record->offsetY, record->frameW, record->frameH, sourceOffset,
                           0);
}

void Renderer::clearGraphics() { sprite_->graphics().clear(); }

}  // namespace bh
