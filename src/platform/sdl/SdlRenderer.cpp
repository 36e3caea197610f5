/*
 * Draws render lists through SDL_Renderer and keeps each uploaded bitmap as an SDL texture in
 * textures_ under an increasing TextureId. draw clears to the background and may run one driver
 * warm-up step. It then sends each batch as raw triangles read straight from the caller's
 * vertices. Texture replacement and destruction flush queued draws first, so earlier draws never
 * see changed pixels or a freed texture. On SDL's software renderer, textured batches are scanned
 * for rectangles that can be drawn as exact copies.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/sdl/DriverWarmUp.h"
#include "platform/sdl/SdlWindow.h"

namespace pf {
namespace {

// Vertices go to SDL_RenderGeometryRaw as they are: position, colour and texture coordinates are
// read through strides, so no copy per frame.
static_assert(offsetof(RenderVertex, y) == offsetof(RenderVertex, x) + sizeof(float));
// The colour bytes must be r, g, b, a in a row, so &r can be read as an SDL_Color at the vertex
// stride.
static_assert(offsetof(RenderVertex, g) == offsetof(RenderVertex, r) + 1 &&
              offsetof(RenderVertex, b) == offsetof(RenderVertex, r) + 2 &&
              offsetof(RenderVertex, a) == offsetof(RenderVertex, r) + 3);
static_assert(offsetof(RenderVertex, v) == offsetof(RenderVertex, u) + sizeof(float));
// Four bytes, so the cast in submitTriangles reads exactly one vertex's r, g, b and a.
static_assert(sizeof(SDL_Color) == 4);

// Also false when SDL cannot report on the renderer; textured triangles are then drawn as they
// are.
bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Two triangles that paint exactly one axis-aligned rectangle with an unrotated, unskewed piece of
// a texture, in one colour, as a rectangle copy.
struct QuadCopy {
    SDL_Rect source{};
    SDL_FRect target{};
    // Holds SDL_FLIP_HORIZONTAL and SDL_FLIP_VERTICAL bits for texture coordinates that run right
    // to left or bottom to top. source itself always keeps a positive width and height.
    int flip = SDL_FLIP_NONE;
    SDL_Color colour{};
};

bool near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

bool sameColour(const RenderVertex& a, const RenderVertex& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A texel edge (texture coordinate times size) that is a whole number.
std::optional<int> wholeTexel(float coordinate, int size) {
    // For example, u = 0.25 on a 64-texel texture is 16, a whole texel. A u of 0.2503 gives
    // 16.019, which is more than 0.01 off, so no copy is made.
    const float texel = coordinate * static_cast<float>(size);
    const float whole = std::round(texel);
    if (std::fabs(texel - whole) > 0.01f) return std::nullopt;
    return static_cast<int>(whole);
}

// Takes six vertices (two triangles) and returns the copy that paints the same pixels. It returns
// nothing when any vertex differs in colour or lies off the bounding box's corners. It also
// returns nothing when a texture coordinate disagrees with another on the same side or row, or
// when the triangles do not split the box along a diagonal.
std::optional<QuadCopy> quadCopy(const RenderVertex* v, int textureWidth, int textureHeight) {
    float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
    for (int i = 1; i < 6; ++i) {
        if (!sameColour(v[i], v[0])) return std::nullopt;
        minX = std::min(minX, v[i].x);
        maxX = std::max(maxX, v[i].x);
        minY = std::min(minY, v[i].y);
        maxY = std::max(maxY, v[i].y);
    }
    // Boxes half a pixel or less across are left to triangles. The negated comparison also rejects
    // NaN extents.
    if (!(maxX - minX > 0.5f) || !(maxY - minY > 0.5f)) return std::nullopt;
    // Corners as bits (1 = right, 2 = bottom); texture coordinates per side.
    float u[2] = {-1, -1};
    // w holds v for the top (0) and bottom (1) rows, as u does for the sides. A value of -1 marks
    // a side or row not seen yet.
    float w[2] = {-1, -1};
    int missing[2] = {};
    for (int t = 0; t < 2; ++t) {
        int corners = 0;
        for (int i = 3 * t; i < 3 * t + 3; ++i) {
            const bool right = near(v[i].x, maxX);
            const bool bottom = near(v[i].y, maxY);
            // A vertex away from both vertical edges lies inside the box, so the shape is not this
            // rectangle.
            if (!right && !near(v[i].x, minX)) return std::nullopt;
            if (!bottom && !near(v[i].y, minY)) return std::nullopt;
            const int side = right ? 1 : 0;
            const int row = bottom ? 1 : 0;
            if (u[side] < 0) u[side] = v[i].u;
            if (w[row] < 0) w[row] = v[i].v;
            // u may depend only on the side and v only on the row. Anything else means a rotated
            // or skewed texture.
            if (!near(u[side], v[i].u) || !near(w[row], v[i].v)) return std::nullopt;
            // The corner index is side plus twice row: top-left 0, top-right 1, bottom-left 2,
            // bottom-right 3.
            corners |= 1 << (side | row << 1);
        }
        // Three distinct corners are required. A repeated corner makes a degenerate triangle.
        if (std::popcount(static_cast<unsigned>(corners)) != 3) return std::nullopt;
        // This is the index of the absent corner. For example, corners 0b1011 lack bit 2, so
        // missing is 2, bottom-left.
        missing[t] = std::countr_zero(static_cast<unsigned>(~corners & 0xF));
    }
    // The two halves of one diagonal: their missing corners are opposite.
    if ((missing[0] ^ missing[1]) != 3) return std::nullopt;
    // The diagonal test above accepts, for example, triangles missing bottom-right (3) and
    // top-left (0): 3 ^ 0 = 3, and they share the top-right to bottom-left diagonal. Every texture
    // edge must also fall on a whole texel.
    const auto left = wholeTexel(u[0], textureWidth), right = wholeTexel(u[1], textureWidth);
    const auto top = wholeTexel(w[0], textureHeight), bottom = wholeTexel(w[1], textureHeight);
    if (!left || !right || !top || !bottom || *left == *right || *top == *bottom) return std::nullopt;
    QuadCopy quad;
    quad.source = {std::min(*left, *right), std::min(*top, *bottom), std::abs(*right - *left),
                   std::abs(*bottom - *top)};
    quad.target = {minX, minY, maxX - minX, maxY - minY};
    // For example, left 32 and right 0 give source x 0, width 32, and a horizontal flip.
    quad.flip = (*left > *right ? SDL_FLIP_HORIZONTAL : 0) | (*top > *bottom ? SDL_FLIP_VERTICAL : 0);
    quad.colour = {v[0].r, v[0].g, v[0].b, v[0].a};
    return quad;
}

}  // namespace

// Asks for vsync first, then for any renderer at all. Only when both attempts fail does this
// throw.
std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SdlWindow& window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window.native(), -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window.native(), -1, 0);
    if (!renderer) throw std::runtime_error(std::string("Could not create a renderer: ") + SDL_GetError());
    auto created = std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr));
    // Only window renderers get a warm-up; offscreen ones leave warmUp_ empty.
    created->warmUp_ = std::make_unique<DriverWarmUp>(renderer);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    PF_LOG(std::string("Renderer: ") + created->name() +
           ((info.flags & SDL_RENDERER_ACCELERATED) != 0 ? " (accelerated)" : " (software)") +
           ((info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 ? ", vsync" : ""));
    return created;
}

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(int width, int height) {
    // The surface is at least 1 x 1, so a zero or negative size still gets one. It uses the same
    // pixel format as the textures and readPixels.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) throw std::runtime_error(std::string("Could not create an image to draw on: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        // No SdlRenderer owns the surface yet, so it is freed here.
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("Could not create the software renderer: ") + SDL_GetError());
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface));
}

// software_ is read once here. Offscreen renderers are always SDL's software renderer.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface), software_(isSoftware(renderer)) {}

SdlRenderer::~SdlRenderer() {
    // The warm-up was made with renderer_, so it is released first, before the textures and the
    // renderer.
    warmUp_.reset();
    for (auto& [id, texture] : textures_) {
        if (texture.texture) SDL_DestroyTexture(texture.texture);
    }
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Makes the texture and uploads its first `rows` rows.
SdlRenderer::Texture SdlRenderer::upload(const Bitmap& bitmap, int rows) {
    // Empty or released bitmaps give a Texture with no SDL texture. Its id still exists, and
    // prepare skips it at draw time.
    if (bitmap.width() <= 0 || bitmap.height() <= 0 || bitmap.pixelsReleased()) return {};
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             bitmap.width(), bitmap.height());
    if (!texture) {
        PF_LOG("Could not create a " + std::to_string(bitmap.width()) + " x " + std::to_string(bitmap.height()) +
               " texture: " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Makes the next draw skip its warm-up step.
    madeTexture_ = true;
    const Texture made{texture, bitmap.width(), bitmap.height()};
    writeRows(made, bitmap, 0, rows);
    return made;
}

void SdlRenderer::writeRows(const Texture& texture, const Bitmap& bitmap, int firstRow, int rows) {
    // A bitmap whose size differs from the texture's is ignored, because its rows would not line
    // up with the texture's.
    if (texture.texture == nullptr || bitmap.width() != texture.width || bitmap.height() != texture.height ||
        bitmap.pixelsReleased()) {
        return;
    }
    // For example, height 100, firstRow 90 and rows 20 upload rows 90 to 99. A firstRow past the
    // end gives count 0, and nothing is sent.
    const int first = std::clamp(firstRow, 0, bitmap.height());
    const int count = std::clamp(rows, 0, bitmap.height() - first);
    if (count == 0) return;
    const SDL_Rect area{0, first, bitmap.width(), count};
    // Pixels are 32-bit, so the pitch is width * 4 bytes and row first starts first * width pixels
    // in.
    SDL_UpdateTexture(texture.texture, &area, &bitmap.pixels()[static_cast<std::size_t>(first) * bitmap.width()],
                      bitmap.width() * 4);
}

TextureId SdlRenderer::createTexture(const Bitmap& bitmap) { return createPartialTexture(bitmap, bitmap.height()); }

TextureId SdlRenderer::createPartialTexture(const Bitmap& bitmap, int rows) {
    // Ids are never reused. A failed upload still takes an id, stored with a null texture.
    const TextureId id = nextId_++;
    textures_[id] = upload(bitmap, rows);
    return id;
}

void SdlRenderer::uploadRows(TextureId id, const Bitmap& bitmap, int firstRow, int rows) {
    const auto found = textures_.find(id);
    if (found != textures_.end()) writeRows(found->second, bitmap, firstRow, rows);
}

void SdlRenderer::updateTexture(TextureId id, const Bitmap& bitmap) {
    const auto found = textures_.find(id);
    if (found == textures_.end()) return;
    // Draws already queued must still see the old pixels.
    SDL_RenderFlush(renderer_);
    if (found->second.texture) SDL_DestroyTexture(found->second.texture);
    // The new Texture starts with scaleMode -1, so prepare sets its filtering again on the next
    // draw.
    found->second = upload(bitmap, bitmap.height());
}

void SdlRenderer::updateRegion(TextureId id, const Bitmap& bitmap, int x, int y, int width, int height) {
    const auto found = textures_.find(id);
    if (found == textures_.end()) return;
    const Texture& texture = found->second;
    if (texture.texture == nullptr || bitmap.width() != texture.width || bitmap.height() != texture.height) return;
    // For example, x = -5 and width 20 on a 16-wide texture give left 0 and a right edge of 15, so
    // the area is 15 wide.
    const int left = std::clamp(x, 0, texture.width), top = std::clamp(y, 0, texture.height);
    const SDL_Rect area{left, top, std::clamp(x + width, left, texture.width) - left,
                        std::clamp(y + height, top, texture.height) - top};
    if (area.w == 0 || area.h == 0) return;
    // SDL first draws what is queued with the texture, so those draws keep the old pixels.
    SDL_UpdateTexture(texture.texture, &area,
                      &bitmap.pixels()[static_cast<std::size_t>(area.y) * bitmap.width() + area.x], bitmap.width() * 4);
}

void SdlRenderer::destroyTexture(TextureId id) {
    const auto found = textures_.find(id);
    if (found == textures_.end()) return;
    // Queued draws that still name this texture are sent before it is freed.
    SDL_RenderFlush(renderer_);
    if (found->second.texture) SDL_DestroyTexture(found->second.texture);
    textures_.erase(found);
}

// Returns null for unknown ids and for empty textures, and draw then skips the batch.
const SdlRenderer::Texture* SdlRenderer::prepare(TextureId id, bool smooth) {
    const auto found = textures_.find(id);
    if (found == textures_.end()) return nullptr;
    Texture* entry = &found->second;
    if (!entry->texture) return nullptr;
    const int mode = smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    if (entry->scaleMode != mode) {
        // Some drivers apply filtering to the texture at once, also to draws still queued.
        if (entry->scaleMode != -1) SDL_RenderFlush(renderer_);
        SDL_SetTextureScaleMode(entry->texture, static_cast<SDL_ScaleMode>(mode));
        entry->scaleMode = mode;
    }
    return entry;
}

void SdlRenderer::draw(const RenderList& list) {
    // The background is read as 0xRRGGBB. Bits above those 24 are ignored, and the clear is always
    // opaque.
    SDL_SetRenderDrawColor(renderer_, (list.background >> 16) & 0xFF, (list.background >> 8) & 0xFF,
                           list.background & 0xFF, 0xFF);
    SDL_RenderClear(renderer_);
    // Never in a frame that made a texture: making the sprite sheet's is a frame's work already.
    if (warmUp_ && !madeTexture_) warmUp_->step();
    // Reset after the check, so each frame looks only at textures made since the previous frame.
    madeTexture_ = false;
    for (const RenderBatch& batch : list.batches) {
        // Rounded down to whole triangles: 7 vertices draw 6, and 2 draw nothing.
        const int count = static_cast<int>(batch.vertices.size() / 3 * 3);
        if (count == 0) continue;
        if (batch.texture == kNoTexture) {
            drawSolidBatch(batch, count);
        } else if (const Texture* texture = prepare(batch.texture, batch.smooth)) {
            drawBatch(*texture, batch, count);
        }
    }
    SDL_RenderPresent(renderer_);
}

// Without a texture, and without blending while every vertex is opaque: reading back what lies
// below is most of a fill's cost on software rasterisers (SDL's own and Mesa's), and SDL's
// software renderer even makes a temporary image for every blended triangle.
void SdlRenderer::drawSolidBatch(const RenderBatch& batch, int count) {
    // Only the vertices that are drawn decide, so a trailing partial triangle cannot turn blending
    // on.
    const bool opaque = std::all_of(batch.vertices.begin(), batch.vertices.begin() + count,
                                    [](const RenderVertex& v) { return v.a == 255; });
    SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    drawTriangles(nullptr, batch.vertices.data(), count);
}

void SdlRenderer::drawBatch(const Texture& texture, const RenderBatch& batch, int count) {
    // Other renderers draw the whole batch as triangles in one call.
    if (software_) {
        drawSoftwareBatch(texture, batch, count);
    } else {
        drawTriangles(texture.texture, batch.vertices.data(), count);
    }
}

// SDL's software rasteriser maps texture coordinates of triangles up to a texel off, which shows on
// sprites and text. Their rectangles are drawn as exact copies instead; other triangles as they are.
void SdlRenderer::drawSoftwareBatch(const Texture& texture, const RenderBatch& batch, int count) {
    const RenderVertex* vertices = batch.vertices.data();
    int runStart = 0;  // first triangle not drawn yet
    int next = 0;
    while (next < count) {
        // A quad needs six vertices left. Without a match the window moves on by one triangle, so
        // a quad may start at any triangle.
        const auto quad = next + 6 <= count ? quadCopy(vertices + next, texture.width, texture.height) : std::nullopt;
        if (!quad) {
            next += 3;
            continue;
        }
        drawTriangles(texture.texture, vertices + runStart, next - runStart);  // what lies below it first
        // Texture colour and alpha modulation carry the vertex colour, which a rectangle copy
        // cannot take from vertices.
        SDL_SetTextureColorMod(texture.texture, quad->colour.r, quad->colour.g, quad->colour.b);
        SDL_SetTextureAlphaMod(texture.texture, quad->colour.a);
        SDL_RenderCopyExF(renderer_, texture.texture, &quad->source, &quad->target, 0, nullptr,
                          static_cast<SDL_RendererFlip>(quad->flip));
        SDL_SetTextureColorMod(texture.texture, 255, 255, 255);  // the copy took its colour when queued
        SDL_SetTextureAlphaMod(texture.texture, 255);
        next += 6;
        runStart = next;
    }
    // Draws the remaining run, which may be empty; drawTriangles ignores a count of 0.
    drawTriangles(texture.texture, vertices + runStart, count - runStart);
}

void SdlRenderer::drawTriangles(SDL_Texture* texture, const RenderVertex* vertices, int count) {
    // The first try uses the caller's vertices untouched, so only a refused submission pays for a
    // copy.
    if (count <= 0 || submitTriangles(texture, vertices, count)) return;
    // SDL refuses texture coordinates outside [0, 1]; rounding can put them a hair outside.
    scratch_.assign(vertices, vertices + count);
    for (RenderVertex& vertex : scratch_) {
        vertex.u = std::clamp(vertex.u, 0.0f, 1.0f);
        vertex.v = std::clamp(vertex.v, 0.0f, 1.0f);
    }
    // scratch_ keeps its capacity between calls, so repeated fallbacks of similar size do not
    // allocate again.
    if (!submitTriangles(texture, scratch_.data(), count)) PF_LOG(std::string("Draw failed: ") + SDL_GetError());
}

bool SdlRenderer::submitTriangles(SDL_Texture* texture, const RenderVertex* vertices, int count) {
    const int stride = sizeof(RenderVertex);
    // With no index buffer, every three vertices form one triangle. Untextured draws pass no
    // texture coordinates.
    return SDL_RenderGeometryRaw(renderer_, texture, &vertices->x, stride,
                                 reinterpret_cast<const SDL_Color*>(&vertices->r), stride,
                                 texture != nullptr ? &vertices->u : nullptr, stride, count, nullptr, 0, 0) == 0;
}

std::string SdlRenderer::name() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr) return "unknown";
    return info.name;
}

Bitmap SdlRenderer::readPixels() const {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return {};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    // Pixels are read in the same ARGB8888 layout as the textures, one 32-bit value per pixel,
    // with rows width * 4 bytes apart.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0) {
        PF_LOG(std::string("Could not read the drawn image: ") + SDL_GetError());
        return {};
    }
    return Bitmap(width, height, std::move(pixels));
}

}  // namespace pf
