#pragma once
// The enemy of every wave after the first: armed, flying at a steady altitude, trailing a band of
// 18 segments. Every 0.13 s the oldest segment becomes the new head; the drawer asks the worm to
// place that head where the worm now is and to compute its outline (a tapering band from a nose,
// 37 canvas points) and the same outline on the ground for its shadow. Each segment keeps the
// across-vector it had as the head, so the band bends with the path flown. A hit makes the outline
// jitter (looks only: presentation randomness) while the hit flash lasts.

#include <array>
#include <vector>

#include "core/ItemProjection.h"
#include "world/actors/Enemy.h"

namespace bh {

class EnemyWorm : public Enemy {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.actors.EnemyWorm";
    static constexpr int TRAIL_L = 18;                          // segments
    static constexpr double NOSE_L = 0.25;                      // cells from the head to the nose
    static constexpr double COOLDOWN = 0.13;                    // seconds between two segment moves
    static constexpr double GLITCH_AMOUNT = 10;                 // canvas pixels of jitter at a full hit flash
    static constexpr double kHeadHalfWidth = 0.2;               // cells; the band narrows towards the tail
    static constexpr int kOutlinePoints = 2 * TRAIL_L + 1;      // the nose, then left and right per segment
    static constexpr int kOutlineNumbers = 2 * kOutlinePoints;  // x0, y0, x1, y1, ...

    // A past position of the worm, with the unit vector across its path there.
    struct Segment {
        double x = 0;
        double y = 0;
        double sin = 0;
        double cos = 0;
    };

    // Draws the speed and velocity (Enemy); the trail starts gathered at the worm.
    EnemyWorm(double startX, double startY);
    explicit EnemyWorm(Blank blank);

    double _trailCooldown = 0;                          // seconds until the next segment moves to the head
    std::array<Segment, TRAIL_L> _trail;                // from the tail end (first) to the head (last)
    std::array<double, kOutlineNumbers> verts{};        // the outline in the air, canvas pixels
    std::array<double, kOutlineNumbers> shadowverts{};  // the same outline on the ground

    // The newest segment, which follows the worm, and the one before it, which gives the heading.
    Segment& head0() { return _trail[TRAIL_L - 1]; }
    Segment& head1() { return _trail[TRAIL_L - 2]; }

    // The triangle strip over the outline's points that every worm shares: 35 triangles.
    static const std::vector<int>& indices();

    // The whole trail gathered at the worm, the outline emptied.
    virtual void initTrail();
    // Places the head at the worm and computes `verts` and `shadowverts` in the drawer's projection
    // of this frame. Called by the drawer each time it draws the worm.
    virtual void updateGraphics(const ItemProjection& view);

    void update(double dt) override;

    std::string_view classPath() const override { return kClassPath; }
    // Nothing of its own is saved: a loaded worm's trail starts gathered at its position.
    void archive(Archive& a) override;

private:
    // The left and right points of the k-th segment from the head, into the outlines.
    void outlineSegment(const ItemProjection& view, const Segment& segment, int k);
    // Jitter of a hit, to one outline number.
    double glitch() const;
};

}  // namespace bh
