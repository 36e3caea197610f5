/*
 * Draws the enemy, shadow, explosion, off-screen marker and ping frames through a Painter, around
 * each sprite's anchor. Animated sprites compute size, alpha and colour from the frame number. The
 * explosion sprites that scatter sparks or puffs reseed a generator with a fixed name in every
 * frame, so each particle keeps its identity as frames advance. radialGlow supplies the soft
 * radial fades.
 */
#include <algorithm>
#include <cmath>

#include "assetgen/Palette.h"
#include "assetgen/SpriteArt.h"
#include "platform/Random.h"

namespace bh::assetgen::art {
namespace {

// Alpha falls with the square of the distance and reaches 0 at the radius; the colour's own alpha
// is the peak at the centre.
Colour radialGlow(Vec v, Vec centre, double radius, Colour colour) {
    const double d = std::min(1.0, std::hypot(v.x - centre.x, v.y - centre.y) / radius);
    return withAlpha(colour, colour.a * (1 - d) * (1 - d));
}

}  // namespace

void enemyScout(const Painter& p, int) {
    const Colour red = rgb(palette::kEnemy);
    const Vec top{0, -4.3}, right{3.6, -0.5}, bottom{0, 3.3}, left{-3.6, -0.5}, centre{0, -0.5};
    // Four triangles meet at the centre, shaded brightest at the top left and darkest at the
    // bottom right.
    p.fill(Path::polygon({left, top, centre}), shade(red, 0.3));
    p.fill(Path::polygon({top, right, centre}), red);
    p.fill(Path::polygon({left, centre, bottom}), shade(red, -0.15));
    p.fill(Path::polygon({centre, right, bottom}), shade(red, -0.4));
    p.fill(Path::circle(0, -0.5, 1.6), [&](Vec v) { return radialGlow(v, centre, 1.6, rgb(0xFFB0A0, 0.8)); });
    p.fill(Path::circle(0, -0.5, 0.75), rgb(0xFFE4DC));
}

void enemyScoutShadow(const Painter& p, int) { p.fill(Path::ellipse(0, 0.5, 3.3, 1.5), rgb(0x000000, 0.35)); }

void enemyPyramid(const Painter& p, int) {
    const Colour red = rgb(palette::kEnemy);
    const Vec apex{0.5, -16}, left{-14, 2}, right{15, 2}, front{1, 5.5};
    // Both faces shade top to bottom over the 21.5 units from the apex to the front corner.
    p.fill(Path::polygon({apex, left, front}),
           [&](Vec v) { return mix(shade(red, 0.25), shade(red, -0.05), (v.y + 16) / 21.5); });
    p.fill(Path::polygon({apex, front, right}),
           [&](Vec v) { return mix(shade(red, -0.25), shade(red, -0.55), (v.y + 16) / 21.5); });
    p.fill(Path::line(apex, front, 0.5), shade(red, 0.5));
    p.fill(Path::polyline({left, apex, right}, 0.35), shade(red, 0.35));
    const Vec eye{-3.5, -2.5};
    p.fill(Path::circle(eye.x, eye.y, 3.0), [&](Vec v) { return radialGlow(v, eye, 3.0, rgb(0xFFB070, 0.9)); });
    p.fill(Path::polygon({{-3.5, -4.2}, {-1.8, -1.4}, {-5.2, -1.4}}), rgb(0xFFE6C8));
}

void enemyPyramidShadow(const Painter& p, int) { p.fill(Path::ellipse(0, 0, 13.5, 6.0), rgb(0x000000, 0.35)); }

// A red-white column that thins out and falls apart into sparks.
void enemyExplosion(const Painter& p, int frame) {
    const Colour red = rgb(palette::kEnemy);
    if (frame == 0) {
        p.fill(Path::circle(0, 0, 5.2), [&](Vec v) { return radialGlow(v, {0, 0}, 5.2, rgb(0xFF5A3C, 0.9)); });
        p.fill(Path::circle(0, 0, 3.0), rgb(0xFFFFFF));
        return;
    }
    if (frame <= 4) {
        // Frames 1 to 4 stretch the column: half width goes from 3.25 to 1, half height from 12.5
        // to 26, and alpha from 0.88 to 0.52.
        const double halfWidth = (8.0 - frame * 1.5) / 2;
        const double halfHeight = 8.0 + frame * 4.5;
        const double fade = 1.0 - 0.12 * frame;
        p.fill(Path::ellipse(0, 0, halfWidth, halfHeight), [&](Vec v) {
            const double across = std::abs(v.x) / halfWidth;
            const double along = std::abs(v.y) / halfHeight;
            // White along the centre, turning red towards the edges and ends, with the red also
            // fading towards the ends.
            return mix(rgb(0xFFFFFF, fade), withAlpha(red, fade * (1 - along * along)),
                       std::min(1.0, across * 1.3 + along));
        });
    }
    // Sparks: fixed starting points that fall a little further every frame.
    pf::Random random(nameSeed("enemy-explosion"));
    // Spark count is 4 + frame up to frame 4, then 14 at frame 5, dropping by 3 per frame to 2 at
    // frame 9.
    const int count = frame <= 4 ? 4 + frame : 14 - (frame - 5) * 3;
    // All three random values are drawn for each of the 14 sparks before the count check, so every
    // spark keeps the same place in every frame.
    for (int i = 0; i < 14; ++i) {
        const double x = -4.0 + random.next() * 8.0;
        const double y = -22.0 + random.next() * 40.0 + frame * 1.2;
        const double warmth = random.next();
        if (i >= count) continue;
        // Sparks shrink by 0.08 per frame, never below 0.35.
        const double radius = std::max(0.35, 0.95 - 0.08 * frame);
        const double alpha = frame <= 4 ? 0.9 : 1.0 - (frame - 5) * 0.2;
        // Falling sparks stop at y 25.5.
        p.fill(Path::circle(x, std::min(y, 25.5), radius), mix(rgb(0xFFE0B0, alpha), withAlpha(red, alpha), warmth));
    }
}

// A chevron pointing towards the enemy: up, right, down, left by frame.
void enemyOffscreen(const Painter& p, int frame) {
    const Vec centre{-4.5, -0.5};
    auto turn = [&](Vec v) {
        // Each step maps (x, y) to (-y, x), a quarter turn clockwise with y pointing down, so
        // frame 0 points up and frame 1 points right.
        for (int i = 0; i < frame; ++i) v = {-v.y, v.x};
        return Vec{centre.x + v.x, centre.y + v.y};
    };
    const Colour red = rgb(palette::kEnemy);
    // A wider translucent chevron trails behind the brighter leading one.
    p.fill(Path::polyline({turn({-3.4, 3.6}), turn({0, 0.4}), turn({3.4, 3.6})}, 1.3), withAlpha(red, 0.6));
    p.fill(Path::polyline({turn({-3.4, 0.0}), turn({0, -3.2}), turn({3.4, 0.0})}, 1.5), shade(red, 0.2));
}

// No game view shows this one; a faint streak keeps the slot recognisable.
void enemyTrails(const Painter& p, int) {
    p.fill(Path::polygon({{-3, -4}, {3, -4}, {0.8, 63}, {-0.8, 63}}),
           [](Vec v) { return rgb(palette::kEnemy, 0.3 * (1 - std::clamp((v.y + 4) / 67, 0.0, 1.0))); });
}

// A flat ring of light that widens and fades where a shot hits.
void explosionTiny(const Painter& p, int frame) {
    // Frames 0 to 5 map to t from 0 to 1: radius goes from 2 to 9.5, thickness from 2.2 to 0.6,
    // white turns to the laser colour, and alpha drops from 1 to 0.35.
    const double t = frame / 5.0;
    const double radius = 2.0 + 7.5 * t;
    const double thickness = 2.2 - 1.6 * t;
    const Colour colour = mix(rgb(0xFFFFFF), rgb(palette::kLaser), t);
    const double alpha = 1.0 - 0.65 * t;
    // Only frames 0 and 1 keep the central flash.
    if (frame <= 1) p.fill(Path::ellipse(0, 0, 2.6 - frame, (2.6 - frame) * 0.45), rgb(0xFFFFFF, 1.0 - 0.4 * frame));
    p.fill(Path::ring(0, 0, radius, radius - thickness, 0.45), withAlpha(colour, alpha));
}

// A white burst whose puffs rise and shrink.
void minionExplosion(const Painter& p, int frame) {
    const Vec base{0, -2};
    if (frame == 0) {
        p.fill(Path::circle(base.x, base.y, 4.2), [&](Vec v) { return radialGlow(v, base, 4.2, rgb(0xFFFFFF, 0.8)); });
        p.fill(Path::star(base.x, base.y, 8, 4.0, 1.6), rgb(0xFFFFFF));
        return;
    }
    // The same seed in every frame keeps each puff's x and speed; frames only move and shrink it.
    pf::Random random(nameSeed("minion-explosion"));
    for (int i = 0; i < 6; ++i) {
        const double x = -3.0 + random.next() * 6.0;
        const double speed = 2.6 + random.next() * 1.2;
        // Each puff rises by frame times its speed, and later puffs start a little higher.
        const double y = base.y - frame * speed - i * 0.6;
        const double radius = std::max(0.5, 2.2 - 0.22 * frame - i * 0.1);
        const double alpha = std::max(0.25, 1.0 - 0.1 * frame);
        // The sideways spread widens with the frame, and puffs stop rising at y -26.5.
        p.fill(Path::circle(x * (0.5 + 0.1 * frame), std::max(y, -26.5), radius), rgb(0xFFFFFF, alpha));
    }
    // Frame 0 returned earlier, so 0.6 / frame is only evaluated for frames 1 and 2.
    if (frame <= 2) p.fill(Path::ring(0, 1.5, 3.0 + frame * 1.5, 2.2 + frame * 1.5, 0.4), rgb(0xFFFFFF, 0.6 / frame));
}

// Frame 0 is empty (the scout shows it between pings); 1-9 a ring grows from radius 2 to 13.
void radioPing(const Painter& p, int frame) {
    if (frame == 0) return;
    // Frame 1 gives radius 2 and frame 9 radius 13, while the band thins from 1.3 to 0.7.
    const double t = (frame - 1) / 8.0;
    const double radius = 2.0 + 11.0 * t;
    const double thickness = 1.3 - 0.6 * t;
    p.fill(Path::ring(0, 0, radius, radius - thickness, 0.6), mix(rgb(0xFF5A4A, 0.95), rgb(palette::kEnemy, 0.25), t));
}

}  // namespace bh::assetgen::art
