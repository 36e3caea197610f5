#pragma once
// The star streaks behind the station. In this least form it is an empty layer: the stars are drawn
// once the scene renderers are built; until then `render` only clears the layer.

#include "renderers/Renderable.h"

namespace bh {

class StarfieldRenderer : public Renderable {
public:
    // Draws the star field again (every game reset).
    void render();
};

}  // namespace bh
