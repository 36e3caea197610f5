/*
 * Implements the worm's trail and outline. update only rotates the trail on a timer. The drawer
 * calls updateGraphics, which moves the head segment onto the worm, gives it an across-vector from
 * the segment behind, and writes the nose plus a left and right point per segment into verts and
 * shadowverts. indices gives the shared triangle order over those 37 points.
 */
#include "world/actors/EnemyWorm.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/WorldRandom.h"
#include "save/Archive.h"

namespace bh {

EnemyWorm::EnemyWorm(double startX, double startY)
    : Enemy(EnemyType::worm, startX, startY, Settings::ENEMY_WORM_MOVE_SPEED, Settings::ENEMY_WORM_MOVE_SPEED_VARIANCE,
            Settings::ENEMY_WORM_ALTITUDE, Settings::ENEMY_WORM_DAMAGE, Settings::ENEMY_WORM_SHOOT_DURATION,
            Settings::ENEMY_WORM_RELOAD_DURATION) {
    // Runs after Enemy has set x and y, so the trail gathers at the start position.
    initTrail();
}

EnemyWorm::EnemyWorm(Blank blank) : Enemy(blank, EnemyType::worm) {}

const std::vector<int>& EnemyWorm::indices() {
    static const std::vector<int> strip = [] {
        std::vector<int> list;
        // Point 0 is the nose, then left and right alternate; swapping the order on odd triangles
        // keeps every triangle wound the same way.
        for (int a = 0; a < kOutlinePoints - 2; ++a) {
            if (a % 2 == 0) {
                list.insert(list.end(), {a, a + 2, a + 1});
            } else {
                list.insert(list.end(), {a + 1, a + 2, a});
            }
        }
        return list;
    }();
    return strip;
}

void EnemyWorm::initTrail() {
    _trailCooldown = 0;
    // Zero across-vectors: until a segment has been the head, it adds no width to the band.
    _trail.fill(Segment{x, y, 0, 0});
    verts.fill(0);
    shadowverts.fill(0);
}

void EnemyWorm::update(double dt) {
    Enemy::update(dt);
    _trailCooldown -= dt;
    // With the cooldown at 0 after initTrail, the first update moves a segment at once.
    if (_trailCooldown > 0) return;
    _trailCooldown = COOLDOWN;
    // The tail end becomes the head; the drawer places it at the worm.
    std::rotate(_trail.begin(), _trail.begin() + 1, _trail.end());
}

// Up to 5 pixels either way at a full hit flash; presentation randomness leaves the simulation's
// sequence untouched.
double EnemyWorm::glitch() const { return (WorldRandom::presentation().next() - 0.5) * GLITCH_AMOUNT * wasDamaged; }

void EnemyWorm::updateGraphics(const ItemProjection& view) {
    Segment& head = head0();
    const Segment& behind = head1();
    head.x = x;
    head.y = y;
    // atan2 of two zeros gives 0, so a trail still gathered at the worm points the nose along +y.
    const double across = std::atan2(head.x - behind.x, head.y - behind.y) - std::numbers::pi / 2;
    head.cos = std::cos(across);
    head.sin = std::sin(across);
    const double heading = across + std::numbers::pi / 2;

    const double noseX = x + NOSE_L * std::sin(heading);
    const double noseY = y + NOSE_L * std::cos(heading);
    verts[0] = view.canvasX(noseX, noseY);
    verts[1] = view.canvasY(noseX, noseY, z);
    // The shadow is copied before the glitch, so only the worm in the air jitters.
    shadowverts[0] = verts[0];
    shadowverts[1] = verts[1] + z;
    if (wasDamaged > 0) {
        verts[0] += glitch();
        verts[1] += glitch();
    }
    // k = 0 is the head; the half-width shrinks from 0.2 there to about 0.011 at the tail.
    for (int k = 0; k < TRAIL_L; ++k) outlineSegment(view, _trail[static_cast<std::size_t>(TRAIL_L - 1 - k)], k);
}

void EnemyWorm::outlineSegment(const ItemProjection& view, const Segment& segment, int k) {
    const double halfWidth = kHeadHalfWidth * (1.0 - static_cast<double>(k) / TRAIL_L);
    const double leftX = segment.x + halfWidth * segment.sin;
    const double leftY = segment.y + halfWidth * segment.cos;
    const double rightX = segment.x - halfWidth * segment.sin;
    const double rightY = segment.y - halfWidth * segment.cos;
    // Segment k fills numbers 2 + 4k to 5 + 4k: 2..5 for the head, 70..73 for the tail, the last
    // of 74.
    const auto first = static_cast<std::size_t>(2 + 4 * k);
    verts[first] = view.canvasX(leftX, leftY);
    verts[first + 1] = view.canvasY(leftX, leftY, z);
    verts[first + 2] = view.canvasX(rightX, rightY);
    verts[first + 3] = view.canvasY(rightX, rightY, z);
    for (std::size_t i = first; i < first + 4; ++i) shadowverts[i] = verts[i];
    shadowverts[first + 1] += z;
    shadowverts[first + 3] += z;
    if (wasDamaged > 0) {
        for (std::size_t i = first; i < first + 4; ++i) verts[i] += glitch();
    }
}

void EnemyWorm::archive(Archive& a) {
    Enemy::archive(a);
    // Enemy::archive has already loaded x and y, so the trail gathers at the saved position.
    if (a.loading()) initTrail();
}

}  // namespace bh
