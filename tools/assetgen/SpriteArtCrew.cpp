/*
 * Draws the crew, resource, monolith and spawn-sparkle frames through a Painter, around each
 * sprite's anchor, with y growing downwards. Frame numbers pick the variant. Minion frames pair a
 * damage level with a standing or lying pose. Resource frames grow a stack by one item per frame
 * through stackSlots and drawStack. Sparkle frames follow a grow, twinkle and shrink cycle. Crack
 * randomness is seeded from nameSeed, so every run draws the same cracks. Within each function
 * later fills cover earlier ones, so call order decides what is in front.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "assetgen/Palette.h"
#include "assetgen/SpriteArt.h"
#include "platform/Random.h"

namespace bh::assetgen::art {
namespace {

// Stacks of resource items: frame f shows f + 1 items in slots that fill rows of 3, 3, 2, 1 and 1,
// each row centre first, resting on the row below or standing behind it.
struct StackLayout {
    // stepX is the horizontal distance between neighbours in a row; stepY is how far each row's
    // bottom rises above the row below.
    double stepX;
    double stepY;
    double base;           // bottom of the front row, below the anchor
    bool upperRowsBehind;  // upper rows stand further back (drawn first), else they lie on top
};

struct Slot {
    double x;
    double bottom;
};

std::array<Slot, 10> stackSlots(const StackLayout& layout) {
    constexpr int kRowSizes[] = {3, 3, 2, 1, 1};
    std::array<Slot, 10> slots{};
    int index = 0;
    for (int row = 0; row < 5; ++row) {
        const double bottom = layout.base - row * layout.stepY;
        const int size = kRowSizes[row];
        if (size == 3) {
            for (const double column : {0.0, -1.0, 1.0}) slots[index++] = {column * layout.stepX, bottom};
        } else if (size == 2) {
            for (const double column : {-0.5, 0.5}) slots[index++] = {column * layout.stepX, bottom};
        } else {
            slots[index++] = {0.0, bottom};
        }
    }
    return slots;
}

void drawStack(int frame, const StackLayout& layout, const std::function<void(double x, double bottom)>& item) {
    const auto slots = stackSlots(layout);
    // Frames beyond 9 show all ten slots. Frame 4 fills the front row plus the centre and left
    // slots of the second row.
    const int count = std::min(frame, 9) + 1;
    if (layout.upperRowsBehind) {
        // Drawing from the last slot back puts later, higher slots underneath the earlier front
        // ones. The other order lets upper items cover the items they rest on.
        for (int i = count - 1; i >= 0; --i) item(slots[i].x, slots[i].bottom);
    } else {
        for (int i = 0; i < count; ++i) item(slots[i].x, slots[i].bottom);
    }
}

// Cracks of a damage level; the same for the standing and the lying frame.
void minionCracks(const Painter& p, int damage, bool lying, Colour colour) {
    // Seeding with the damage level gives the standing and lying frames of one level the same
    // cracks, and each level a different set.
    pf::Random random(nameSeed("minions") + static_cast<std::uint64_t>(damage));
    for (int crack = 0; crack < damage; ++crack) {
        double x = -3.0 + random.next() * 6.0;
        double y = -3.2 + random.next() * 4.4;
        Path::Contour points;
        for (int step = 0; step < 3; ++step) {
            // The lying pose reuses the standing coordinates, widening x by 1.2 and squeezing y
            // into the flatter body; standing y -3.2 maps to 0.3.
            points.push_back(lying ? Vec{x * 1.2, 0.3 + (y + 3.2) * 0.75} : Vec{x, y});
            // Each crack runs three points downwards, with a random sideways wander.
            x += (random.next() - 0.5) * 1.8;
            y += 0.5 + random.next() * 0.6;
        }
        p.fill(Path::polyline(points, 0.42), colour);
    }
}

}  // namespace

void minion(const Painter& p, int frame) {
    // Frames alternate standing and lying, two per damage level, so frame 5 is damage 2, lying.
    const int damage = frame / 2;
    const bool lying = frame % 2 == 1;
    // Each damage level moves the body 15% towards the damage colour, giving 30% at damage 2.
    const Colour body = mix(rgb(0xE9EEF2), rgb(palette::kDamage), 0.15 * damage);
    const Colour dark = shade(body, -0.45);
    const Colour eye = rgb(palette::kEye);
    auto bodyPaint = [&](double top, double height) {
        // A vertical gradient, lighter at the body's top and darker at its bottom; the fraction is
        // 0 at top and 1 at top + height.
        return [=](Vec v) { return mix(shade(body, 0.1), shade(body, -0.3), (v.y - top) / height); };
    };
    if (!lying) {
        // Feet, antenna and its light are drawn before the body, so the body covers where they
        // join it.
        p.fill(Path::roundRect(-3.3, 1.8, 2.3, 2.6, 0.8), dark);
        p.fill(Path::roundRect(1.0, 1.8, 2.3, 2.6, 0.8), dark);
        p.fill(Path::line({0.3, -3.6}, {1.1, -4.7}, 0.55), dark);
        p.fill(Path::circle(1.2, -4.8, 0.6), rgb(palette::kEnergy));
        p.fill(Path::roundRect(-4.2, -4.2, 8.4, 6.8, 2.6), bodyPaint(-4.2, 6.8));
        for (const double side : {-1.0, 1.0}) {
            // The eyes are mirrored by side, each with a small white highlight up and to the
            // right.
            p.fill(Path::ellipse(1.6 * side, -1.4, 0.75, 1.0), eye);
            p.fill(Path::circle(1.6 * side + 0.25, -1.75, 0.28), rgb(0xFFFFFF));
        }
    } else {
        p.fill(Path::line({-3.8, 0.2}, {-4.6, -0.9}, 0.55), dark);
        p.fill(Path::circle(-4.7, -1.0, 0.6), rgb(palette::kEnergy));
        p.fill(Path::roundRect(-5.2, -0.6, 10.4, 5.0, 2.3), bodyPaint(-0.6, 5.0));
        for (const double side : {-1.0, 1.0}) {
            // In the lying pose the eyes become closed horizontal strokes.
            p.fill(Path::line({0.9 * side, 1.5}, {2.5 * side, 1.5}, 0.5, true), eye);
        }
    }
    if (damage > 0) minionCracks(p, damage, lying, shade(body, -0.6));
}

void instabuilder(const Painter& p, int) {
    const Colour metal = rgb(0x9AA4AC);
    const Colour dark = rgb(0x5E676F);
    // Legs, then arms, then the torso with a left-to-right gradient, then the head with a
    // top-to-bottom gradient, then the visor and its light, so each later part overlaps the
    // earlier ones.
    p.fill(Path::line({-0.9, -3.4}, {-1.3, 0.2}, 0.8, true), dark);
    p.fill(Path::line({0.9, -3.4}, {1.3, 0.2}, 0.8, true), dark);
    p.fill(Path::line({-1.7, -6.4}, {-2.3, -3.8}, 0.6, true), dark);
    p.fill(Path::line({1.7, -6.4}, {2.3, -3.8}, 0.6, true), dark);
    p.fill(Path::roundRect(-1.8, -7.2, 3.6, 4.3, 0.8),
           [&](Vec v) { return mix(shade(metal, 0.2), shade(metal, -0.3), (v.x + 1.8) / 3.6); });
    const Colour head = rgb(palette::kBuilderHead);
    p.fill(Path::roundRect(-2.2, -10.6, 4.4, 3.4, 0.9),
           [&](Vec v) { return mix(shade(head, 0.25), shade(head, -0.3), (v.y + 10.6) / 3.4); });
    p.fill(Path::roundRect(-1.6, -9.6, 3.2, 1.1, 0.4), rgb(palette::kEye));
    p.fill(Path::circle(0.7, -9.05, 0.35), rgb(palette::kEnergy));
}

void resourceMaterial(const Painter& p, int frame) {
    // Material cubes lie on the row below (upperRowsBehind is false), so the stack is drawn from
    // the bottom up.
    drawStack(frame, {5.6, 3.2, 6.3, false},
              [&](double x, double bottom) { isoCube(p, x, bottom, 2.8, 1.0, 3.2, rgb(palette::kMaterial)); });
}

void resourceEnergy(const Painter& p, int frame) {
    // Upper rows stand further back here, so drawing starts at the highest slot; food and raw food
    // below do the same.
    drawStack(frame, {5.0, 4.6, 6.8, true}, [&](double x, double bottom) { energyCell(p, x, bottom, 4.2, 7.2); });
}

void resourceFood(const Painter& p, int frame) {
    drawStack(frame, {5.2, 4.6, 6.8, true}, [&](double x, double bottom) { foodCan(p, x, bottom, 4.6, 6.6); });
}

void resourceRawfood(const Painter& p, int frame) {
    drawStack(frame, {5.8, 2.2, 7.2, true}, [&](double x, double bottom) { rawfoodBlob(p, x, bottom, 5.6, 2.8); });
}

// 0 a weapon, 1 a weapon on its rack, 2 a research item, 3 a free research slot, then piles of
// frame + 1 weapons.
void resourceVarious(const Painter& p, int frame) {
    if (frame == 0) {
        gun(p, 0.5, -2.2, 1.0, false);
    } else if (frame == 1) {
        p.fill(Path::rect(-0.5, -3.4, 1.1, 3.0), rgb(0x6E7880));
        p.fill(Path::roundRect(-3.2, -0.9, 6.6, 1.4, 0.5), rgb(0x4A5258));
        gun(p, 0.5, -4.6, 1.0, false);
    } else if (frame == 2) {
        // Frame 2's glow fades with the square of the distance from its centre, reaching zero at
        // radius 4.4.
        p.fill(Path::circle(0.5, -2.8, 4.4), [](Vec v) {
            const double d = std::hypot(v.x - 0.5, v.y + 2.8) / 4.4;
            return rgb(palette::kLaser, 0.45 * (1 - d) * (1 - d));
        });
        isoCube(p, 0.5, 0.0, 2.4, 0.9, 2.8, rgb(palette::kResearch));
        p.fill(Path::star(0.5, -4.4, 4, 1.1, 0.3), rgb(0xE6F4FF));
    } else if (frame == 3) {
        p.fill(Path::ring(0.5, -1.6, 3.3, 2.3, 0.6), rgb(0x5A6470, 0.85));
    } else {
        // A crate holding frame + 1 upright weapons.
        const int count = frame + 1;
        const double spacing = 1.05;
        // Weapons are centred on x 0.5; frame 4 shows 5 weapons from x -1.6 to 2.6, spaced 1.05
        // apart.
        const double first = 0.5 - (count - 1) * spacing / 2;
        for (int i = 0; i < count; ++i) {
            const double x = first + i * spacing;
            // Odd-numbered weapons sit 0.6 lower, staggering the row.
            const double lift = (i % 2) * 0.6;
            // Weapons are drawn before the crate, whose top at -4.4 hides their lower ends.
            p.fill(Path::rect(x - 0.22, -9.6 + lift, 0.44, 3.2), rgb(palette::kSteel));
            p.fill(Path::rect(x - 0.3, -10.1 + lift, 0.6, 0.6), rgb(palette::kLaser));
            p.fill(Path::roundRect(x - 0.45, -6.8 + lift, 0.9, 3.2, 0.2), rgb(0x3F78BE));
        }
        const Colour crate = rgb(0x34495E);
        p.fill(Path::roundRect(-5.0, -4.4, 11.0, 4.8, 0.6),
               [&](Vec v) { return mix(shade(crate, 0.15), shade(crate, -0.35), (v.y + 4.4) / 4.8); });
        p.fill(Path::rect(-5.0, -4.4, 11.0, 0.7), shade(crate, 0.4));
        p.fill(Path::rect(-2.2, -2.8, 5.4, 1.4), rgb(palette::kBuilderHead, 0.8));
    }
}

void monolith(const Painter& p, int) {
    const Colour lit = rgb(palette::kMonolithLit);
    const Colour mid = rgb(palette::kMonolithMid);
    const Colour dark = rgb(palette::kMonolithDark);
    // The pillar and the plinth leave a slot where the research meter, drawn under the monolith,
    // shows through: 4 wide right of the anchor, from 31 above it to 2 below.
    const Painter around[] = {p.clipped(-20, -60, 20, 80), p.clipped(4, -60, 20, 80), p.clipped(0, -60, 4, 29),
                              p.clipped(0, 2, 4, 10)};
    // The ground shadow is drawn first, so plinth and pillar cover it.
    p.fill(Path::ellipse(1.0, 6.4, 13.0, 2.2), rgb(0x000000, 0.35));
    // Plinth.
    for (const Painter& part : around) {
        // The plinth top reaches into the slot's columns, so it is drawn through the clips. Its
        // side faces lie below the slot and use the plain painter.
        part.fill(Path::polygon({{-11, 2.5}, {-6, 0}, {6, 0}, {11, 2.5}, {6, 5}, {-6, 5}}), rgb(0x4A4D52));
    }
    p.fill(Path::polygon({{-11, 2.5}, {-6, 5}, {-6, 7}, {-11, 4.5}}), lit);
    p.fill(Path::polygon({{-6, 5}, {6, 5}, {6, 7}, {-6, 7}}), mid);
    p.fill(Path::polygon({{6, 5}, {11, 2.5}, {11, 4.5}, {6, 7}}), dark);
    // Hexagonal pillar with a pointed cap.
    const Vec apex{0, -44.5};
    for (const Painter& part : around) {
        // Pillar faces: lit on the left, mid in front, dark on the right, each cut by the slot.
        part.fill(Path::polygon({{-8, 1.5}, {-3.5, 3.2}, {-2.4, -36.5}, {-5.5, -37.5}}), lit);
        part.fill(Path::polygon({{-3.5, 3.2}, {3.5, 3.2}, {2.4, -36.5}, {-2.4, -36.5}}), mid);
        part.fill(Path::polygon({{3.5, 3.2}, {8, 1.5}, {5.5, -37.5}, {2.4, -36.5}}), dark);
    }
    // The cap starts at -36.5, above the slot's top at -31, so it needs no clipping.
    p.fill(Path::polygon({{-5.5, -37.5}, {-2.4, -36.5}, apex}), shade(lit, 0.15));
    p.fill(Path::polygon({{-2.4, -36.5}, {2.4, -36.5}, apex}), lit);
    p.fill(Path::polygon({{2.4, -36.5}, {5.5, -37.5}, apex}), mid);
    p.fill(Path::polyline({{-8, 1.5}, {-5.5, -37.5}, apex}, 0.35), rgb(0x6B6F75));
    p.fill(Path::line({-3.5, 3.2}, {-2.4, -36.5}, 0.2), rgb(0x55585D));
    // The slot's rims, and the glowing seam that runs on from its top to the apex.
    p.fill(Path::line({-0.2, -31}, {-0.2, 2}, 0.4), rgb(0x2A2C30));
    p.fill(Path::line({4.2, -31}, {4.2, 2}, 0.4), rgb(0x1C1D20));
    const Path::Contour seam{apex, {0.9, -38}, {2, -31}};
    // The wide seam colour goes down first, then a thinner bright core on top.
    p.fill(Path::polyline(seam, 0.8), rgb(palette::kResearch));
    p.fill(Path::polyline(seam, 0.3), rgb(palette::kLaser, 0.6));
}

// A beam above the monolith, strongest at the bottom and fading out upwards.
void monolithFade(const Painter& p, int) {
    p.fill(Path::rect(-13, -127, 28, 102), [](Vec v) {
        // halfWidth widens from 5 at the top to 9 at the bottom, and across falls from 1 on the
        // centre line to 0 at that half width, making a soft cone. At the bottom centre, alpha is
        // 0.6 and the colour is 60% of the way to white.
        const double t = std::clamp((v.y + 127) / 102, 0.0, 1.0);  // 0 at the top, 1 at the bottom
        const double halfWidth = 5.0 + 4.0 * t;
        const double across = std::max(0.0, 1.0 - (v.x / halfWidth) * (v.x / halfWidth));
        const double alpha = 0.6 * t * across;
        return mix(rgb(palette::kLaser, alpha), rgb(0xFFFFFF, alpha), across * across * across * 0.6);
    });
}

// Grows over frames 0-5, twinkles over 6-11 and shrinks over 12-15.
void spawnSparkle(const Painter& p, int frame, std::uint32_t colour) {
    const Colour tint = mix(rgb(colour), rgb(0xFFFFFF), 0.45);
    double radius;
    double turn = 0;
    if (frame <= 5) {
        // Frame 0 has radius 0.8, and frame 5 reaches 3.4.
        radius = 0.8 + 2.6 * frame / 5.0;
    } else if (frame <= 11) {
        // Twinkle frames alternate between full size and a smaller star turned by 15 degrees.
        radius = frame % 2 == 0 ? 3.4 : 2.7;
        turn = frame % 2 == 0 ? 0 : std::numbers::pi / 12;
    } else {
        // Shrinks from 2.72 at frame 12 to 0.68 at frame 15.
        radius = 3.4 * (16 - frame) / 5.0;
    }
    // A faint halo, the four-pointed star, then a white core, all scaled by the same radius.
    p.fill(Path::circle(0, 0, radius * 0.85), withAlpha(tint, 0.25));
    p.fill(Path::star(0, 0, 4, radius, radius * 0.28, turn), tint);
    p.fill(Path::circle(0, 0, radius * 0.22), rgb(0xFFFFFF));
}

}  // namespace bh::assetgen::art
