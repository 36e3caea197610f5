#pragma once
// The renderer's textures for bitmaps, uploaded on first use, and the rasterised lines of text
// fields (white coverage, tinted when drawn), kept in the text atlas while they are drawn.
// A bitmap remembers its texture id, so use one cache per renderer, for as long as the renderer lives.
// A large bitmap can be uploaded ahead, a slice a frame, so that no single frame pays for all of it.
// Making its texture is a frame's step of its own: a driver may clear the whole texture's memory
// then. Once its texture is complete, a bitmap uploaded ahead gives its pixels back when the
// renderer's textures keep their own copy.

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

#include "platform/Backend.h"
#include "platform/TextAtlas.h"

namespace pf {

class TextureCache {
public:
    explicit TextureCache(Renderer& renderer);
    ~TextureCache() = default;  // the renderer frees its own textures when it goes
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The bitmap's texture, created on the first call and remembered on the bitmap. A bitmap still
    // being uploaded ahead gets its remaining rows now.
    TextureId textureFor(const Bitmap& bitmap);
    // Destroys the bitmap's texture (it is created again if the bitmap is drawn later).
    void release(const Bitmap& bitmap);

    // Queues the bitmap's texture to be uploaded ahead: the first uploadSlice() makes the texture,
    // each later one uploads kSliceRows rows. Nothing for a bitmap that has its texture or is
    // queued already.
    void uploadAhead(std::shared_ptr<Bitmap> bitmap);
    // Makes the texture or uploads the next slice of the oldest queued bitmap (once a frame, before
    // drawing).
    void uploadSlice();
    std::size_t queuedUploads() const { return uploads_.size(); }
    static constexpr int kSliceRows = 128;

    // A line of text rasterised at a pixel size, from the text atlas or the font engine.
    TextAtlas::Region textLine(FontEngine& fonts, std::string_view text, double pixelSize) {
        return textAtlas_.line(fonts, text, pixelSize);
    }
    // Ends a frame: text lines not drawn for TextAtlas::kKeepFrames frames are dropped.
    void endFrame() { textAtlas_.endFrame(); }
    const TextAtlas& textAtlas() const { return textAtlas_; }

private:
    struct Upload {
        std::shared_ptr<Bitmap> bitmap;
        int nextRow = 0;
    };
    // Makes the texture of a queued bitmap, uploads the rows still queued and takes it off the queue.
    void finishUpload(const Bitmap& bitmap);
    // The texture is complete: the bitmap's pixels go if the renderer keeps its own copy.
    void completed(Bitmap& bitmap);

    Renderer& renderer_;
    std::deque<Upload> uploads_;
    TextAtlas textAtlas_;
};

}  // namespace pf
