#pragma once
// Draws render lists with SDL_Renderer: one geometry call per batch, textures uploaded from bitmaps.
// Works on a window (hardware when available) or, for screenshots, on an offscreen surface with the
// software renderer, which needs no window and no video driver.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace pf {

class DriverWarmUp;
class SdlWindow;

class SdlRenderer : public Renderer {
public:
    // Both throw std::runtime_error when SDL cannot create the renderer.
    static std::unique_ptr<SdlRenderer> forWindow(SdlWindow& window);
    static std::unique_ptr<SdlRenderer> offscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    TextureId createTexture(const Bitmap& bitmap) override;
    TextureId createPartialTexture(const Bitmap& bitmap, int rows) override;
    void uploadRows(TextureId id, const Bitmap& bitmap, int firstRow, int rows) override;
    void updateTexture(TextureId id, const Bitmap& bitmap) override;
    void updateRegion(TextureId id, const Bitmap& bitmap, int x, int y, int width, int height) override;
    void destroyTexture(TextureId id) override;
    // Clears to the list's background, draws its batches in order and presents the frame.
    void draw(const RenderList& list) override;
    bool texturesKeepPixels() const override { return true; }

    // The pixels drawn so far (offscreen renderers; a window's back buffer is gone after presenting).
    Bitmap readPixels() const;
    // SDL's name of the renderer ("opengl", "software", ...).
    std::string name() const;

private:
    struct Texture {
        SDL_Texture* texture = nullptr;  // null for empty or failed bitmaps: nothing is drawn
        int width = 0;
        int height = 0;
        int scaleMode = -1;  // the filtering set last, -1 before the first draw
    };
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
    Texture upload(const Bitmap& bitmap, int rows);
    void writeRows(const Texture& texture, const Bitmap& bitmap, int firstRow, int rows);
    const Texture* prepare(TextureId id, bool smooth);
    void drawSolidBatch(const RenderBatch& batch, int count);
    void drawBatch(const Texture& texture, const RenderBatch& batch, int count);
    void drawSoftwareBatch(const Texture& texture, const RenderBatch& batch, int count);
    void drawTriangles(SDL_Texture* texture, const RenderVertex* vertices, int count);
    bool submitTriangles(SDL_Texture* texture, const RenderVertex* vertices, int count);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the offscreen target, owned
    bool software_ = false;           // SDL's software rasteriser: textured triangles sample loosely
    std::vector<RenderVertex> scratch_;
    std::map<TextureId, Texture> textures_;
    TextureId nextId_ = 1;
    std::unique_ptr<DriverWarmUp> warmUp_;  // a window's: the driver's first draws, spread over frames
    bool madeTexture_ = false;              // since the last frame was drawn
};

}  // namespace pf
