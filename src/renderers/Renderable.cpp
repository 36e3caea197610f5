/*
 * Gives each display object its own drawing tool and, on demand, one transparent click box for hit
 * tests.
 */
#include "renderers/Renderable.h"

#include "core/Settings.h"

namespace bh {

Renderable::Renderable() : renderer(*this) {}

Renderable::~Renderable() = default;

void Renderable::setClickBox(double x, double y, double width, double height) {
    // The box is created once and kept as a child; later calls only repaint it.
    if (_clickBox == nullptr) {
        _clickBox = std::make_unique<pf::Shape>();
        addChild(*_clickBox);
    }
    pf::Graphics& graphics = _clickBox->graphics();
    graphics.clear();
    // Fully transparent, yet painted: hit tests ignore alpha.
    graphics.beginFill(Settings::COLOR_BACKGROUND, 0);
    graphics.drawRect(x, y, width, height);
    graphics.endFill();
}

}  // namespace bh
