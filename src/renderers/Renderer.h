#pragma once
// The game's one drawing tool: atlas sprites, frames of sprite strips, filled rectangles and
// triangle meshes into the graphics of a target sprite, in the target's local units. Drawings
// accumulate until clearGraphics. Every atlas draw shares one sheet bitmap and one matrix.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Matrix.h"

namespace pf {
class Assets;
class Sprite;
}  // namespace pf

namespace bh {

class Renderer {
public:
    static constexpr const char* SHEET_PATH = "assets/images/brenhavlin-hd.png";

    // Finds a decoded image by path; null when it is missing or unreadable.
    using BitmapLoader = std::function<std::shared_ptr<pf::Bitmap>(const std::string& path)>;

    // Loads the sheet image and works out its pixels per description unit. Runs after
    // TextureManager::init. Throws SheetLoadError when the image is missing or the description
    // gave no sheet size.
    static void init(pf::Assets& assets);
    static void init(const BitmapLoader& load);
    // Forgets the sheet (tests start clean).
    static void reset();

    static const pf::Bitmap* sheet() { return sheet_.get(); }
    static double sheetScaleX() { return sheetScaleX_; }
    static double sheetScaleY() { return sheetScaleY_; }
    // The bitmap transform of the latest atlas draw.
    static const pf::Matrix& matrix() { return m_; }

    explicit Renderer(pf::Sprite& target) : sprite_(&target) {}

    // Fills the indexed triangles in one colour, whichever way they turn.
    void drawPolygonD(std::uint32_t color, std::span<const double> vertices, std::span<const int> indices,
                      double alpha = 1);
    // Fills a triangle strip (x, y pairs); triangles that turn anticlockwise on screen are culled.
    void drawPolygon(std::uint32_t color, double alpha, std::span<const double> points);
    // The whole sprite at its sheet rectangle's size, its corner at (x, y).
    void drawTexturedRectFixedSize(std::string_view name, int x, int y);
    // Paints the window (x, y, w, h) of the sprite placed with its corner at (x - offsetX,
    // y - offsetY) at display size; w or h of -1 take the sheet rectangle's size.
    void drawTexturedRectOffset(std::string_view name, double x, double y, int w, int h, int offsetX, int offsetY);
    void drawTexturedRect(std::string_view name, double x, double y, int w, int h);
    void drawFilledRect(std::uint32_t color, double alpha, double x, double y, double w, double h);
    // Frame `frame` of the sprite's strip with its anchor at (x, y); the frame number is clamped
    // into the strip, so no neighbouring sheet area is ever shown.
    void drawFrame(std::string_view name, double x, double y, int frame);
    void clearGraphics();

    pf::Sprite& target() const { return *sprite_; }

private:
    pf::Sprite* sprite_;
    std::vector<double> strip_;  // reused by drawPolygon

    static std::shared_ptr<pf::Bitmap> sheet_;
    static pf::Matrix m_;
    static double sheetScaleX_;
    static double sheetScaleY_;
};

}  // namespace bh
