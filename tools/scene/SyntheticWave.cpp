/*
 * Builds a ring of worms around the average cell of the station's constructed rooms, advances each
 * along its own circle, and draws each as a flat triangle band above its shadow. The constructor
 * fixes the circles and the shared strip indices, update only turns the angles, and draw rebuilds
 * each band's vertices from the current angle before drawing it.
 */
#include "scene/SyntheticWave.h"

#include <cmath>

#include "core/Settings.h"
#include "grid/Cell.h"
#include "grid/CrewMember.h"
#include "grid/Room.h"
#include "grid/Station.h"
#include "platform/Random.h"
#include "renderers/ItemRenderer.h"
#include "renderers/Renderable.h"

namespace bh::scene {

namespace {

// Canvas units subtracted from the projected y, so a worm and its shadow share x and sit this far
// apart vertically.
constexpr double kWormAltitude = 60;
constexpr int kSegments = 18;
constexpr double kSegmentSpacing = 0.26;  // cells flown between two segment moves

}  // namespace

SyntheticWave::SyntheticWave(const Station& station, int worms, std::uint64_t seed) {
    pf::Random random(seed);
    double cx = 0, cy = 0;
    int cells = 0;
    for (const Room* room : station.rooms) {
        if (!room->constructed()) continue;
        for (const Cell* cell : room->cellsOrdered()) {
            cx += cell->x;
            cy += cell->y;
            ++cells;
        }
    }
    // With no constructed cells the circles are centred on grid origin.
    if (cells > 0) {
        cx /= cells;
        cy /= cells;
    }
    for (int i = 0; i < worms; ++i) {
        // Centre jitter ±3 cells, radius 3 to 10 cells, start angle about 0 to 2π, and 0.15 to
        // 0.35 rad/s. Hit is 0.5 only when random.below(5) returns 0.
        worms_.push_back(Worm{cx + random.next() * 6 - 3, cy + random.next() * 6 - 3, 3 + random.next() * 7,
                              random.next() * 6.283, 0.15 + random.next() * 0.2, random.below(5) == 0 ? 0.5 : 0});
    }
    // A strip over the 37 vertices (nose 0, then a left/right pair per segment at 1+2k and 2+2k).
    // Winding alternates so all triangles face the same way, e.g. a=0 gives (0,2,1) and a=1 gives
    // (2,3,1).
    for (int a = 0; a < 35; ++a) {
        const bool even = a % 2 == 0;
        indices_[static_cast<std::size_t>(3 * a)] = even ? a : a + 1;
        indices_[static_cast<std::size_t>(3 * a + 1)] = a + 2;
        indices_[static_cast<std::size_t>(3 * a + 2)] = even ? a + 1 : a;
    }
}

void SyntheticWave::update(double dt) {
    for (Worm& worm : worms_) worm.angle += worm.speed * dt;
}

// The band of 18 segments behind the head along its circle, narrowing to the tail.
void SyntheticWave::outline(Worm& worm) const {
    auto project = [](double gx, double gy, double h, double& x, double& y) {
        x = ItemRenderer::gridToCanvasX(gx, gy);
        y = ItemRenderer::gridToCanvasY(gx, gy) - h;
    };
    const double head = worm.angle;
    const double hx = worm.cx + worm.radius * std::cos(head);
    const double hy = worm.cy + worm.radius * std::sin(head);
    const double tx = -std::sin(head), ty = std::cos(head);  // heading
    project(hx + 0.25 * tx, hy + 0.25 * ty, kWormAltitude, worm.verts[0], worm.verts[1]);
    project(hx + 0.25 * tx, hy + 0.25 * ty, 0, worm.shadow[0], worm.shadow[1]);
    for (int k = 0; k < kSegments; ++k) {
        // Steps back along the arc by 0.26 cells per segment. On a radius of 5 that is 0.052 rad.
        const double a = head - k * kSegmentSpacing / worm.radius;
        const double sx = worm.cx + worm.radius * std::cos(a);
        const double sy = worm.cy + worm.radius * std::sin(a);
        // Half-width runs from 0.2 cells at k=0 to about 0.011 at k=17, offset along the radial
        // direction.
        const double across = 0.2 * (1 - k / 18.0);
        const double nx = std::cos(a), ny = std::sin(a);
        const auto i = static_cast<std::size_t>(2 + 4 * k);
        project(sx + across * nx, sy + across * ny, kWormAltitude, worm.verts[i], worm.verts[i + 1]);
        project(sx - across * nx, sy - across * ny, kWormAltitude, worm.verts[i + 2], worm.verts[i + 3]);
        project(sx + across * nx, sy + across * ny, 0, worm.shadow[i], worm.shadow[i + 1]);
        project(sx - across * nx, sy - across * ny, 0, worm.shadow[i + 2], worm.shadow[i + 3]);
    }
}

void SyntheticWave::draw(Renderable& itemLayer, const Station& station) const {
    Renderer& renderer = itemLayer.renderer;
    // Every vertex is rebuilt before any drawing, and all shadows go down before any worm so no
    // shadow covers a band.
    for (Worm& worm : worms_) outline(worm);
    for (const Worm& worm : worms_) {
        renderer.drawPolygonD(Settings::COLOR_BACKGROUND, worm.shadow, indices_, ItemRenderer::WORM_SHADOW_ALPHA);
    }
    for (std::size_t i = 0; i < worms_.size(); ++i) {
        const Worm& worm = worms_[i];
        // Every third worm targets minion (i*7) mod the minion count. The emptiness check keeps
        // the modulo from dividing by zero.
        if (i % 3 == 0 && !station.minions.empty()) {
            const ActorPosition aim = station.minions[(i * 7) % station.minions.size()]->position();
            ItemRenderer::renderLaser(itemLayer, Settings::COLOR_ENEMY_LASER, worm.verts[0], worm.verts[1],
                                      ItemRenderer::gridToCanvasX(aim.x, aim.y),
                                      ItemRenderer::gridToCanvasY(aim.x, aim.y), 0, 1);
        }
        renderer.drawPolygonD(worm.hit > 0 ? ItemRenderer::COLOR_WORM_HIT : ItemRenderer::COLOR_WORM, worm.verts,
                              indices_);
    }
}

}  // namespace bh::scene
