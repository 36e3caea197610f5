/*
 * Turns the recorded per-frame times and render counts into one summary line each. The times are
 * sorted on a copy for percentiles, while the maxima and the over-budget count are taken from the
 * recorded order, so the frame numbers they report are positions in that order. Each summary first
 * checks for no frames, because the helpers index the first and last values.
 */
#include "platform/FrameTimes.h"

#include <algorithm>
#include <cstdio>

namespace pf {

namespace {

std::string format(const char* pattern, double value) {
    char text[32];
    // snprintf never writes past the 32 bytes, so a longer result is cut.
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// "p50 12, most 40" of one count over the frames.
std::string medianAndMost(const std::vector<RenderCounts>& frames, std::size_t RenderCounts::*count) {
    std::vector<std::size_t> values;
    values.reserve(frames.size());
    for (const RenderCounts& frame : frames) values.push_back(frame.*count);
    std::sort(values.begin(), values.end());
    // With an even count this picks the lower middle value: with four values, index 1, the second
    // smallest.
    return "p50 " + std::to_string(values[(values.size() - 1) / 2]) + ", most " + std::to_string(values.back());
}

}  // namespace

std::string FrameTimes::summary() const {
    if (ms_.empty()) return "Frame times: no frames";
    // Sorting a copy leaves ms_ in frame order, which frameOf relies on.
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest time that at least the fraction of frames do not exceed.
    const auto rank = [&](double fraction) {
        // Adding 0.999999 rounds fraction times count up. With 3 frames, p50 gives 2.499999, so
        // rank 2 and index 1; p99 gives 3.97, so rank 3, the largest. The clamp keeps p0 or tiny
        // counts at rank 1.
        const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size()) + 0.999999);
        return sorted[std::clamp<std::size_t>(at, 1, sorted.size()) - 1];
    };
    // max_element returns the first of equal maxima, so ties report the earliest frame.
    const auto worst = std::max_element(ms_.begin(), ms_.end());
    // Only frames strictly longer than 1000/60 ms count, though the text rounds that budget to
    // 16.7.
    const auto over = std::count_if(ms_.begin(), ms_.end(), [](double ms) { return ms > kBudgetMs; });
    // Frame numbers are 1-based positions in the recorded order.
    const auto frameOf = [&](std::vector<double>::const_iterator at) { return std::to_string(at - ms_.begin() + 1); };
    std::string text = "Frame times over " + std::to_string(ms_.size()) + " frames: p50 " + format("%.2f", rank(0.5)) +
                       " ms, p99 " + format("%.2f", rank(0.99)) + " ms, worst " + format("%.2f", *worst) +
                       " ms (frame " + frameOf(worst) + ")";
    // The first frame opens the window and loads the game; a stall after it is what a player sees.
    if (ms_.size() > 1) {
        const auto afterFirst = std::max_element(ms_.begin() + 1, ms_.end());
        text += ", after the first frame " + format("%.2f", *afterFirst) + " ms (frame " + frameOf(afterFirst) + ")";
    }
    if (ms_.size() > kFirstSecond) {
        // The search starts at index 60, so the earliest frame it can name is 61.
        const auto later = std::max_element(ms_.begin() + kFirstSecond, ms_.end());
        text += ", after the first second " + format("%.2f", *later) + " ms (frame " + frameOf(later) + ")";
    }
    return text + ", " + std::to_string(over) + " over 16.7 ms (" +
           format("%.2f", 100.0 * static_cast<double>(over) / static_cast<double>(ms_.size())) + "%)";
}

std::string FrameTimes::drawingSummary() const {
    if (drawn_.empty()) return "Drawing: no frames";
    return "Drawing over " + std::to_string(drawn_.size()) + " frames: batches " +
           medianAndMost(drawn_, &RenderCounts::batches) + "; triangles " +
           medianAndMost(drawn_, &RenderCounts::triangles) + "; texture switches " +
           medianAndMost(drawn_, &RenderCounts::textureSwitches);
}

}  // namespace pf
