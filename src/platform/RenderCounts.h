#pragma once
// What a frame asks of the renderer: its batches (one draw call each), its triangles, and how often
// the texture bound for drawing changes (a solid batch binds none and leaves the last one bound).

#include <cstddef>

#include "platform/RenderList.h"

namespace pf {

struct RenderCounts {
    std::size_t batches = 0;
    std::size_t triangles = 0;
    std::size_t textureSwitches = 0;  // the first texture bound counts as one

    static RenderCounts of(const RenderList& list);
};

class DisplayObject;

// The non-empty text lines of the visible text fields under `root`: what a frame shows as text.
std::size_t textLinesShown(const DisplayObject& root);

}  // namespace pf
