/*
 * Turns a display tree into a render list of solid or textured triangle batches. flatten walks
 * visible objects depth first, composing each object's matrix and colour transform with its
 * parent's, and emits each graphics fill and each text line as a run of triangles. A run joins the
 * last batch when texture and smoothing match. Otherwise it may move back into a recent earlier
 * batch, but only if nothing drawn since overlaps it, which keeps the draw order while cutting the
 * batch count. Unused batches go to a spare pool so their storage is reused.
 */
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

// Rounds and clamps a channel value to 0..255: 300 gives 255, 12.6 gives 13, and NaN fails value >
// 0 and gives 0.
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

// The output, texture cache and fonts are held in members for this call only; the texture cache's
// frame ends after finish has trimmed the batches.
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
    // A zero or NaN alpha multiplier with no positive alpha offset hides the object and all its
    // children, so the whole subtree is skipped.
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
            const TextureId texture = textures_->textureFor(*fill.bitmap);
            if (tint.a == 0) continue;
            beginRun(texture, fill.smooth, false);
        } else {
            tintSolid(fill.rgb, fill.alpha, color, tint);
            if (tint.a == 0) continue;
            // Only solid fills carry the opaque flag, and only when the tint alpha is 255; solid
            // runs move back only into batches of the same opacity.
            beginRun(kNoTexture, true, tint.a == 255);
        }
        // One pass per fill: each triangle transformed, tested against the window and appended to
        // the run's batch (batches keep their storage between frames).
        RenderVertex corner[3] = {tint, tint, tint};
        // Vertices are taken three at a time, so a trailing group of one or two is dropped. Each
        // corner gets x' = a·x + c·y + tx and y' = b·x + d·y + ty.
        for (std::size_t i = fill.firstVertex; i + 3 <= fill.endVertex; i += 3) {
            for (std::size_t k = 0; k < 3; ++k) {
                const Graphics::Vertex& source = vertices[i + k];
                corner[k].x = static_cast<float>(world.a * source.x + world.c * source.y + world.tx);
                corner[k].y = static_cast<float>(world.b * source.x + world.d * source.y + world.ty);
                corner[k].u = source.u;
                corner[k].v = source.v;
            }
            addTriangle(corner);
        }
        endRun();
    }
}

// The pixel size is the text size times the horizontal scale, rounded. For size 12 under scale
// 1.5, pixelSize is 18 and unitsPerPixel is 12/18, so an 18-pixel line region spans 12 local
// units, which the matrix scales back to 18 screen pixels.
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
    for (int i = 0; i < field.numLines(); ++i) {
        const TextField::Line& line = field.lines()[static_cast<std::size_t>(i)];
        if (line.text.empty()) continue;
        const TextAtlas::Region region = textures_->textLine(*fonts_, line.text, pixelSize);
        if (region.texture == kNoTexture) continue;
        const double width = region.width * unitsPerPixel, height = region.height * unitsPerPixel;
        Point origin = world.apply({field.lineLeft(i), field.lineTop(i)});
        if (axisAligned) origin = {std::round(origin.x), std::round(origin.y)};  // crisp glyphs
        const Point across{world.a * width, world.b * width};
        const Point down{world.c * height, world.d * height};
        // The quad's corners are origin, origin+across, origin+across+down and origin+down, split
        // into two triangles along the top-left to bottom-right diagonal.
        RenderVertex topLeft = tint, topRight = tint, bottomRight = tint, bottomLeft = tint;
        auto place = [&](RenderVertex& vertex, double x, double y, float u, float v) {
            vertex.x = static_cast<float>(x);
            vertex.y = static_cast<float>(y);
            vertex.u = u;
            vertex.v = v;
        };
        place(topLeft, origin.x, origin.y, region.u0, region.v0);
        place(topRight, origin.x + across.x, origin.y + across.y, region.u1, region.v0);
        place(bottomRight, origin.x + across.x + down.x, origin.y + across.y + down.y, region.u1, region.v1);
        place(bottomLeft, origin.x + down.x, origin.y + down.y, region.u0, region.v1);
        beginRun(region.texture, true, false);
        addTriangle({topLeft, topRight, bottomRight});
        addTriangle({topLeft, bottomRight, bottomLeft});
        endRun();
    }
}

// Untextured runs always count as smooth, so smoothing never splits solid batches. A run has no
// batch until its first triangle that is kept.
void DisplayFlattener::beginRun(TextureId texture, bool smooth, bool opaque) {
    texture_ = texture;
    smooth_ = texture == kNoTexture || smooth;
    opaque_ = opaque;
    runBatch_ = nullptr;
}

// A triangle is dropped if any corner is not finite, or if its bounding box lies wholly outside a
// sized output; an output of zero size skips only that second test. The first kept triangle picks
// the run's batch and records whether a new batch was opened for it.
void DisplayFlattener::addTriangle(const RenderVertex (&corner)[3]) {
    const RenderVertex &p = corner[0], &q = corner[1], &r = corner[2];
    const Box box{std::min({p.x, q.x, r.x}), std::min({p.y, q.y, r.y}), std::max({p.x, q.x, r.x}),
                  std::max({p.y, q.y, r.y})};
    if (!std::isfinite(box.minX) || !std::isfinite(box.maxX) || !std::isfinite(box.minY) || !std::isfinite(box.maxY)) {
        return;
    }
    const bool sized = out_->width > 0 && out_->height > 0;
    if (sized && (box.maxX < 0 || box.maxY < 0 || box.minX > static_cast<float>(out_->width) ||
                  box.minY > static_cast<float>(out_->height))) {
        return;  // wholly off screen
    }
    if (runBatch_ == nullptr) {
        const std::size_t before = usedBatches_;
        runBatch_ = &batchFor(texture_, smooth_);
        runOpenedBatch_ = usedBatches_ != before;
        runBox_ = box;
    } else {
        runBox_.add(box);
    }
    runBatch_->vertices.insert(runBatch_->vertices.end(), corner, corner + 3);
}

// If the run opened its own batch and an earlier matching batch is found, its vertices move there
// and the new slot becomes unused again. Either way, the run's box is added to the extent of the
// batch that now holds it.
void DisplayFlattener::endRun() {
    if (runBatch_ == nullptr) return;      // nothing on screen
    std::size_t index = usedBatches_ - 1;  // a run adds to the last batch
    if (runOpenedBatch_) {
        if (const auto earlier = earlierBatchForRun()) {
            auto& target = out_->batches[*earlier].vertices;
            target.insert(target.end(), runBatch_->vertices.begin(), runBatch_->vertices.end());
            runBatch_->vertices.clear();
            --usedBatches_;
            index = *earlier;
        }
    }
    extents_[index].add(runBox_, opaque_);
    runBatch_ = nullptr;
}

// Looks back at most kLookBack batches before the last one and takes the first match. Any batch in
// between that overlaps the run stops the search, since drawing the run earlier would put it under
// that batch. Solid batches match by opacity, textured ones by smoothing.
std::optional<std::size_t> DisplayFlattener::earlierBatchForRun() const {
    const std::size_t last = usedBatches_ - 1;
    for (std::size_t back = 1; back <= kLookBack && back <= last; ++back) {
        const std::size_t index = last - back;
        const RenderBatch& batch = out_->batches[index];
        const bool sameKind = texture_ == kNoTexture ? extents_[index].opaque == opaque_ : batch.smooth == smooth_;
        if (batch.texture == texture_ && sameKind) return index;
        if (extents_[index].overlaps(runBox_)) return std::nullopt;  // it would cover what lies above it
    }
    return std::nullopt;
}

// The last batch is reused when its texture matches and, for textured batches, its smoothing.
// Otherwise the next slot is taken, filled from the spare pool before anything is allocated, and
// its extent is reset.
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
    if (extents_.size() == usedBatches_) extents_.emplace_back();
    extents_[usedBatches_].reset();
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

void DisplayFlattener::Extent::reset() {
    boxes.clear();
    collapsed = false;
    opaque = true;
}

// Up to kMaxBoxes separate boxes are kept for exact overlap tests; once one more arrives they are
// dropped and only the union remains. opaque stays true only while every added run is opaque.
void DisplayFlattener::Extent::add(const Box& box, bool opaqueRun) {
    opaque = opaque && opaqueRun;
    if (boxes.empty() && !collapsed) {
        all = box;
    } else {
        all.add(box);
    }
    if (collapsed) return;
    if (boxes.size() < kMaxBoxes) {
        boxes.push_back(box);
    } else {
        collapsed = true;
        boxes.clear();
    }
}

// The union box is a cheap first test; after the collapse it decides alone, so it can report an
// overlap where none exists.
bool DisplayFlattener::Extent::overlaps(const Box& box) const {
    if (!all.overlaps(box)) return false;
    if (collapsed) return true;
    return std::any_of(boxes.begin(), boxes.end(), [&box](const Box& mine) { return mine.overlaps(box); });
}

}  // namespace pf
