#pragma once
// Turns a display tree into the triangles of a RenderList: world transforms, multiplied alpha and
// colour transforms applied, off-screen triangles dropped, consecutive triangles of one texture in
// one batch. Keeps its scratch storage from frame to frame.
//
// The triangles of one fill or one text line are a run. A run that would open a new batch joins an
// earlier batch of its texture instead (solid fills: of its opacity too) when nothing drawn since
// that batch overlaps it: drawn earlier, it still paints exactly the same pixels, with fewer draw
// calls. Interface rows that alternate text and icons so become a batch of each.
// Colours reach the renderer as vertex tints that multiply the texels, so colour transforms apply
// exactly to solid fills and text (white texels); bitmap fills take their multipliers only.

#include <algorithm>
#include <cstddef>
#include <optional>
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

    // How many batches back a run may move, at most.
    static constexpr std::size_t kLookBack = 8;

private:
    // A rectangle of the window that holds every pixel centre a run can paint.
    struct Box {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        // With a pixel to spare, for the renderers' rounding of vertex positions.
        bool overlaps(const Box& other) const {
            constexpr float kSpare = 1;
            return minX < other.maxX + kSpare && other.minX < maxX + kSpare && minY < other.maxY + kSpare &&
                   other.minY < maxY + kSpare;
        }
        void add(const Box& other) {
            minX = std::min(minX, other.minX);
            minY = std::min(minY, other.minY);
            maxX = std::max(maxX, other.maxX);
            maxY = std::max(maxY, other.maxY);
        }
    };
    // What a batch covers: its runs' boxes while they are few, their union beyond that.
    struct Extent {
        static constexpr std::size_t kMaxBoxes = 32;
        std::vector<Box> boxes;
        Box all;
        bool collapsed = false;
        bool opaque = true;  // every triangle drawn without transparency
        void reset();
        void add(const Box& box, bool opaqueRun);
        bool overlaps(const Box& box) const;
    };

    void visit(const DisplayObject& object, const Matrix& parentWorld, const ColorTransform& parentColor);
    void drawGraphics(const Graphics& graphics, const Matrix& world, const ColorTransform& color);
    void drawText(const TextField& field, const Matrix& world, const ColorTransform& color);
    void beginRun(TextureId texture, bool smooth, bool opaque);
    // Appends one triangle to the run unless it lies wholly outside the window or is not finite.
    void addTriangle(const RenderVertex (&corner)[3]);
    // Moves the run into an earlier batch when it opened a new one and may go there.
    void endRun();
    // The last batch when it takes the texture, otherwise a new one.
    RenderBatch& batchFor(TextureId texture, bool smooth);
    std::optional<std::size_t> earlierBatchForRun() const;
    void finish();

    RenderList* out_ = nullptr;
    TextureCache* textures_ = nullptr;
    FontEngine* fonts_ = nullptr;
    // The run being added.
    TextureId texture_ = kNoTexture;
    bool smooth_ = true;
    bool opaque_ = true;
    RenderBatch* runBatch_ = nullptr;  // none until its first triangle on screen
    bool runOpenedBatch_ = false;
    Box runBox_;
    std::size_t usedBatches_ = 0;
    std::vector<Extent> extents_;            // of the used batches, by index
    std::vector<RenderBatch> spareBatches_;  // vertex storage kept for the next frames
};

}  // namespace pf
