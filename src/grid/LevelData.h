#pragma once
// A level image, one pixel per cell, read from "assets/images/<name>.png".

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Bitmap.h"

namespace bh {

class LevelData {
public:
    // Reads an image file; nothing when it is missing or cannot be decoded.
    using Loader = std::function<std::optional<pf::Bitmap>(const std::string& path)>;

    // Throws LevelError when the image is missing or unreadable.
    explicit LevelData(const std::string& name);

    int width() const { return bitmap_.width(); }
    int height() const { return bitmap_.height(); }
    // The pixel's colour as 0xRRGGBB, alpha ignored.
    std::uint32_t getValue(int x, int y) const { return bitmap_.getPixel(x, y); }

    static std::string pathOf(const std::string& name);
    // Replaces how images are read (tests, or the game's asset library); resetLoader reads files.
    static void setLoader(Loader loader);
    static void resetLoader();

private:
    pf::Bitmap bitmap_;
};

}  // namespace bh
