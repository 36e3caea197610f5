/*
 * Builds the scene's layer tree inside the game root, keeps the camera (pan, rotation and zoom on
 * the wrapper) and redraws the per-frame layers. The constructor nests the layers and hides them
 * until show fades them in, and stage resizes re-centre the wrapper and the item layer. render
 * advances the clock, then draws in a fixed order: warning tint, camera, stars, material fields,
 * items, meters, highlight, young-room effects, build overlays, interface. renderStation is
 * separate and is the only writer of the grid layer. The coordinate conversions place the camera
 * first so they use the latest pan and zoom.
 */
#include "renderers/RenderManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Settings.h"
#include "core/WorldRandom.h"
#include "platform/DisplayTweens.h"
#include "platform/Event.h"
#include "platform/Stage.h"
#include "platform/Tweener.h"
#include "renderers/GridRenderer.h"
#include "renderers/ItemRenderer.h"
#include "renderers/MeterRenderer.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {

namespace {

// Passes the world's presentation random source to the settings' colour lookup; it is called per
// cell on every frame by the highlight and room effects.
std::uint32_t typeColor(CellType type) { return Settings::getCellColor(type, WorldRandom::presentation()); }

}  // namespace

// The order of addChild sets the draw order: stars behind the station plane, and the front layer
// over the grid. The item layer hangs from the root, not the wrapper, so items get neither the
// rotation nor the vertical squash.
RenderManager::RenderManager(pf::Stage& stage, pf::Tweener& tweens, Renderable& root, BuildManager& build)
    : _stage(stage), tweens_(tweens), _root(root), _build(build) {
    _root.addChild(perspectiveWrapper);
    perspectiveWrapper.addChild(starfield);
    perspectiveWrapper.addChild(perspectiveLayerBack);
    perspectiveLayerBack.addChild(gridLayer);
    perspectiveLayerBack.addChild(perspectiveLayerFront);
    _root.addChild(itemLayer);
    // The squash at zoom 1; set_zoom rewrites both scales afterwards.
    perspectiveWrapper.setScaleY(PERSPECTIVE);
    // The front layer keeps alpha 1 but sits inside perspectiveLayerBack, so it fades with it.
    for (pf::DisplayObject* layer :
         {static_cast<pf::DisplayObject*>(&starfield), static_cast<pf::DisplayObject*>(&perspectiveLayerBack),
          static_cast<pf::DisplayObject*>(&gridLayer), static_cast<pf::DisplayObject*>(&itemLayer)}) {
        layer->setAlpha(0);
    }
    // Keyed by this, so the destructor removes exactly this listener. Positions stay at 0 until
    // the first resize or a direct handleStageResize call.
    _stage.addEventListener(
        pf::EventType::Resize, [this](pf::Event&) { handleStageResize(); }, 0, pf::ListenerKey(this));
}

// The listener must go before the members do, or a later resize would call into a destroyed
// object.
RenderManager::~RenderManager() {
    _stage.removeEventListener(pf::EventType::Resize, pf::ListenerKey(this));
    for (const void* layer : {static_cast<const void*>(&starfield), static_cast<const void*>(&perspectiveLayerBack),
                              static_cast<const void*>(&gridLayer), static_cast<const void*>(&itemLayer)}) {
        // fadeIn tweens target these four layers; stopping them keeps a running fade from writing
        // to freed layers.
        tweens_.stop(layer);
    }
}

void RenderManager::setInterface(std::function<void()> renderInterface, Renderable* offscreenIndicators) {
    renderInterface_ = std::move(renderInterface);
    offscreenIndicators_ = offscreenIndicators;
}

// Returns the clamped value so center pans by the zoom actually applied. At zoom 2 the wrapper
// scales are 2 horizontally and 1 vertically.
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
    // Grid units times GRID_SIZE give station-layer units; localToGlobal then applies the
    // rotation, zoom, squash and the wrapper's position.
    pf::Point screen = perspectiveLayerBack.localToGlobal({grid.x * size, grid.y * size});
    if (Settings::SCREEN_SCALING != 1) {
        screen.x /= Settings::SCREEN_SCALING;
        screen.y /= Settings::SCREEN_SCALING;
    }
    return screen;
}

pf::Point RenderManager::screenToGrid(pf::Point screen, bool alreadyScaled) {
    placeCamera();
    // Points already in window pixels skip the multiply; logical points are brought up to pixels
    // before the inverse transform.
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

void RenderManager::renderStation() {
    // Graphics accumulate, so the layer is cleared before the station is drawn again. The counter
    // only ever grows.
    ++stationRenders_;
    gridLayer.renderer.clearGraphics();
    const Station& station = *_build.station;
    GridRenderer::render(gridLayer, station);
    // A selected room takes precedence over the piece being placed when choosing whether to show
    // weapon coverage.
    const Room* weapons = _build.selected() != nullptr ? _build.selected() : _build.room;
    if (weapons != nullptr && weapons->type() == CellType::weapon) {
        GridRenderer::renderWeaponCells(gridLayer, station, station.weaponRangeCells);
    }
}

void RenderManager::render(double dt) {
    // Only game time accumulates, so effects driven by _time freeze while dt is 0.
    _time += dt;
    renderWarningTint();
    placeCamera();

    const double zoom = get_zoom();
    // At zoom 1 the stars scale by 1.2; at zoom 2 by 0.5 + 0.4 = 0.9.
    const double parallax = 1 / zoom + zoom / 5;
    starfield.setScaleY(parallax);
    starfield.setScaleX(parallax);
    // Reads the station layer's position, so placeCamera must run first.
    starfield.setX(starfield.scaleX() * (perspectiveLayerBack.x() * 0.15));
    starfield.setY(starfield.scaleY() * (perspectiveLayerBack.y() * 0.15 * 0.5) - 100);

    // Clearing happens once here; the highlight and room effects later draw into the same layer,
    // so they must follow the fields.
    perspectiveLayerBack.renderer.clearGraphics();
    fields_.render(perspectiveLayerBack, *_build.station, _time, zoom);

    renderItems();

    // Cleared before the meters; the build overlays add to this layer afterwards.
    perspectiveLayerFront.renderer.clearGraphics();
    MeterRenderer::renderMeters(perspectiveLayerFront, *_build.station, _build.selected());

    renderHighlight(dt);
    renderRoomEffects();
    renderBuildOverlays();

    if (dt > 0 && renderInterface_) renderInterface_();
    starfield.setRotation(starfield.rotation() + STAR_TURN * dt);
}

// Drawn while the intensity is above 0 and taken away in the first frame after it returns to 0.
void RenderManager::renderWarningTint() {
    // The root's tint is cleared only in the frame after one was drawn.
    if (_needsColorWarningClear) {
        _root.renderer.clearGraphics();
        _needsColorWarningClear = false;
    }
    const double intensity = warningIntensity_ ? warningIntensity_() : 0;
    // The negated test also skips a NaN intensity.
    if (!(intensity > 0)) return;
    // At intensity 1: red 59, green 17, blue 24. At intensity 10, red 410 clamps to 255 and green
    // −19 clamps to 0.
    const auto red = static_cast<std::uint32_t>(std::clamp(20 + 39 * intensity, 0.0, 255.0));
    const auto green = static_cast<std::uint32_t>(std::clamp(21 - 4 * intensity, 0.0, 255.0));
    const std::uint32_t blue = 24;
    _root.renderer.drawFilledRect(red << 16 | green << 8 | blue, 1, 0, 0, Settings::STAGE_W, Settings::STAGE_H);
    _needsColorWarningClear = true;
}

void RenderManager::renderItems() {
    const double zoom = get_zoom();
    // Uniform zoom with no squash keeps items upright.
    itemLayer.setScaleY(zoom);
    itemLayer.setScaleX(zoom);
    itemLayer.renderer.clearGraphics();
    // ItemRenderer gets the station layer's position and the camera rotation before anything is
    // drawn.
    ItemRenderer::update(perspectiveLayerBack.x(), perspectiveLayerBack.y(), rotation);
    const Station& station = *_build.station;
    ItemRenderer::renderRoomItems(itemLayer, station, station.core != nullptr ? station.core->age : 0);
    ItemRenderer::renderMinions(itemLayer, station);
    ItemRenderer::renderParticles(itemLayer);
    // Cleared each frame before the enemies draw their indicators; with no layer, null is passed
    // on.
    if (offscreenIndicators_ != nullptr) offscreenIndicators_->renderer.clearGraphics();
    ItemRenderer::renderEnemies(itemLayer, offscreenIndicators_, station.enemies, true);
}

void RenderManager::renderHighlight(double dt) {
    const Room* room = highlightRoom_ ? highlightRoom_() : nullptr;
    if (room == nullptr) {
        // Resetting here makes each new highlight grow from nothing again.
        _highlightRoomFadein = 0;
        return;
    }
    _highlightRoomFadein = std::min(1.0, _highlightRoomFadein + dt);
    // Rounds 3 × fade-in: 0.1 gives 0, 0.5 gives 2, 1 gives 3.
    const int thickness = static_cast<int>(std::floor(3 * _highlightRoomFadein + 0.5));
    // Swings ±5 with a period of π seconds of game time.
    const double offset = 5 * std::sin(2 * _time);
    for (const Cell* cell : room->cellsOrdered()) {
        GridRenderer::outlineCell(perspectiveLayerBack, *room, *cell, typeColor(cell->type),
                                  GridRenderer::CELL_UNCONSTRUCTED_W, thickness, offset);
    }
}

// A new room's outline sweeps from inside its cells to outside them; then, once built, its cells
// grow into place one after the other.
void RenderManager::renderRoomEffects() {
    const Station& station = *_build.station;
    for (const Room* room : station.rooms) {
        if (room->age < YOUNG_ROOM_AGE) {
            // The offset sweep² × 10 − 5 runs from −5 at age 0 to −2.5 at age 0.15, and approaches
            // +5 as age nears 0.3.
            const double sweep = room->age / YOUNG_ROOM_AGE;
            for (const Cell* cell : room->cellsOrdered()) {
                GridRenderer::outlineCell(perspectiveLayerBack, station, *cell, typeColor(cell->type),
                                          GridRenderer::CELL_UNCONSTRUCTED_W, GridRenderer::CELL_UNCONSTRUCTED_H,
                                          sweep * sweep * 10 - 5);
            }
        } else if (room->constructed() && !room->allCellsSpawned) {
            for (const Cell* cell : room->cellsOrdered()) {
                const double p = cell->spawnProgress;
                // Cells with a negative or NaN progress are not drawn.
                if (!(p >= 0)) continue;
                // With p = 0 the displacement is 50; with p = 0.5 it is 12.5 and the scale is
                // easeOutQuad(0.5) = 0.75; with p = 1 it is 0.
                const double away = 50 * (1 - p) * (1 - p);
                GridRenderer::renderCellWithLinks(perspectiveLayerBack, station, *cell, typeColor(cell->type),
                                                  easeOutQuad(p), away, away);
            }
        }
    }
}

void RenderManager::renderBuildOverlays() {
    // Drawn in order: selected room, piece being placed (its fourth argument set when it cannot be
    // built), preview links on top.
    if (const Room* selected = _build.selected()) {
        GridRenderer::render(perspectiveLayerFront, *selected, true, false, GridRenderer::TYPE_COLOR, false);
    }
    if (_build.room != nullptr) {
        GridRenderer::render(perspectiveLayerFront, *_build.room, true, !_build.canBuild());
    }
    if (_build.previewLinks) {
        GridRenderer::renderPreview(perspectiveLayerFront, *_build.station, *_build.previewLinks);
    }
}

void RenderManager::placeCamera() {
    perspectiveLayerBack.setRotation(rotation);
    // The layer is placed so the pan point lands at the wrapper's origin after rotation. At
    // rotation 0: x = −panY, y = −2·panX. With center's defaults at zoom 1 (rotation 45, pan 45):
    // x = 0, y ≈ −127.3.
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
    // Each call restarts from alpha 0, so calling show again replays the fade: a 0.5 s wait, then
    // 0.5 s of QuadOut.
    target.setAlpha(0);
    pf::DisplayTweens::to(tweens_, target, FADE_IN_DURATION, {{"alpha", 1}})
        .ease(pf::Ease::QuadOut)
        .delay(FADE_IN_DELAY);
}

void RenderManager::handleStageResize() {
    // The wrapper and the item layer share the view centre, so items and plane scale about the
    // same point.
    perspectiveWrapper.setX(get_centerX());
    perspectiveWrapper.setY(get_centerY());
    itemLayer.setX(get_centerX());
    itemLayer.setY(get_centerY());
    const double extra = Settings::SCREEN_SMALL ? OFFSCREEN_SMALL_EXTRA : 0;
    // Indicators stay 30 units inside the stage edges and the interface bars; on small screens the
    // first and third limits move 20 further.
    ItemRenderer::setOffscreenLimits(
        Settings::GUI_TOP_END + OFFSCREEN_MARGIN + extra, Settings::STAGE_W - OFFSCREEN_MARGIN,
        Settings::STAGE_H - Settings::GUI_BOTTOM_HEIGHT - OFFSCREEN_MARGIN + extra, OFFSCREEN_MARGIN);
}

}  // namespace bh
