#pragma once
// A level image, one pixel per cell, read from "assets/images/<name>.png".

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Bitmap.h"

namespace pf {
class Assets;
}  // namespace pf

namespace bh {

class LevelData {
public:
    // Reads an image file; nothing when it is missing or cannot be decoded.
    using Loader = std::function<std::optional<pf::Bitmap>(const std::string& path)>;

    // Far beyond any level (the maps are 40 x 40); creating a station walks every pixel many times.
    static constexpr int kMaxSide = 1024;

    // Throws LevelError when the image is missing, unreadable or wider or higher than kMaxSide.
    explicit LevelData(const std::string& name);

    int width() const { return bitmap_.width(); }
    int height() const { return bitmap_.height(); }
    // The pixel's colour as 0xRRGGBB, alpha ignored.
    std::uint32_t getValue(int x, int y) const { return bitmap_.getPixel(x, y); }

    static std::string pathOf(const std::string& name);
    // How images are read: the game installs loaderFrom(its assets), tests their own pictures.
    // With no loader (the start, and after resetLoader) every level image is missing.
    static void setLoader(Loader loader);
    static void resetLoader();
    static bool hasLoader();
    // Reads level images through the asset library (its decoder, a fresh bitmap per read).
    static Loader loaderFrom(pf::Assets& assets);

private:
    pf::Bitmap bitmap_;
};

}  // namespace bh
