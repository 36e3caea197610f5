#include "platform/DisplayFlattener.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/DisplayObject.h"
#include "platform/DisplayObjectContainer.h"
#include "platform/TextField.h"
#include "platform/TextureCache.h"

namespace pf {

namespace {

std::uint8_t toByte(double value) {
    if (!(value > 0)) return 0;  // NaN too
    if (value >= 255) return 255;
    return static_cast<std::uint8_t>(std::lround(value));
}

// Vertex tint of a solid colour (or of white text coverage): the colour transform applies exactly.
void tintSolid(std::uint32_t rgb, double alpha, const ColorTransform& color, RenderVertex& vertex) {
    vertex.r = toByte(((rgb >> 16) & 0xFF) * color.redMultiplier + color.redOffset);
    vertex.g = toByte(((rgb >> 8) & 0xFF) * color.greenMultiplier + color.greenOffset);
    vertex.b = toByte((rgb & 0xFF) * color.blueMultiplier + color.blueOffset);
    vertex.a = toByte(255 * alpha * color.alphaMultiplier + color.alphaOffset);
}

// Vertex tint of a bitmap: the renderer multiplies texels by it, so only the multipliers carry over.
void tintBitmap(const ColorTransform& color, RenderVertex& vertex) {
    vertex.r = toByte(255 * color.redMultiplier);
    vertex.g = toByte(255 * color.greenMultiplier);
    vertex.b = toByte(255 * color.blueMultiplier);
    vertex.a = toByte(255 * color.alphaMultiplier);
}

}  // namespace

void DisplayFlattener::flatten(const DisplayObject& root, RenderList& out, TextureCache& textures, FontEngine& fonts) {
    out_ = &out;
    textures_ = &textures;
    fonts_ = &fonts;
    usedBatches_ = 0;
    visit(root, Matrix{}, ColorTransform{});
    finish();
    textures.endFrame();
}

void DisplayFlattener::visit(const DisplayObject& object, const Matrix& parentWorld,
                             const ColorTransform& parentColor) {
    if (!object.visible()) return;
    Matrix world = object.localMatrix();
    world.concat(parentWorld);
    ColorTransform own = object.colorTransform();
    own.alphaMultiplier *= object.alpha();
    ColorTransform color = parentColor;
    color.concat(own);
    if (!(color.alphaMultiplier > 0) && !(color.alphaOffset > 0)) return;  // fully transparent subtree

    if (const Graphics* graphics = object.drawnGraphics(); graphics != nullptr) drawGraphics(*graphics, world, color);
    if (const TextField* field = object.asTextField(); field != nullptr) drawText(*field, world, color);
    if (const DisplayObjectContainer* container = object.asContainer(); container != nullptr) {
        for (const DisplayObject* child : container->children()) visit(*child, world, color);
    }
}

void DisplayFlattener::drawGraphics(const Graphics& graphics, const Matrix& world, const ColorTransform& color) {
    const auto& vertices = graphics.vertices();
    for (const Graphics::Fill& fill : graphics.fills()) {
        if (fill.firstVertex == fill.endVertex) continue;
        RenderVertex tint;
        if (fill.bitmap != nullptr) {
            if (fill.bitmap->width() == 0 || fill.bitmap->height() == 0) continue;
            tintBitmap(color, tint);
            texture_ = textures_->textureFor(*fill.bitmap);
            smooth_ = fill.smooth;
        } else {
            tintSolid(fill.rgb, fill.alpha, color, tint);
            texture_ = kNoTexture;
            smooth_ = true;
        }
        if (tint.a == 0) continue;
        // One pass per fill: each triangle transformed, tested against the window and appended to
        // the batch, which is looked up once for the fill (batches keep their storage between frames).
        RenderBatch* batch = nullptr;
        RenderVertex corner[3] = {tint, tint, tint};
        for (std::size_t i = fill.firstVertex; i + 3 <= fill.endVertex; i += 3) {
            for (std::size_t k = 0; k < 3; ++k) {
                const Graphics::Vertex& source = vertices[i + k];
                corner[k].x = static_cast<float>(world.a * source.x + world.c * source.y + world.tx);
                corner[k].y = static_cast<float>(world.b * source.x + world.d * source.y + world.ty);
                corner[k].u = source.u;
                corner[k].v = source.v;
            }
            if (!onScreen(corner[0], corner[1], corner[2])) continue;
            if (batch == nullptr) batch = &batchFor(texture_, smooth_);
            batch->vertices.insert(batch->vertices.end(), corner, corner + 3);
        }
    }
}

void DisplayFlattener::drawText(const TextField& field, const Matrix& world, const ColorTransform& color) {
    const double size = field.defaultTextFormat().size;
    const double scale = std::hypot(world.a, world.b);
    if (!(size > 0) || !(scale > 0) || !std::isfinite(scale)) return;
    // Rasterised at the size it appears on screen, in whole pixels, so glyphs map 1:1 to pixels.
    const double pixelSize = std::max(1.0, std::round(size * scale));
    const double unitsPerPixel = size / pixelSize;
    const bool axisAligned = world.b == 0 && world.c == 0;

    RenderVertex tint;
    tintSolid(field.textColor(), 1, color, tint);
    if (tint.a == 0) return;
    texture_ = kNoTexture;
    smooth_ = true;
    for (int i = 0; i < field.numLines(); ++i) {
        const TextField::Line& line = field.lines()[static_cast<std::size_t>(i)];
        if (line.text.empty()) continue;
        const Bitmap& bitmap = textures_->textLine(*fonts_, line.text, pixelSize);
        if (bitmap.width() == 0 || bitmap.height() == 0) continue;
        texture_ = textures_->textureFor(bitmap);
        const double width = bitmap.width() * unitsPerPixel, height = bitmap.height() * unitsPerPixel;
        Point origin = world.apply({field.lineLeft(i), field.lineTop(i)});
        if (axisAligned) origin = {std::round(origin.x), std::round(origin.y)};  // crisp glyphs
        const Point across{world.a * width, world.b * width};
        const Point down{world.c * height, world.d * height};
        RenderVertex topLeft = tint, topRight = tint, bottomRight = tint, bottomLeft = tint;
        auto place = [&](RenderVertex& vertex, double x, double y, float u, float v) {
            vertex.x = static_cast<float>(x);
            vertex.y = static_cast<float>(y);
            vertex.u = u;
            vertex.v = v;
        };
        place(topLeft, origin.x, origin.y, 0, 0);
        place(topRight, origin.x + across.x, origin.y + across.y, 1, 0);
        place(bottomRight, origin.x + across.x + down.x, origin.y + across.y + down.y, 1, 1);
        place(bottomLeft, origin.x + down.x, origin.y + down.y, 0, 1);
        addTriangle(topLeft, topRight, bottomRight);
        addTriangle(topLeft, bottomRight, bottomLeft);
    }
}

bool DisplayFlattener::onScreen(const RenderVertex& p, const RenderVertex& q, const RenderVertex& r) const {
    const float minX = std::min({p.x, q.x, r.x}), maxX = std::max({p.x, q.x, r.x});
    const float minY = std::min({p.y, q.y, r.y}), maxY = std::max({p.y, q.y, r.y});
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return false;
    return !(
        out_->width > 0 && out_->height > 0 &&
        (maxX < 0 || maxY < 0 || minX > static_cast<float>(out_->width) || minY > static_cast<float>(out_->height)));
}

void DisplayFlattener::addTriangle(const RenderVertex& p, const RenderVertex& q, const RenderVertex& r) {
    if (!onScreen(p, q, r)) return;  // wholly off screen, or not finite
    auto& batch = batchFor(texture_, smooth_).vertices;
    batch.push_back(p);
    batch.push_back(q);
    batch.push_back(r);
}

RenderBatch& DisplayFlattener::batchFor(TextureId texture, bool smooth) {
    auto& batches = out_->batches;
    if (usedBatches_ > 0) {
        RenderBatch& last = batches[usedBatches_ - 1];
        if (last.texture == texture && (texture == kNoTexture || last.smooth == smooth)) return last;
    }
    if (usedBatches_ == batches.size()) {
        if (spareBatches_.empty()) {
            batches.emplace_back();
        } else {
            batches.push_back(std::move(spareBatches_.back()));
            spareBatches_.pop_back();
        }
    }
    RenderBatch& batch = batches[usedBatches_++];
    batch.texture = texture;
    batch.smooth = smooth;
    batch.vertices.clear();
    return batch;
}

// Unused batches keep their vertex storage in the spare pool for the next frame.
void DisplayFlattener::finish() {
    auto& batches = out_->batches;
    while (batches.size() > usedBatches_) {
        spareBatches_.push_back(std::move(batches.back()));
        spareBatches_.back().vertices.clear();
        batches.pop_back();
    }
}

}  // namespace pf
