#pragma once

#include "platform/DisplayObject.h"
#include "platform/Graphics.h"

namespace pf {

// Drawing only: never a pointer target itself; a hit on it goes to the nearest enabled container.
class Shape : public DisplayObject {
public:
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    const Graphics* drawnGraphics() const override { return &graphics_; }

private:
    Graphics graphics_;
};

}  // namespace pf
