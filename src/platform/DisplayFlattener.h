#pragma once
// Turns a display tree into the triangles of a RenderList: world transforms, multiplied alpha and
// colour transforms applied, off-screen triangles dropped, consecutive triangles of one texture in
// one batch. Keeps its scratch storage from frame to frame.
// Colours reach the renderer as vertex tints that multiply the texels, so colour transforms apply
// exactly to solid fills and text (white texels); bitmap fills take their multipliers only.

#include <vector>

#include "platform/Backend.h"
#include "platform/ColorTransform.h"
#include "platform/Graphics.h"
#include "platform/Matrix.h"
#include "platform/RenderList.h"

namespace pf {

class DisplayObject;
class TextField;
class TextureCache;

class DisplayFlattener {
public:
    // Replaces out's batches with the drawing of `root` and its subtree. Triangles wholly outside
    // out.width x out.height are dropped (when both are positive). Ends the texture cache's frame.
    void flatten(const DisplayObject& root, RenderList& out, TextureCache& textures, FontEngine& fonts);

private:
    void visit(const DisplayObject& object, const Matrix& parentWorld, const ColorTransform& parentColor);
    void drawGraphics(const Graphics& graphics, const Matrix& world, const ColorTransform& color);
    void drawText(const TextField& field, const Matrix& world, const ColorTransform& color);
    // Whether a triangle is finite and not wholly outside the window.
    bool onScreen(const RenderVertex& p, const RenderVertex& q, const RenderVertex& r) const;
    // Appends one triangle unless it lies wholly outside the window or is not finite.
    void addTriangle(const RenderVertex& p, const RenderVertex& q, const RenderVertex& r);
    RenderBatch& batchFor(TextureId texture, bool smooth);
    void finish();

    RenderList* out_ = nullptr;
    TextureCache* textures_ = nullptr;
    FontEngine* fonts_ = nullptr;
    TextureId texture_ = kNoTexture;  // of the triangles being added
    bool smooth_ = true;
    std::size_t usedBatches_ = 0;
    std::vector<RenderBatch> spareBatches_;  // vertex storage kept for the next frames
};

}  // namespace pf
