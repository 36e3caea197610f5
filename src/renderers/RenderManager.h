#pragma once
// The camera and the scene's display layers, built inside the game root:
//   root: perspectiveWrapper (zoom, vertical squash) { starfield, perspectiveLayerBack (rotated
//   plane) { gridLayer, perspectiveLayerFront } }, then itemLayer (upright items).
//
// This is its least form: the layers, the camera state, its placement of the layers each frame and
// the conversions between grid and stage positions. What is drawn into the layers (station, items,
// meters, warning tint) joins with the scene renderers.

#include "platform/Geometry.h"
#include "platform/Sprite.h"
#include "renderers/Renderable.h"
#include "renderers/StarfieldRenderer.h"

namespace pf {
class Stage;
class Tweener;
}  // namespace pf

namespace bh {

class GUIManager;
class TutorialManager;

class RenderManager {
public:
    static constexpr double PERSPECTIVE = 0.5;       // vertical squash of the station plane
    static constexpr double CENTER_OFFSET_Y = 100;   // the view centre lies this far below the stage's
    static constexpr double FADE_IN_DELAY = 0.5;     // seconds
    static constexpr double FADE_IN_DURATION = 0.5;  // seconds

    // The layers start transparent (see show) and follow the stage's resizes.
    RenderManager(pf::Stage& stage, pf::Tweener& tweens, Renderable& root);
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

    void setGUI(GUIManager* gui) { _gui = gui; }
    void setTutorial(TutorialManager* tutorial) { _tutorial = tutorial; }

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
    // Redraws the station layer.
    void renderStation();
    // The per-frame camera update; dt in seconds of game time (0 while frozen).
    void render(double dt);
    // Fades the star field and the scene layers in.
    void show();
    void handleStageResize();

private:
    void placeCamera();
    void fadeIn(pf::DisplayObject& target);

    pf::Stage& _stage;
    pf::Tweener& tweens_;
    Renderable& _root;
    GUIManager* _gui = nullptr;
    TutorialManager* _tutorial = nullptr;
    double _time = 0;
};

}  // namespace bh
