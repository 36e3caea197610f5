#include "renderers/StarfieldRenderer.h"

namespace bh {

void StarfieldRenderer::render() { renderer.clearGraphics(); }

}  // namespace bh
