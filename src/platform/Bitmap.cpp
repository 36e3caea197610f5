#include "platform/Bitmap.h"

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

void Bitmap::releasePixels() { std::vector<std::uint32_t>().swap(pixels_); }

std::uint32_t Bitmap::getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFFu; }

}  // namespace pf
