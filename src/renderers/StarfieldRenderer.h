#pragma once
// The star streaks behind the station: a disc of small coloured streaks on a golden-angle spiral,
// the same on every run. It draws its stars once into its own drawing; its owner moves, turns and
// scales it, and calls render again after changing the star parameters.

#include <array>
#include <cstdint>

#include "renderers/Renderable.h"

namespace bh {

class StarfieldRenderer : public Renderable {
public:
    static constexpr int NUM_STARS = 990;
    static constexpr double PHI = 1.61803399;  // angle step between consecutive stars, radians
    static constexpr std::uint32_t SEED = 8765;

    // The colour of a colour index: 0 to 2 their own shades, anything else the brightest.
    static std::uint32_t getColor(int index);

    // Builds the star tables from the fixed seed and draws the stars.
    StarfieldRenderer();

    double radius = 800;        // of the disc
    double movementOffset = 0;  // shifts every star outward; wraps at the radius
    double starStretch = 1;     // streak length over its width
    double rotationOffset = 0;  // added to every star's angle, radians

    // Clears the drawing, sets the object's own rotation to 0 and draws every visible star.
    void render();

    std::uint32_t colorOf(int slot) const { return _colors[static_cast<std::size_t>(slot)]; }
    double sizeOf(int slot) const { return _sizes[static_cast<std::size_t>(slot)]; }
    bool skipped(int slot) const { return _skips[static_cast<std::size_t>(slot)]; }

private:
    std::array<std::uint32_t, NUM_STARS> _colors{};
    std::array<double, NUM_STARS> _sizes{};
    std::array<bool, NUM_STARS> _skips{};
    std::array<double, 8> points_{};  // the streak being drawn
};

}  // namespace bh
