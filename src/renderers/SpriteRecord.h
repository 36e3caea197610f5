#pragma once

namespace bh {

// Where a named sprite lies on the sheet and how it is anchored and cut into frames.
// x, y, w, h are description units (twice the shown size when doubled); the frame size and the
// anchor offsets are always display units.
struct SpriteRecord {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int frameW = -1;  // -1: no metrics (drawn whole, at its rectangle's size)
    int frameH = -1;
    int offsetX = 0;  // frame's top-left corner relative to the anchor it is drawn at
    int offsetY = 0;
    bool doubled = false;

    bool operator==(const SpriteRecord&) const = default;
};

// The anchoring and framing part of a record, known per name before the sheet is read.
struct SpriteMetrics {
    int frameW = -1;
    int frameH = -1;
    int offsetX = 0;
    int offsetY = 0;
    bool doubled = false;

    bool operator==(const SpriteMetrics&) const = default;
};

}  // namespace bh
