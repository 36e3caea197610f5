#pragma once
// Draws what stands on or flies above the station floor, upright in the item layer (zoomed, but
// neither turned nor squashed): stored resources, weapon racks, research slots and the monolith
// bar, harvester beams, minions with their loads and lasers, enemies with shadows, lasers and
// off-screen indicators, and the particles. It owns the projection from grid points to the item
// layer, set once a frame from the floor layer's position and the camera's rotation.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/ItemProjection.h"
#include "core/Resource.h"

namespace bh {

class Cell;
class Core;
class Enemy;
class Minion;
class ModuleBase;
class Renderable;
class Room;
class Station;

class ItemRenderer {
public:
    ItemRenderer() = delete;

    static constexpr std::uint32_t COLOR_WORM = 0xB50045;
    static constexpr std::uint32_t COLOR_WORM_HIT = 0x400C25;
    static constexpr double WORM_SHADOW_ALPHA = 0.3;
    static constexpr std::uint32_t COLOR_MONOLITH_BAR = 0x121315;
    static constexpr std::uint32_t COLOR_MONOLITH_FILL = 0x327098;
    static constexpr std::uint32_t COLOR_HARVESTER_BEAM = 0xDCADC4;
    static constexpr int kInstantBuilderFrame = 0;
    // Frames of "resource-various".
    static constexpr int FRAME_WEAPON = 0;
    static constexpr int FRAME_RACK_WEAPON = 1;
    static constexpr int FRAME_RESEARCH_ITEM = 2;
    static constexpr int FRAME_RESEARCH_SLOT = 3;
    static constexpr int kStackFrames = 10;  // a core stack of 1 to 10 items per frame

    // The order in which stored resources are laid out in rooms and in the core.
    static constexpr std::array<Resource, 5> resources = {Resource::rawfood, Resource::food, Resource::energy,
                                                          Resource::material, Resource::weapon};

    // The projection of this frame, from the floor layer's position and the rotation in degrees.
    static void update(double x, double y, double rotation);
    // Every static back to 0, as before the first frame.
    static void reset();
    static double gridToCanvasX(double gx, double gy) { return (gx * sin_ - gy * cos_) * 50 + x_; }
    static double gridToCanvasY(double gx, double gy) { return ((gx * cos_ + gy * sin_) * 50 + y_) * 0.5; }
    static double x() { return x_; }
    static double y() { return y_; }
    static double rotation() { return rotation_; }
    static double sin() { return sin_; }
    static double cos() { return cos_; }
    // This frame's projection, for world objects that keep drawing data of their own (worms).
    static ItemProjection projection() { return {x_, y_, sin_, cos_}; }

    // The rectangle, in logical stage units, inside which an enemy counts as on screen.
    static void setOffscreenLimits(double top, double right, double bottom, double left);
    static double offscreenTop() { return offscreenTop_; }
    static double offscreenRight() { return offscreenRight_; }
    static double offscreenBottom() { return offscreenBottom_; }
    static double offscreenLeft() { return offscreenLeft_; }

    // Every minion of the station, in list order, at its projected position, lasers included.
    static void renderMinions(Renderable& target, const Station& station);
    // One minion anchored at (x, y): its body by health and job, its load, weapon and research
    // item, and (withLasers) its research beam and its shot.
    static void renderMinion(Renderable& target, const Minion& minion, double x, double y, bool withLasers = true);
    // The "minions" frame: two per fifth of health lost (0 to 5), plus one while the job has
    // nothing to do.
    static int minionFrame(const Minion& minion);

    // Everything drawn on completed rooms: stored resources, racks, monoliths, harvester beams.
    static void renderRoomItems(Renderable& target, const Station& station, double time);
    // A room's stored items, from its last cell back, then on top of each other.
    static void renderRoomResources(Renderable& target, const Room& room);
    // The core's stores: one cell per kind, stacks of up to ten items per frame.
    static void renderCoreResources(Renderable& target, const Room& core);
    // The cell on which the index-th item of a kind lies; none outside the room's cells.
    static Cell* getResourceCell(const Room& room, int index);

    // The enemies in list order: every worm's shadow first (withShadows), then each enemy's shot,
    // body, and (into `indicators`, when given) its arrow while it is off screen.
    static void renderEnemies(Renderable& target, Renderable* indicators, const std::vector<Enemy*>& enemies,
                              bool withShadows);
    // An enemy's arrow at the edge of the play area when its stage point (sx, sy) lies outside the
    // limits, bobbing by `wobble`; false when it is on screen.
    static bool renderOffscreenIndicator(Renderable& indicators, double sx, double sy, double wobble);

    // A bolt from (x1, y1) towards (x2, y2): with length below 1 a piece of that share of the way
    // that travels with progress, else the whole way; a wedge 2 * width wide at its head.
    static void renderLaser(Renderable& target, std::uint32_t color, double x1, double y1, double x2, double y2,
                            double progress, double length = 0.3, double width = 2);
    // Every live particle: its strip's frame by its age.
    static void renderParticles(Renderable& target);

    static std::string_view getResourceTexture(Resource resource);
    static std::uint32_t getResourceColor(Resource resource);
    static double lerp(double a, double b, double t) { return a + (b - a) * t; }

private:
    static void renderWeaponRack(Renderable& target, const Room& room, const ModuleBase& module);
    static void renderMonolith(Renderable& target, const Room& room, const ModuleBase& module, double time);
    static void renderHarvesterBeam(Renderable& target, const Room& room, const ModuleBase& module);

    static double rotation_;
    static double rads_;
    static double sin_;
    static double cos_;
    static double x_;
    static double y_;
    static double offscreenTop_;
    static double offscreenRight_;
    static double offscreenBottom_;
    static double offscreenLeft_;
    static std::array<double, 8> laserArray_;  // the wedge being drawn
};

}  // namespace bh
