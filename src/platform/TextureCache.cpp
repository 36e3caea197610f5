#include "platform/TextureCache.h"

namespace pf {

TextureCache::TextureCache(Renderer& renderer) : renderer_(renderer) {}

TextureId TextureCache::textureFor(const Bitmap& bitmap) {
    if (bitmap.texture() == kNoTexture) bitmap.setTexture(renderer_.createTexture(bitmap));
    return bitmap.texture();
}

void TextureCache::release(const Bitmap& bitmap) {
    if (bitmap.texture() == kNoTexture) return;
    renderer_.destroyTexture(bitmap.texture());
    bitmap.setTexture(kNoTexture);
}

const Bitmap& TextureCache::textLine(FontEngine& fonts, std::string_view text, double pixelSize) {
    auto found = textLines_.find(TextKeyView{text, pixelSize});
    if (found == textLines_.end()) {
        found = textLines_
                    .emplace(TextKey{std::string(text), pixelSize},
                             TextEntry{fonts.rasterize(std::string(text), pixelSize), frame_})
                    .first;
    }
    found->second.lastUsedFrame = frame_;
    return found->second.bitmap;
}

void TextureCache::endFrame() {
    for (auto entry = textLines_.begin(); entry != textLines_.end();) {
        if (frame_ - entry->second.lastUsedFrame >= kTextKeepFrames) {
            release(entry->second.bitmap);
            entry = textLines_.erase(entry);
        } else {
            ++entry;
        }
    }
    ++frame_;
}

}  // namespace pf
