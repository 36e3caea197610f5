#pragma once

#include "platform/DisplayObjectContainer.h"
#include "platform/Graphics.h"

namespace pf {

// A container with its own drawing (drawn below its children).
class Sprite : public DisplayObjectContainer {
public:
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    const Graphics* drawnGraphics() const override { return &graphics_; }
    // Cosmetic: the pointer shows a hand over the sprite.
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool value) { buttonMode_ = value; }

private:
    Graphics graphics_;
    bool buttonMode_ = false;
};

}  // namespace pf
