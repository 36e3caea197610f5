/*
 * Draws what sits on and moves over the station in projected canvas space: minions with what they
 * carry and their lasers, room contents, enemies with shadows and off-screen arrows, and
 * particles. update stores the view's position and rotation, that angle in radians, and its sine
 * and cosine in static fields. reset zeroes these fields, as the registration's start check
 * expects. Grid positions reach the canvas through gridToCanvasX/Y. Every beam is a four-point
 * polygon built in the shared laserArray_ by renderLaser.
 */
#include "renderers/ItemRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/ServiceRegistry.h"
#include "core/Settings.h"
#include "renderers/MeterRenderer.h"
#include "renderers/ParticleManager.h"
#include "renderers/Renderable.h"
#include "renderers/Texture.h"
#include "world/actors/Enemy.h"
#include "world/actors/EnemyScout.h"
#include "world/actors/EnemyWorm.h"
#include "world/actors/Minion.h"
#include "world/actors/Shooter.h"
#include "world/grid/Cell.h"
#include "world/grid/Inventory.h"
#include "world/grid/ResourceCell.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/HarvesterModule.h"
#include "world/modules/ModuleBase.h"
#include "world/tasks/ResearchTask.h"

namespace bh {

double ItemRenderer::rotation_ = 0;
double ItemRenderer::rads_ = 0;
double ItemRenderer::sin_ = 0;
double ItemRenderer::cos_ = 0;
double ItemRenderer::x_ = 0;
double ItemRenderer::y_ = 0;
double ItemRenderer::offscreenTop_ = 0;
double ItemRenderer::offscreenRight_ = 0;
double ItemRenderer::offscreenBottom_ = 0;
double ItemRenderer::offscreenLeft_ = 0;
std::array<double, 8> ItemRenderer::laserArray_{};

namespace {

const ServiceRegistration kRegistration({
    .name = "ItemRenderer",
    .reset = &ItemRenderer::reset,
    .atStart =
        [] {
            // Checks position, rotation, sine, cosine and the four off-screen limits.
            return ItemRenderer::x() == 0 && ItemRenderer::y() == 0 && ItemRenderer::rotation() == 0 &&
                   ItemRenderer::sin() == 0 && ItemRenderer::cos() == 0 && ItemRenderer::offscreenTop() == 0 &&
                   ItemRenderer::offscreenRight() == 0 && ItemRenderer::offscreenBottom() == 0 &&
                   ItemRenderer::offscreenLeft() == 0;
        },
});

// A particle's sprite strip and how many frames it holds.
struct ParticleLook {
    const char* sprite;
    int frames;
};

ParticleLook lookOf(ParticleType type) {
    switch (type) {
        case ParticleType::explosion: return {Texture::EXPLOSION, 6};
        case ParticleType::enemyExplosion: return {Texture::ENEMY_EXPLOSION, 9};
        case ParticleType::minionExplosion: return {Texture::MINION_EXPLOSION, 8};
        case ParticleType::resourceSpawnMaterial: return {Texture::SPAWN_MATERIAL, 16};
        case ParticleType::resourceSpawnEnergy: return {Texture::SPAWN_ENERGY, 16};
        case ParticleType::resourceSpawnRawfood: return {Texture::SPAWN_RAWFOOD, 16};
        case ParticleType::resourceSpawnFood: return {Texture::SPAWN_FOOD, 16};
        case ParticleType::minionSpawn: return {Texture::SPAWN_MINION, 16};
    }
    // Fallback for a value outside the listed types.
    return {Texture::EXPLOSION, 6};
}

double projectedX(const Cell& cell) { return ItemRenderer::gridToCanvasX(cell.x, cell.y); }
double projectedY(const Cell& cell) { return ItemRenderer::gridToCanvasY(cell.x, cell.y); }

}  // namespace

void ItemRenderer::update(double x, double y, double rotation) {
    x_ = x;
    y_ = y;
    rotation_ = rotation;
    // Degrees to radians with a 90-degree shift and reversed sense: rotation 90 gives 0, rotation
    // 0 gives π/2, rotation 180 gives −π/2.
    rads_ = (rotation - 90) / -180 * std::numbers::pi;
    sin_ = std::sin(rads_);
    cos_ = std::cos(rads_);
}

void ItemRenderer::reset() {
    x_ = y_ = rotation_ = rads_ = sin_ = cos_ = 0;
    setOffscreenLimits(0, 0, 0, 0);
    laserArray_.fill(0);
}

// The box that renderOffscreenIndicator clamps positions into, in top, right, bottom, left order.
void ItemRenderer::setOffscreenLimits(double top, double right, double bottom, double left) {
    offscreenTop_ = top;
    offscreenRight_ = right;
    offscreenBottom_ = bottom;
    offscreenLeft_ = left;
}

void ItemRenderer::renderMinions(Renderable& target, const Station& station) {
    for (const Minion* minion : station.minions) {
        renderMinion(target, *minion, gridToCanvasX(minion->x, minion->y), gridToCanvasY(minion->x, minion->y));
    }
}

int ItemRenderer::minionFrame(const Minion& minion) {
    // Health outside 0..maxHp, or no maxHp at all, still picks a frame of the strip.
    const double health = minion.maxHp > 0 ? minion.hp / minion.maxHp : 1.0;
    // Steps of lost health, out of 5.
    const double lost = std::floor((1 - health) * 5);
    const int damage = std::isfinite(lost) ? static_cast<int>(std::clamp(lost, 0.0, 5.0)) : 0;
    const bool active = minion.task == nullptr || minion.task->active();
    // Two frames per damage step, even when the task is active and odd when not. Health 0.3 gives
    // floor(3.5) = 3 and frame 6, or 7 when inactive; health 0 gives 5 and frame 10.
    return 2 * damage + (active ? 0 : 1);
}

void ItemRenderer::renderMinion(Renderable& target, const Minion& minion, double x, double y, bool withLasers) {
    const BaseTask* task = minion.task;
    const TaskType type = task != nullptr ? task->type : TaskType::idle;
    // Only idle minions bob, by up to 1 unit.
    const double bob = type == TaskType::idle ? std::sin(minion.age * 10) : 0;
    Renderer& renderer = target.renderer;
    if (minion.controllable()) {
        renderer.drawFrame(Texture::MINIONS, x, y + bob, minionFrame(minion));
    } else {
        // Minions that are not controllable are all drawn with the instant-builder frame.
        renderer.drawFrame(Texture::INSTABUILDER, x, y + bob, kInstantBuilderFrame);
    }
    if (minion.carrying != Resource::empty) {
        renderer.drawFrame(getResourceTexture(minion.carrying), x + 5, y + 1, 0);
    }
    if (minion.armed) renderer.drawFrame(Texture::RESOURCE_VARIOUS, x, y + 4, FRAME_WEAPON);
    // A research task type implies a task is present, so reading inHomeRoom is guarded.
    const bool researching = type == TaskType::research && task->inHomeRoom;
    if (researching) renderer.drawFrame(Texture::RESOURCE_VARIOUS, x, y + 4, FRAME_RESEARCH_ITEM);
    // Without lasers only the sprites are drawn.
    if (!withLasers) return;
    const auto* research = dynamic_cast<const ResearchTask*>(task);
    if (researching && research != nullptr && research->active() && research->homeRoom != nullptr &&
        research->homeRoom->entrance != nullptr) {
        // The beam's end rises 35 × p above the room entrance. With length 1 the whole beam shows,
        // and its width is twice laserWidth.
        const double p = research->laserProgress();
        if (p > 0) {
            // From the minion's feet up to a point above the monolith, widening and narrowing.
            const Cell& home = *research->homeRoom->entrance;
            renderLaser(target, Settings::COLOR_WEAPON_LASER, gridToCanvasX(minion.x, minion.y),
                        gridToCanvasY(minion.x, minion.y), projectedX(home), projectedY(home) - 35 * p, 1, 1,
                        2 * research->laserWidth());
        }
    }
    const Shooter* shooter = minion.shooter;
    if (shooter != nullptr && shooter->shooting() && shooter->target != nullptr && shooter->target->isAlive()) {
        const Actor& aim = *shooter->target;
        // Aimed at the target's body, z above its ground point.
        renderLaser(target, Settings::COLOR_WEAPON_LASER, gridToCanvasX(minion.x, minion.y),
                    gridToCanvasY(minion.x, minion.y), gridToCanvasX(aim.x, aim.y), gridToCanvasY(aim.x, aim.y) - aim.z,
                    shooter->shotProgress());
    }
}

void ItemRenderer::renderRoomItems(Renderable& target, const Station& station, double time) {
    for (const Room* room : station.rooms) {
        // Unbuilt rooms show nothing.
        if (!room->constructed()) continue;
        const CellType kind = room->type();
        if (kind == CellType::core) {
            // The core keeps one stack per resource; other rooms spread their items over their
            // cells.
            renderCoreResources(target, *room);
        } else {
            renderRoomResources(target, *room);
        }
        // The racks, the monolith and the beam belong to the room's module: a room without one
        // (a broken save) shows none of them.
        const ModuleBase* module = room->module;
        if (module == nullptr || room->entrance == nullptr) continue;
        if (kind == CellType::weapon) {
            renderWeaponRack(target, *room, *module);
        } else if (kind == CellType::monolith) {
            renderMonolith(target, *room, *module, time);
        } else if (kind == CellType::harvester) {
            renderHarvesterBeam(target, *room, *module);
        }
    }
}

// Two weapons with no crew, one with one crew member, none with two.
void ItemRenderer::renderWeaponRack(Renderable& target, const Room& room, const ModuleBase& module) {
    const double ex = projectedX(*room.entrance), ey = projectedY(*room.entrance);
    // The rack at ex + 10 goes first, so one crew member leaves only the one at ex − 5.
    if (module.minionCount < 1)
        target.renderer.drawFrame(Texture::RESOURCE_VARIOUS, ex + 10, ey + 2, FRAME_RACK_WEAPON);
    if (module.minionCount < 2) target.renderer.drawFrame(Texture::RESOURCE_VARIOUS, ex - 5, ey + 2, FRAME_RACK_WEAPON);
}

void ItemRenderer::renderMonolith(Renderable& target, const Room& room, const ModuleBase& module, double time) {
    const double ex = projectedX(*room.entrance), ey = projectedY(*room.entrance);
    const double p = module.progress;
    Renderer& renderer = target.renderer;
    // The finished glow, bobbing 10 × sin(time), is drawn first so the meter and monolith lie over
    // it.
    if (p == 1) renderer.drawFrame(Texture::MONOLITH_FADE, ex, ey + 10 * std::sin(time), 0);
    MeterRenderer::renderMonolithMeter(target, ex, ey, p);
    renderer.drawFrame(Texture::MONOLITH, ex, ey, 0);
    // A finished monolith shows no free slots.
    if (p == 1) return;
    // The free research slots, filled by the researchers counted there.
    const int c = module.minionCount;
    // Each researcher hides one slot: c = 1 hides the one at ex − 17, c = 2 the next as well.
    if (c < 1) renderer.drawFrame(Texture::RESOURCE_VARIOUS, ex - 17, ey + 2, FRAME_RESEARCH_SLOT);
    if (c < 2) renderer.drawFrame(Texture::RESOURCE_VARIOUS, ex - 3, ey + 10, FRAME_RESEARCH_SLOT);
    if (c < 3) renderer.drawFrame(Texture::RESOURCE_VARIOUS, ex - 10, ey + 6, FRAME_RESEARCH_SLOT);
}

// From the cell where the next material item will lie to the field's first remaining piece,
// wobbling and pulsing with the room's age.
void ItemRenderer::renderHarvesterBeam(Renderable& target, const Room& room, const ModuleBase& module) {
    // Only harvester modules with a field that still has pieces get a beam.
    const auto* harvester = dynamic_cast<const HarvesterModule*>(&module);
    if (harvester == nullptr || harvester->source == nullptr || harvester->source->subcells.empty()) return;
    // The cell just before the last cells already holding material: 4 cells with 1 material give
    // index 2.
    const int start = room.numCells() - room.inventory->get(Resource::material) - 1;
    if (start < 0 || start >= room.numCells()) return;  // the room's cells are full
    const Cell& from = *room.cellsOrdered()[static_cast<std::size_t>(start)];
    const ResourceCell& source = *harvester->source;
    const ResourceCell::SubCell& piece = source.subcells.front();
    // Piece coordinates count in fifths of a cell, shifted by half a cell: source x 10 and piece x
    // 2 give 9.9.
    const double gx = source.x + piece.x / 5.0 - 0.5;
    const double gy = source.y + piece.y / 5.0 - 0.5;
    const double a = room.age;
    // Progress 0 with length 1 still shows the whole beam; its end wobbles by sin(3a) and sin(2a),
    // and its width swings between 1 and 3.
    renderLaser(target, COLOR_HARVESTER_BEAM, projectedX(from), projectedY(from),
                gridToCanvasX(gx, gy) + std::sin(3 * a), gridToCanvasY(gx, gy) + std::sin(2 * a), 0, 1,
                2 + std::sin(5 * a));
}

void ItemRenderer::renderRoomResources(Renderable& target, const Room& room) {
    const int n = room.numCells();
    if (n <= 0 || room.inventory == nullptr) return;
    // Items fill cells from the last one backward and wrap, so more items than cells overdraw.
    // With 3 cells, 2 material and 2 energy, material goes to cells 2 and 1, and energy to 0 and
    // then 2 again.
    int cursor = n - 1;
    for (Resource kind : resources) {
        const std::string_view sprite = getResourceTexture(kind);
        const int count = room.inventory->get(kind);
        for (int i = 0; i < count; ++i) {
            const Cell& cell = *room.cellsOrdered()[static_cast<std::size_t>(cursor)];
            target.renderer.drawFrame(sprite, projectedX(cell), projectedY(cell), 0);
            if (--cursor < 0) cursor = n - 1;
        }
    }
}

void ItemRenderer::renderCoreResources(Renderable& target, const Room& core) {
    if (core.inventory == nullptr) return;
    const auto& cells = core.cellsOrdered();
    // The i-th resource sits on the i-th cell; resources beyond the cell count are not shown.
    for (std::size_t i = 0; i < resources.size() && i < cells.size(); ++i) {
        const int stored = core.inventory->get(resources[i]);
        if (stored == 0) continue;
        // Three stacks of ten at most: more items than that look like thirty.
        const int k = std::clamp(stored, 1, 3 * kStackFrames);
        const double cx = projectedX(*cells[i]);
        const double cy = projectedY(*cells[i]);
        const std::string_view sprite = getResourceTexture(resources[i]);
        Renderer& renderer = target.renderer;
        if (k <= kStackFrames) {
            renderer.drawFrame(sprite, cx, cy, k - 1);
        } else if (k <= 2 * kStackFrames) {
            renderer.drawFrame(sprite, cx - 8, cy, kStackFrames - 1);
            renderer.drawFrame(sprite, cx + 8, cy, k - kStackFrames - 1);
        } else {
            renderer.drawFrame(sprite, cx - 8, cy, kStackFrames - 1);
            renderer.drawFrame(sprite, cx + 8, cy, kStackFrames - 1);
            renderer.drawFrame(sprite, cx, cy + 4, k - 2 * kStackFrames - 1);
        }
    }
}

Cell* ItemRenderer::getResourceCell(const Room& room, int index) { return room.getResourceCell(index); }

void ItemRenderer::renderEnemies(Renderable& target, Renderable* indicators, const std::vector<Enemy*>& enemies,
                                 bool withShadows) {
    // Taken once and used for every worm.
    const ItemProjection view = projection();
    if (withShadows) {
        // Every worm's shadow lies under every enemy's body.
        for (Enemy* enemy : enemies) {
            auto* worm = dynamic_cast<EnemyWorm*>(enemy);
            if (worm == nullptr) continue;
            // Updated here so the body pass below skips recomputing it.
            worm->updateGraphics(view);
            target.renderer.drawPolygonD(Settings::COLOR_BACKGROUND, worm->shadowverts, EnemyWorm::indices(),
                                         WORM_SHADOW_ALPHA);
        }
    }
    // An indicator position is this matrix applied to the canvas point, then divided by
    // SCREEN_SCALING before comparison with the limits.
    const pf::Matrix toStage = target.worldMatrix();
    const double scaling = Settings::SCREEN_SCALING;
    Renderer& renderer = target.renderer;
    for (Enemy* enemy : enemies) {
        const double ex = gridToCanvasX(enemy->x, enemy->y);
        const double ey = gridToCanvasY(enemy->x, enemy->y);
        const double z = enemy->z;
        const Shooter* shooter = enemy->shooter;
        if (shooter != nullptr && shooter->shooting()) {
            const Actor& aim = *shooter->target;
            // Enemy beams run from body height down to the target's ground point; instant shots
            // pass progress 0.
            renderLaser(target, Settings::COLOR_ENEMY_LASER, ex, ey - z, gridToCanvasX(aim.x, aim.y),
                        gridToCanvasY(aim.x, aim.y), enemy->instantShot ? 0 : shooter->shotProgress(), 1);
        }
        switch (enemy->type) {
            case EnemyType::scout: {
                renderer.drawFrame(Texture::ENEMY_SCOUT_SHADOW, ex, ey, 0);
                const auto* scout = dynamic_cast<const EnemyScout*>(enemy);
                // Frame 0 when the enemy is not an EnemyScout.
                renderer.drawFrame(Texture::RADIO_PING, ex, ey - z, scout != nullptr ? scout->get_pingFrame() : 0);
                renderer.drawFrame(Texture::ENEMY_SCOUT, ex, ey - z, 0);
                break;
            }
            case EnemyType::worm: {
                auto* worm = dynamic_cast<EnemyWorm*>(enemy);
                if (worm == nullptr) break;
                if (!withShadows) worm->updateGraphics(view);
                // The hit colour shows while wasDamaged is above 0.
                renderer.drawPolygonD(enemy->wasDamaged > 0 ? COLOR_WORM_HIT : COLOR_WORM, worm->verts,
                                      EnemyWorm::indices());
                break;
            }
            case EnemyType::pyramid:
                renderer.drawFrame(Texture::ENEMY_PYRAMID_SHADOW, ex, ey, 0);
                renderer.drawFrame(Texture::ENEMY_PYRAMID, ex, ey - z, 0);
                break;
            // Other types draw nothing here but can still get an indicator.
            default: break;
        }
        if (indicators != nullptr) {
            const pf::Point window = toStage.apply({ex, ey - z});
            // The arrow wobbles by up to 5 units toward the inside of the screen.
            renderOffscreenIndicator(*indicators, window.x / scaling, window.y / scaling,
                                     5 * std::sin(enemy->age * 10));
        }
    }
}

bool ItemRenderer::renderOffscreenIndicator(Renderable& indicators, double sx, double sy, double wobble) {
    // The point clamped into the limits: with limits 0..800 by 0..600, (900, 300) becomes (800,
    // 300) and gets frame 1.
    const double cx = std::max(offscreenLeft_, std::min(offscreenRight_, sx));
    const double cy = std::max(offscreenTop_, std::min(offscreenBottom_, sy));
    Renderer& renderer = indicators.renderer;
    // The first side crossed picks the frame (above 0, right 1, below 2, left 3), so above or
    // below wins at a corner.
    if (sy < offscreenTop_) {
        renderer.drawFrame(Texture::ENEMY_OFFSCREEN, cx, cy + wobble, 0);
    } else if (sy > offscreenBottom_) {
        renderer.drawFrame(Texture::ENEMY_OFFSCREEN, cx, cy - wobble, 2);
    } else if (sx < offscreenLeft_) {
        renderer.drawFrame(Texture::ENEMY_OFFSCREEN, cx + wobble, cy, 3);
    } else if (sx > offscreenRight_) {
        renderer.drawFrame(Texture::ENEMY_OFFSCREEN, cx - wobble, cy, 1);
    } else {
        // Inside the limits nothing is drawn and false is returned.
        return false;
    }
    return true;
}

void ItemRenderer::renderLaser(Renderable& target, std::uint32_t color, double x1, double y1, double x2, double y2,
                               double progress, double length, double width) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // (px, py) is perpendicular to the beam: a beam along +x (dy 0) gives a = 0 and an offset of
    // (0, width).
    const double a = -std::atan2(dy, dx);
    const double px = std::sin(a) * width;
    const double py = std::cos(a) * width;
    double start = 0;
    double end = 1;
    // A length below 1 makes a travelling segment. Length 0.5 at progress 0.5 spans 0.25..0.75 of
    // the way; progress 0 and 1 shrink it to nothing at either end.
    if (length < 1) {
        start = std::max(0.0, (length + 1) * progress - length);
        end = std::min(1.0, (length + 1) * progress);
    }
    const double headX = x1 + dx * end, headY = y1 + dy * end;
    const double tailX = x1 + dx * start, tailY = y1 + dy * start;
    // Full width at the head and a quarter at the tail, so the beam tapers back toward its start.
    laserArray_ = {headX + px, headY + py, tailX + px / 4, tailY + py / 4,
                   headX - px, headY - py, tailX - px / 4, tailY - py / 4};
    target.renderer.drawPolygon(color, 1, laserArray_);
}

void ItemRenderer::renderParticles(Renderable& target) {
    for (const auto& particle : ParticleManager::particles()) {
        const Particle& p = *particle;
        const ParticleLook look = lookOf(p.type);
        // At or past its lifespan (or without one) a particle shows its strip's last frame.
        const double share = p.lifespan > 0 ? std::clamp(p.age / p.lifespan, 0.0, 1.0) : 1.0;
        const int frame = std::min(look.frames - 1, static_cast<int>(share * look.frames));
        target.renderer.drawFrame(look.sprite, gridToCanvasX(p.x, p.y), gridToCanvasY(p.x, p.y) - p.z, frame);
    }
}

// Weapons use the mixed sheet; unknown resources get an empty name.
std::string_view ItemRenderer::getResourceTexture(Resource resource) {
    switch (resource) {
        case Resource::material: return Texture::RESOURCE_MATERIAL;
        case Resource::energy: return Texture::RESOURCE_ENERGY;
        case Resource::rawfood: return Texture::RESOURCE_RAWFOOD;
        case Resource::food: return Texture::RESOURCE_FOOD;
        case Resource::weapon: return Texture::RESOURCE_VARIOUS;
        default: return "";
    }
}

std::uint32_t ItemRenderer::getResourceColor(Resource resource) {
    switch (resource) {
        case Resource::material: return Settings::COLOR_MATERIAL;
        case Resource::energy: return Settings::COLOR_ENERGY;
        case Resource::rawfood: return Settings::COLOR_RAW_FOOD;
        case Resource::food: return Settings::COLOR_FOOD;
        // Resources without a colour of their own fall back to the outline colour.
        default: return Settings::COLOR_OUTLINE;
    }
}

}  // namespace bh
