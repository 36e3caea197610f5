#include "renderers/RenderManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Settings.h"
#include "platform/DisplayTweens.h"
#include "platform/Event.h"
#include "platform/Stage.h"
#include "platform/Tweener.h"

namespace bh {

RenderManager::RenderManager(pf::Stage& stage, pf::Tweener& tweens, Renderable& root)
    : _stage(stage), tweens_(tweens), _root(root) {
    _root.addChild(perspectiveWrapper);
    perspectiveWrapper.addChild(starfield);
    perspectiveWrapper.addChild(perspectiveLayerBack);
    perspectiveLayerBack.addChild(gridLayer);
    perspectiveLayerBack.addChild(perspectiveLayerFront);
    _root.addChild(itemLayer);
    perspectiveWrapper.setScaleY(PERSPECTIVE);
    for (pf::DisplayObject* layer :
         {static_cast<pf::DisplayObject*>(&starfield), static_cast<pf::DisplayObject*>(&perspectiveLayerBack),
          static_cast<pf::DisplayObject*>(&gridLayer), static_cast<pf::DisplayObject*>(&itemLayer)}) {
        layer->setAlpha(0);
    }
    _stage.addEventListener(
        pf::EventType::Resize, [this](pf::Event&) { handleStageResize(); }, 0, pf::ListenerKey(this));
}

RenderManager::~RenderManager() {
    _stage.removeEventListener(pf::EventType::Resize, pf::ListenerKey(this));
    for (const void* layer : {static_cast<const void*>(&starfield), static_cast<const void*>(&perspectiveLayerBack),
                              static_cast<const void*>(&gridLayer), static_cast<const void*>(&itemLayer)}) {
        tweens_.stop(layer);
    }
}

double RenderManager::set_zoom(double value) {
    const double zoom = std::clamp(value, Settings::ZOOM_MIN, Settings::ZOOM_MAX);
    perspectiveWrapper.setScaleX(zoom);
    perspectiveWrapper.setScaleY(zoom * PERSPECTIVE);
    return zoom;
}

double RenderManager::get_centerX() const { return Settings::STAGE_W * 0.5; }

double RenderManager::get_centerY() const { return Settings::STAGE_H * 0.5 + CENTER_OFFSET_Y; }

// The camera is placed first: pan and zoom written since the last frame (two wheel notches between
// frames, say) must count, or a conversion would mix the new zoom with the old pan.
pf::Point RenderManager::gridToScreen(pf::Point grid) {
    placeCamera();
    const double size = Settings::GRID_SIZE;
    pf::Point screen = perspectiveLayerBack.localToGlobal({grid.x * size, grid.y * size});
    if (Settings::SCREEN_SCALING != 1) {
        screen.x /= Settings::SCREEN_SCALING;
        screen.y /= Settings::SCREEN_SCALING;
    }
    return screen;
}

pf::Point RenderManager::screenToGrid(pf::Point screen, bool alreadyScaled) {
    placeCamera();
    if (!alreadyScaled && Settings::SCREEN_SCALING != 1) {
        screen.x *= Settings::SCREEN_SCALING;
        screen.y *= Settings::SCREEN_SCALING;
    }
    const pf::Point local = perspectiveLayerBack.globalToLocal(screen);
    const double size = Settings::GRID_SIZE;
    return {local.x / size, local.y / size};
}

void RenderManager::center() {
    // A zoom default outside the range (a bad values.cfg) would pan by 45 / 0.
    const double zoom = set_zoom(Settings::ZOOM_DEFAULT);
    panX = 45 / zoom;
    panY = 45 / zoom;
    rotation = 45;
}

void RenderManager::renderStation() { gridLayer.renderer.clearGraphics(); }

void RenderManager::render(double dt) {
    _time += dt;
    placeCamera();
    const double zoom = get_zoom();
    const double parallax = 1 / zoom + zoom / 5;
    starfield.setScaleY(parallax);
    starfield.setScaleX(parallax);
    starfield.setX(starfield.scaleX() * (perspectiveLayerBack.x() * 0.15));
    starfield.setY(starfield.scaleY() * (perspectiveLayerBack.y() * 0.15 * 0.5) - 100);
    itemLayer.setScaleY(zoom);
    itemLayer.setScaleX(zoom);
    starfield.setRotation(starfield.rotation() + 2 * dt);
}

void RenderManager::placeCamera() {
    perspectiveLayerBack.setRotation(rotation);
    const double a = -rotation * std::numbers::pi / 180;
    const double c = std::cos(a);
    const double s = std::sin(a);
    perspectiveLayerBack.setX(-s * panX - c * panY);
    // The wrapper halves the height; twice the distance keeps the pan true to the screen.
    perspectiveLayerBack.setY(2 * (s * panY - c * panX));
}

void RenderManager::show() {
    fadeIn(starfield);
    fadeIn(perspectiveLayerBack);
    fadeIn(gridLayer);
    fadeIn(itemLayer);
}

void RenderManager::fadeIn(pf::DisplayObject& target) {
    target.setAlpha(0);
    pf::DisplayTweens::to(tweens_, target, FADE_IN_DURATION, {{"alpha", 1}})
        .ease(pf::Ease::QuadOut)
        .delay(FADE_IN_DELAY);
}

void RenderManager::handleStageResize() {
    perspectiveWrapper.setX(get_centerX());
    perspectiveWrapper.setY(get_centerY());
    itemLayer.setX(get_centerX());
    itemLayer.setY(get_centerY());
}

}  // namespace bh
