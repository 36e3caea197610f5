#pragma once
// The display base of every drawn object of the game: a sprite with its own sprite-sheet drawer,
// and an optional invisible click box so that a panel receives presses where it draws nothing.

#include <memory>

#include "platform/Shape.h"
#include "platform/Sprite.h"
#include "renderers/Renderer.h"

namespace bh {

class Renderable : public pf::Sprite {
public:
    Renderable();
    ~Renderable() override;
    Renderable(const Renderable&) = delete;
    Renderable& operator=(const Renderable&) = delete;

    // Makes the rectangle (in this object's units) take part in hit tests without being seen. The
    // first call adds the box on top of the children present then; later calls resize the same box.
    void setClickBox(double x, double y, double width, double height);

    Renderer renderer;

protected:
    std::unique_ptr<pf::Shape> _clickBox;
};

}  // namespace bh
