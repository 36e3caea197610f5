#include "platform/headless/FixedMetricsFont.h"

#include <algorithm>
#include <cmath>

namespace pf {
namespace {

// Characters, not bytes: UTF-8 continuation bytes do not start a character.
double characterCount(const std::string& utf8) {
    return static_cast<double>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

constexpr double kLargestSide = 8192;  // no sane text is bigger; NaN and absurd sizes give nothing

}  // namespace

double FixedMetricsFont::lineWidth(const std::string& utf8, double pixelSize) {
    return characterCount(utf8) * kAdvancePerSize * pixelSize;
}

Bitmap FixedMetricsFont::rasterize(const std::string& utf8, double pixelSize) {
    const double width = std::ceil(lineWidth(utf8, pixelSize));
    const double height = std::ceil(lineHeight(pixelSize));
    if (utf8.empty() || !(width > 0 && width <= kLargestSide) || !(height > 0 && height <= kLargestSide)) return {};
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    return Bitmap(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, 0xFFFFFFFFu));
}

}  // namespace pf
