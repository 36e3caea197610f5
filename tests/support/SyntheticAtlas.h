#pragma once
// A sprite sheet for tests: every sprite the scene draws, each frame of it one flat colour of its
// own, so that a probe of a drawn texel names the sprite and the frame. The image is twice the
// description's size, as the game's sheet is.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pf {
class Graphics;
}

namespace bh::test {

class SyntheticAtlas {
public:
    struct Frame {
        std::string sprite;
        int frame = 0;
        bool operator==(const Frame&) const = default;
    };

    // Defines the sprites in the atlas table and gives the drawer the sheet image.
    static void install();
    // The sprite and frame of a sampled texel (0xAARRGGBB); none for a texel of no frame.
    static std::optional<Frame> frameOf(std::uint32_t texel);
    // The colour every texel of a frame has.
    static std::uint32_t colourOf(const std::string& sprite, int frame);
    static const std::vector<std::string>& names();

    // One sprite frame drawn into a drawing, with the anchor it was drawn at.
    struct Draw {
        std::string sprite;
        int frame = 0;
        double x = 0;  // anchor: the painted window's corner minus the sprite's offsets
        double y = 0;
    };
    // Every atlas frame drawn into the drawing, in drawing order (solid fills are left out).
    static std::vector<Draw> drawsIn(const pf::Graphics& graphics);
};

}  // namespace bh::test
