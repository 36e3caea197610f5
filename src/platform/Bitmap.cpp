/*
 * Holds a row-major 0xAARRGGBB pixel vector whose size must equal width times height; a mismatched
 * or negative size leaves an empty 0x0 bitmap. Reads outside the image, or after releasePixels,
 * return 0.
 */
#include "platform/Bitmap.h"

#include <algorithm>
#include <utility>

namespace pf {

Bitmap::Bitmap(int width, int height, std::vector<std::uint32_t> pixelsArgb)
    : width_(width), height_(height), pixels_(std::move(pixelsArgb)) {
    if (width_ < 0 || height_ < 0 || pixels_.size() != static_cast<std::size_t>(width_) * height_) {
        width_ = height_ = 0;
        pixels_.clear();
    }
}

std::uint32_t Bitmap::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return 0;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

// Swapping with an empty vector frees the capacity too, which clear() would keep.
void Bitmap::releasePixels() { std::vector<std::uint32_t>().swap(pixels_); }

std::uint32_t Bitmap::getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFFu; }

namespace {

// Clips one axis of a copy to [0, limit) on the side `from` runs on, moving the other side alike.
void clipAxis(int& from, int& to, int& size, int limit) {
    if (from < 0) {
        size += from;
        to -= from;
        from = 0;
    }
    size = std::min(size, limit - from);
}

}  // namespace

// Each axis is clipped against the source first, then the destination, and every shift moves the
// other side alike: copying 4 wide from sourceX -1 to x 0 becomes 3 wide from sourceX 0 to x 1.
void Bitmap::copyPixels(const Bitmap& source, int sourceX, int sourceY, int width, int height, int x, int y) {
    clipAxis(sourceX, x, width, source.width_);
    clipAxis(sourceY, y, height, source.height_);
    clipAxis(x, sourceX, width, width_);
    clipAxis(y, sourceY, height, height_);
    if (width <= 0 || height <= 0) return;
    for (int row = 0; row < height; ++row) {
        const auto from = source.pixels_.begin() + static_cast<std::ptrdiff_t>(sourceY + row) * source.width_ + sourceX;
        std::copy(from, from + width, pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * width_ + x);
    }
}

}  // namespace pf
