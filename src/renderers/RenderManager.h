#pragma once
// The camera and the scene's display layers, built inside the game root:
//   root (its own drawing: the warning tint)
//     perspectiveWrapper (zoom, vertical squash) {
//       starfield,
//       perspectiveLayerBack (the rotated station plane; its own drawing: material fields,
//                             highlight, young rooms, growing cells) {
//         gridLayer (the station's cells, redrawn only by renderStation),
//         perspectiveLayerFront (meters, the selected room, the piece being placed, door markers) } }
//     itemLayer (upright items, drawn every frame)
// The interface's off-screen indicator layer lies above all of this.
//
// What the scene reads of the layers above it (the interface and the tutorial) and of the enemy
// waves reaches it through the seams below, which the game root wires as those parts exist.

#include <cstdint>
#include <functional>

#include "platform/Geometry.h"
#include "platform/Sprite.h"
#include "renderers/Renderable.h"
#include "renderers/ResourceFieldMesh.h"
#include "renderers/StarfieldRenderer.h"

namespace pf {
class Stage;
class Tweener;
}  // namespace pf

namespace bh {

class BuildManager;
class Room;

class RenderManager {
public:
    static constexpr double PERSPECTIVE = 0.5;       // vertical squash of the station plane
    static constexpr double CENTER_OFFSET_Y = 100;   // the view centre lies this far below the stage's
    static constexpr double FADE_IN_DELAY = 0.5;     // seconds
    static constexpr double FADE_IN_DURATION = 0.5;  // seconds
    static constexpr double STAR_TURN = 2;           // degrees per second of game time
    static constexpr double YOUNG_ROOM_AGE = 0.3;    // seconds of the outline sweeping into place
    static constexpr int OFFSCREEN_MARGIN = 30;
    static constexpr int OFFSCREEN_SMALL_EXTRA = 20;

    static double easeOutQuad(double t) { return -t * (t - 2); }
    static double easeInQuad(double t) { return t * t; }

    // The layers start transparent (see show) and follow the stage's resizes.
    RenderManager(pf::Stage& stage, pf::Tweener& tweens, Renderable& root, BuildManager& build);
    ~RenderManager();
    RenderManager(const RenderManager&) = delete;
    RenderManager& operator=(const RenderManager&) = delete;

    StarfieldRenderer starfield;
    double panX = 0;  // camera pan, station-layer units (50 per cell)
    double panY = 0;
    double rotation = 0;  // degrees of the station plane
    pf::Sprite perspectiveWrapper;
    Renderable perspectiveLayerBack;
    Renderable gridLayer;
    Renderable perspectiveLayerFront;
    Renderable itemLayer;

    // The interface's per-frame drawing (called only in frames with a step above 0) and its layer
    // for off-screen enemy indicators; without one, indicators are not drawn.
    void setInterface(std::function<void()> renderInterface, Renderable* offscreenIndicators);
    // The room the tutorial highlights, or none.
    void setHighlightRoom(std::function<const Room*()> highlightRoom) { highlightRoom_ = std::move(highlightRoom); }
    // The strength of the enemy warning (0: none), read every frame.
    void setWarningIntensity(std::function<double()> intensity) { warningIntensity_ = std::move(intensity); }

    double get_zoom() const { return perspectiveWrapper.scaleX(); }
    // Clamps to [ZOOM_MIN, ZOOM_MAX]; the plane is squashed to half of it vertically.
    double set_zoom(double value);
    double get_centerX() const;
    double get_centerY() const;

    // The logical stage position of a grid point (cell units; a cell's centre is at its position).
    pf::Point gridToScreen(pf::Point grid);
    // The grid point (cell units) under a stage point given in logical units, or in window pixels
    // (as pointer events report them) when alreadyScaled.
    pf::Point screenToGrid(pf::Point screen, bool alreadyScaled = false);
    // The game root holding the layers.
    Renderable& root() const { return _root; }

    // Back to the station: zoom ZOOM_DEFAULT (clamped), pan 45 / zoom on both axes, rotation 45.
    void center();
    // Redraws the station layer: every cell, and the weapon coverage while a weapons room is
    // selected or being placed. The only place that layer is drawn.
    void renderStation();
    // The per-frame drawing; dt in seconds of game time (0 while frozen).
    void render(double dt);
    // Fades the star field and the scene layers in.
    void show();
    void handleStageResize();

    // How often renderStation has drawn the station layer.
    std::uint64_t stationRenders() const { return stationRenders_; }
    double time() const { return _time; }

private:
    void placeCamera();
    void fadeIn(pf::DisplayObject& target);
    void renderWarningTint();
    void renderItems();
    void renderHighlight(double dt);
    void renderRoomEffects();
    void renderBuildOverlays();

    pf::Stage& _stage;
    pf::Tweener& tweens_;
    Renderable& _root;
    BuildManager& _build;
    std::function<void()> renderInterface_;
    Renderable* offscreenIndicators_ = nullptr;
    std::function<const Room*()> highlightRoom_;
    std::function<double()> warningIntensity_;
    double _time = 0;
    bool _needsColorWarningClear = false;
    double _highlightRoomFadein = 0;
    std::uint64_t stationRenders_ = 0;
    ResourceFieldMesh fields_;
};

}  // namespace bh
