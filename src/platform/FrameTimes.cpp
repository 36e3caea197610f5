#include "platform/FrameTimes.h"

#include <algorithm>
#include <cstdio>

namespace pf {

namespace {

std::string format(const char* pattern, double value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

std::string FrameTimes::summary() const {
    if (ms_.empty()) return "Frame times: no frames";
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest time that at least the fraction of frames do not exceed.
    const auto rank = [&](double fraction) {
        const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size()) + 0.999999);
        return sorted[std::clamp<std::size_t>(at, 1, sorted.size()) - 1];
    };
    const auto worst = std::max_element(ms_.begin(), ms_.end());
    const auto over = std::count_if(ms_.begin(), ms_.end(), [](double ms) { return ms > kBudgetMs; });
    const auto frameOf = [&](std::vector<double>::const_iterator at) { return std::to_string(at - ms_.begin() + 1); };
    std::string text = "Frame times over " + std::to_string(ms_.size()) + " frames: p50 " + format("%.2f", rank(0.5)) +
                       " ms, p99 " + format("%.2f", rank(0.99)) + " ms, worst " + format("%.2f", *worst) +
                       " ms (frame " + frameOf(worst) + ")";
    if (ms_.size() > kFirstSecond) {
        const auto later = std::max_element(ms_.begin() + kFirstSecond, ms_.end());
        text += ", after the first second " + format("%.2f", *later) + " ms (frame " + frameOf(later) + ")";
    }
    return text + ", " + std::to_string(over) + " over 16.7 ms (" +
           format("%.2f", 100.0 * static_cast<double>(over) / static_cast<double>(ms_.size())) + "%)";
}

}  // namespace pf
