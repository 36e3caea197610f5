/*
 * Creates renderer textures for bitmaps on demand and spreads large uploads over frames.
 * uploadAhead queues a shared bitmap. Each uploadSlice works on the queue's front: its first call
 * creates a partial texture, and each later call uploads up to kSliceRows rows until the bitmap is
 * done. textureFor and release both look into the queue: drawing a queued bitmap finishes its
 * upload at once, and releasing it takes it off the queue. When an upload is complete, completed()
 * lets the bitmap give back its pixels if the renderer keeps its own copy.
 */
#include "platform/TextureCache.h"

#include <algorithm>

namespace pf {

TextureCache::TextureCache(Renderer& renderer) : renderer_(renderer), textAtlas_(renderer) {}

TextureId TextureCache::textureFor(const Bitmap& bitmap) {
    // A queued bitmap gets its remaining rows before its texture is handed out, so a partly
    // uploaded texture is not drawn.
    if (!uploads_.empty()) finishUpload(bitmap);
    if (bitmap.texture() == kNoTexture) bitmap.setTexture(renderer_.createTexture(bitmap));
    return bitmap.texture();
}

void TextureCache::release(const Bitmap& bitmap) {
    if (bitmap.texture() == kNoTexture) return;
    // Taken off the queue, so that uploadSlice does not go on uploading for a texture that is
    // destroyed here.
    std::erase_if(uploads_, [&bitmap](const Upload& upload) { return upload.bitmap.get() == &bitmap; });
    renderer_.destroyTexture(bitmap.texture());
    bitmap.setTexture(kNoTexture);
}

void TextureCache::uploadAhead(std::shared_ptr<Bitmap> bitmap) {
    if (bitmap == nullptr || bitmap->texture() != kNoTexture || bitmap->width() <= 0 || bitmap->height() <= 0) return;
    const auto queued = [&bitmap](const Upload& upload) { return upload.bitmap == bitmap; };
    if (std::any_of(uploads_.begin(), uploads_.end(), queued)) return;
    uploads_.push_back({std::move(bitmap), 0});
}

void TextureCache::uploadSlice() {
    if (uploads_.empty()) return;
    Upload& upload = uploads_.front();
    Bitmap& bitmap = *upload.bitmap;
    if (bitmap.texture() == kNoTexture) {
        bitmap.setTexture(renderer_.createPartialTexture(bitmap, 0));
        return;
    }
    // The last slice may be shorter. With height 300, the slices upload rows 0–127, then 128–255,
    // then the last 44 rows.
    const int rows = std::min(kSliceRows, bitmap.height() - upload.nextRow);
    renderer_.uploadRows(bitmap.texture(), bitmap, upload.nextRow, rows);
    upload.nextRow += rows;
    if (upload.nextRow < bitmap.height()) return;
    // Moved out before pop_front, because popping destroys upload and with it the reference to the
    // bitmap.
    const std::shared_ptr<Bitmap> done = std::move(upload.bitmap);
    uploads_.pop_front();
    completed(*done);
}

void TextureCache::finishUpload(const Bitmap& bitmap) {
    const auto found = std::find_if(uploads_.begin(), uploads_.end(),
                                    [&bitmap](const Upload& upload) { return upload.bitmap.get() == &bitmap; });
    if (found == uploads_.end()) return;
    const std::shared_ptr<Bitmap> queued = std::move(found->bitmap);
    const int nextRow = found->nextRow;
    uploads_.erase(found);
    // If the texture was never made, it is created from the whole bitmap in one call; otherwise
    // only the rows from nextRow on are uploaded.
    if (bitmap.texture() == kNoTexture) {
        bitmap.setTexture(renderer_.createTexture(bitmap));
    } else {
        renderer_.uploadRows(bitmap.texture(), bitmap, nextRow, bitmap.height() - nextRow);
    }
    completed(*queued);
}

void TextureCache::completed(Bitmap& bitmap) {
    if (renderer_.texturesKeepPixels()) bitmap.releasePixels();
}

}  // namespace pf
