/*
 * Fakes crew and worms for drawing, with no simulation behind them. The constructor scatters
 * walkers over the constructed rooms and sets worms circling near those rooms' centroid. update
 * advances the pacing and circling. draw first rebuilds each worm's outline, then draws the
 * walkers with their lasers, then all worm shadows, then the worm bodies. Walker targets index
 * into worms_, and the walker lasers aim at worm vertices that outline fills earlier in the same
 * draw.
 */
#include "scene/SyntheticCrew.h"

#include <cmath>

#include "core/Resource.h"
#include "core/Settings.h"
#include "grid/Cell.h"
#include "grid/Room.h"
#include "grid/Station.h"
#include "platform/Random.h"
#include "renderers/ItemRenderer.h"
#include "renderers/Renderable.h"
#include "renderers/Texture.h"

namespace bh::scene {

namespace {

constexpr double kWormAltitude = 60;
constexpr int kSegments = 18;

}  // namespace

SyntheticCrew::SyntheticCrew(const Station& station, int minions, int worms, std::uint64_t seed) {
    pf::Random random(seed);
    std::vector<const Cell*> floor;
    for (const Room* room : station.rooms) {
        if (!room->constructed()) continue;
        for (const Cell* cell : room->cellsOrdered()) floor.push_back(cell);
    }
    double cx = 0, cy = 0;
    for (const Cell* cell : floor) {
        cx += cell->x;
        cy += cell->y;
    }
    if (!floor.empty()) {
        cx /= static_cast<double>(floor.size());
        cy /= static_cast<double>(floor.size());
    }
    // Each walker stands within half a cell of a random floor cell and moves 0.6 in a random
    // direction. Its fields then hold its age, frame, carried resource (or -1), whether it is
    // armed, a target worm (or -1) and a laser phase.
    for (int i = 0; i < minions && !floor.empty(); ++i) {
        const Cell& cell = *floor[static_cast<std::size_t>(random.below(static_cast<int>(floor.size())))];
        const double angle = random.next() * 6.283;
        walkers_.push_back({cell.x + random.next() - 0.5, cell.y + random.next() - 0.5, 0.6 * std::cos(angle),
                            0.6 * std::sin(angle), random.next() * 10, 2 * random.below(2) + random.below(2),
                            random.below(3) == 0 ? random.below(4) + 1 : -1, random.below(3) == 0,
                            random.below(4) == 0 && worms > 0 ? random.below(worms) : -1, random.next()});
    }
    // Each worm circles a point within 3 cells of the centroid, with radius 3 plus up to 7 and
    // speed 0.15 plus up to 0.2. About one in five starts with hit 0.5.
    for (int i = 0; i < worms; ++i) {
        Worm worm{cx + random.next() * 6 - 3, cy + random.next() * 6 - 3, 3 + random.next() * 7,
                  random.next() * 6.283,      0.15 + random.next() * 0.2, random.below(5) == 0 ? 0.5 : 0};
        worms_.push_back(worm);
    }
    // 35 triangles over 37 vertices: the head at 0, then two per segment. Winding flips on odd a
    // so all face the same way; a=0 gives (0,2,1) and a=1 gives (2,3,1).
    for (int a = 0; a < 35; ++a) {
        const bool even = a % 2 == 0;
        indices_[static_cast<std::size_t>(3 * a)] = even ? a : a + 1;
        indices_[static_cast<std::size_t>(3 * a + 1)] = a + 2;
        indices_[static_cast<std::size_t>(3 * a + 2)] = even ? a + 1 : a;
    }
}

void SyntheticCrew::update(double dt) {
    time_ += dt;
    for (Walker& w : walkers_) {
        w.age += dt;
        // The shot phase cycles from 0 to 1 three times per unit of dt and drives the walker's
        // laser.
        w.shot += dt * 3;
        if (w.shot > 1) w.shot -= 1;
        // Pace back and forth around where they stand.
        const double phase = std::sin(w.age * 0.7);
        w.x += w.dx * dt * phase;
        w.y += w.dy * dt * phase;
    }
    for (Worm& worm : worms_) worm.angle += worm.speed * dt;
}

// The band of 18 segments behind the head along its circle, narrowing to the tail.
void SyntheticCrew::outline(Worm& worm) const {
    // Height is subtracted from canvas y, so the body at altitude 60 draws above its ground shadow
    // at height 0.
    auto project = [](double gx, double gy, double h, double& x, double& y) {
        x = ItemRenderer::gridToCanvasX(gx, gy);
        y = ItemRenderer::gridToCanvasY(gx, gy) - h;
    };
    const double headAngle = worm.angle;
    const double hx = worm.cx + worm.radius * std::cos(headAngle);
    const double hy = worm.cy + worm.radius * std::sin(headAngle);
    const double tx = -std::sin(headAngle), ty = std::cos(headAngle);  // heading
    // The head vertex sits 0.25 cells ahead of the circle point along the tangent.
    project(hx + 0.25 * tx, hy + 0.25 * ty, kWormAltitude, worm.verts[0], worm.verts[1]);
    project(hx + 0.25 * tx, hy + 0.25 * ty, 0, worm.shadow[0], worm.shadow[1]);
    for (int k = 0; k < kSegments; ++k) {
        const double a = headAngle - k * 0.26 / worm.radius;  // a segment every 0.26 cells of the flight
        const double sx = worm.cx + worm.radius * std::cos(a);
        const double sy = worm.cy + worm.radius * std::sin(a);
        // Half-width falls from 0.2 at k=0 to about 0.011 at k=17, offset along the radial
        // direction.
        const double across = 0.2 * (1 - k / 18.0);
        const double nx = std::cos(a), ny = std::sin(a);
        // Segment k fills slots 2+4k to 5+4k, so the last segment ends at slot 73 and each array
        // holds 74 values.
        const auto i = static_cast<std::size_t>(2 + 4 * k);
        project(sx + across * nx, sy + across * ny, kWormAltitude, worm.verts[i], worm.verts[i + 1]);
        project(sx - across * nx, sy - across * ny, kWormAltitude, worm.verts[i + 2], worm.verts[i + 3]);
        project(sx + across * nx, sy + across * ny, 0, worm.shadow[i], worm.shadow[i + 1]);
        project(sx - across * nx, sy - across * ny, 0, worm.shadow[i + 2], worm.shadow[i + 3]);
    }
}

void SyntheticCrew::draw(Renderable& itemLayer) const {
    Renderer& renderer = itemLayer.renderer;
    // Outlines are recomputed on every draw from the current angles, writing into worms_ even in
    // this const method.
    for (Worm& worm : worms_) outline(worm);
    for (const Walker& w : walkers_) {
        const double x = ItemRenderer::gridToCanvasX(w.x, w.y);
        const double y = ItemRenderer::gridToCanvasY(w.x, w.y);
        // Only frame 0 bobs, by sin(10·age) pixels.
        const double bob = w.frame == 0 ? std::sin(w.age * 10) : 0;
        renderer.drawFrame(Texture::MINIONS, x, y + bob, w.frame);
        if (w.carrying >= 0) {
            renderer.drawFrame(ItemRenderer::getResourceTexture(static_cast<Resource>(w.carrying)), x + 5, y + 1, 0);
        }
        if (w.armed) renderer.drawFrame(Texture::RESOURCE_VARIOUS, x, y + 4, ItemRenderer::FRAME_WEAPON);
        if (w.target >= 0) {
            // Aims at verts[2] and verts[3], the first segment's outer vertex.
            const Worm& worm = worms_[static_cast<std::size_t>(w.target)];
            ItemRenderer::renderLaser(itemLayer, Settings::COLOR_WEAPON_LASER, x, y, worm.verts[2], worm.verts[3],
                                      w.shot);
        }
    }
    // All shadows are drawn before any body, so no shadow covers a worm.
    for (const Worm& worm : worms_) {
        renderer.drawPolygonD(Settings::COLOR_BACKGROUND, worm.shadow, indices_, ItemRenderer::WORM_SHADOW_ALPHA);
    }
    for (std::size_t i = 0; i < worms_.size(); ++i) {
        const Worm& worm = worms_[i];
        // Every third worm fires from its head at walker (7i mod walker count).
        if (i % 3 == 0 && !walkers_.empty()) {
            const Walker& target = walkers_[(i * 7) % walkers_.size()];
            ItemRenderer::renderLaser(itemLayer, Settings::COLOR_ENEMY_LASER, worm.verts[0], worm.verts[1],
                                      ItemRenderer::gridToCanvasX(target.x, target.y),
                                      ItemRenderer::gridToCanvasY(target.x, target.y), 0, 1);
        }
        renderer.drawPolygonD(worm.hit > 0 ? ItemRenderer::COLOR_WORM_HIT : ItemRenderer::COLOR_WORM, worm.verts,
                              indices_);
    }
}

}  // namespace bh::scene
