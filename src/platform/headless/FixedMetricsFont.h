#pragma once
// A font with simple known metrics for layout tests: every character is half the size wide, lines
// are 1.15 times the size apart, and a rasterised line is a solid white block of that size.

#include "platform/Backend.h"

namespace pf {

class FixedMetricsFont : public FontEngine {
public:
    static constexpr double kAdvancePerSize = 0.5;
    static constexpr double kLineHeightPerSize = 1.15;

    double lineWidth(const std::string& utf8, double pixelSize) override;
    double lineHeight(double pixelSize) override { return kLineHeightPerSize * pixelSize; }
    Bitmap rasterize(const std::string& utf8, double pixelSize) override;
};

}  // namespace pf
