/*
 * Holds a string hash used as a seed and the vector shapes that sprite art draws through a
 * Painter. Each shape fills paths with either a flat colour or a function that picks a colour for
 * each point. Shapes are placed from a centre x and a bottom (or centre) y, so objects stand on a
 * baseline. Tops are computed as bottom minus height, so y grows downward. Shading follows the
 * file's top-left light: left or top parts are lightened and right parts are darkened with shade
 * and mix.
 */
#include <algorithm>
#include <cmath>

#include "assetgen/Palette.h"
#include "assetgen/SpriteArt.h"

namespace bh::assetgen {

// 64-bit FNV-1a: start from the offset basis, then for each byte XOR it in and multiply by the
// prime, wrapping modulo 2^64. Equal names always give equal seeds.
std::uint64_t nameSeed(std::string_view name) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (const char c : name) {
        // The cast to unsigned char keeps bytes above 127 from sign-extending into the upper bits
        // before the XOR.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

namespace art {

// Light comes from the top left: top faces lighter, right faces darker.
void isoCube(const Painter& p, double cx, double bottom, double halfWidth, double drop, double height, Colour base) {
    // Worked example with bottom 20, halfWidth 4, drop 2, height 6: lb = (cx-4, 18), lt = (cx-4,
    // 12), ct = (cx, 14), bt = (cx, 10). The side corners sit `drop` above the front corner, which
    // gives the isometric slant.
    const Vec b{cx, bottom};
    const Vec lb{cx - halfWidth, bottom - drop};
    const Vec rb{cx + halfWidth, bottom - drop};
    const Vec ct{cx, bottom - height};
    const Vec lt{cx - halfWidth, bottom - drop - height};
    const Vec rt{cx + halfWidth, bottom - drop - height};
    const Vec bt{cx, bottom - 2 * drop - height};
    // The left face keeps the base colour, the right face is darkened by 0.3 and the top is
    // lightened by 0.3, matching light from the top left.
    p.fill(Path::polygon({lb, b, ct, lt}), base);
    p.fill(Path::polygon({b, rb, rt, ct}), shade(base, -0.3));
    p.fill(Path::polygon({lt, ct, rt, bt}), shade(base, 0.3));
    // A thin (0.25) brighter stroke along the two front edges of the top face makes the rim stand
    // out.
    p.fill(Path::line(lt, ct, 0.25).add(Path::line(ct, rt, 0.25)), shade(base, 0.55));
}

void energyCell(const Painter& p, double cx, double bottom, double width, double height) {
    const Colour body = rgb(palette::kEnergy);
    const double left = cx - width / 2;
    const double top = bottom - height;
    const Vec cap{cx, top + 0.7};
    // Soft glow behind the terminal whose alpha falls quadratically from 0.45 at the cap centre to
    // 0 at radius width*0.55. Clamping d to 1 keeps the alpha at zero past the rim, where (1 -
    // d)^2 would otherwise grow again.
    p.fill(Path::circle(cap.x, cap.y, width * 0.55), [&](Vec v) {
        const double d = std::min(1.0, std::hypot(v.x - cap.x, v.y - cap.y) / (width * 0.55));
        return rgb(0xCFFFF8, 0.45 * (1 - d) * (1 - d));
    });
    p.fill(Path::roundRect(left, top + 1, width, height - 1, width * 0.25),
           [&](Vec v) { return mix(shade(body, 0.2), shade(body, -0.35), (v.x - left) / width); });
    // A bolt on the casing, then the bright terminal on top.
    const double mid = top + 1 + (height - 1) / 2;
    // s scales the bolt to the cell: with width 4.2, s = 1 and the bolt spans 4.2 units, from mid
    // - 2.1 to mid + 2.1.
    const double s = width / 4.2;
    p.fill(Path::polygon({{cx + 0.5 * s, mid - 2.1 * s},
                          {cx - 1.0 * s, mid + 0.3 * s},
                          {cx - 0.05 * s, mid + 0.3 * s},
                          {cx - 0.5 * s, mid + 2.1 * s},
                          {cx + 1.0 * s, mid - 0.3 * s},
                          {cx + 0.05 * s, mid - 0.3 * s}}),
           rgb(0xE8FFFB));
    p.fill(Path::roundRect(cx - width * 0.27, top, width * 0.54, 1.3, 0.4), rgb(0xE8FFFB));
}

// A tin with a pale label and a lid seen from slightly above.
void foodCan(const Painter& p, double cx, double bottom, double width, double height) {
    const Colour body = rgb(palette::kFood);
    const double left = cx - width / 2;
    const double top = bottom - height;
    const double lid = width * 0.22;
    // The returned lambda copies c, left and width because c is a parameter of acrossShade and
    // would be gone by the time the painter calls the lambda.
    auto acrossShade = [&](Colour c) {
        return [c, left, width](Vec v) { return mix(shade(c, 0.15), shade(c, -0.35), (v.x - left) / width); };
    };
    // The side is a rectangle between the lid and base ellipse centres, and the base ellipse
    // rounds off the bottom edge.
    p.fill(Path::rect(left, top + lid, width, height - 2 * lid).add(Path::ellipse(cx, bottom - lid, width / 2, lid)),
           acrossShade(body));
    // The label spans 30% to 75% of the straight side. For example, height 10 and width 6 give lid
    // 1.32, side 7.36, and a label starting 3.53 below the top that is 3.31 tall.
    const double labelTop = top + lid + (height - 2 * lid) * 0.3;
    const double labelHeight = (height - 2 * lid) * 0.45;
    p.fill(Path::rect(left, labelTop, width, labelHeight), acrossShade(rgb(0xFFF0CF)));
    p.fill(Path::circle(cx - width * 0.08, labelTop + labelHeight / 2, labelHeight * 0.32), rgb(0xD9542B));
    // The lid is a bright ellipse overlaid by a darker one 0.5 narrower and 60% as tall, which
    // leaves a rim and a recessed centre.
    p.fill(Path::ellipse(cx, top + lid, width / 2, lid), shade(body, 0.45));
    p.fill(Path::ellipse(cx, top + lid, width / 2 - 0.5, lid * 0.6), shade(body, 0.1));
}

void rawfoodBlob(const Painter& p, double cx, double bottom, double width, double height) {
    const Colour body = rgb(palette::kRawfood);
    const double top = bottom - height;
    // The blob's gradient runs from top to bottom, light to dark. The two circles after it are
    // highlights toward the upper left.
    p.fill(Path::ellipse(cx, bottom - height / 2, width / 2, height / 2),
           [&](Vec v) { return mix(shade(body, 0.15), shade(body, -0.45), (v.y - top) / height); });
    p.fill(Path::circle(cx - width * 0.18, top + height * 0.35, height * 0.18), shade(body, 0.6));
    p.fill(Path::circle(cx + width * 0.2, top + height * 0.5, height * 0.12), shade(body, 0.45));
}

void gun(const Painter& p, double cx, double cy, double scale, bool mirrored) {
    const double flip = mirrored ? -1.0 : 1.0;
    // Shape coordinates are local units multiplied by scale. When mirrored, x is negated around
    // cx, so the whole gun faces the other way, including every box made by box().
    auto at = [&](double x, double y) { return Vec{cx + x * scale * flip, cy + y * scale}; };
    auto box = [&](double x, double y, double w, double h) {
        return Path::polygon({at(x, y), at(x + w, y), at(x + w, y + h), at(x, y + h)});
    };
    const Colour frame = rgb(0x3F78BE);
    // The darkened grip polygon is drawn before the barrel, the muzzle and the frame.
    p.fill(Path::polygon({at(-2.6, -0.2), at(-1.0, -0.2), at(-1.5, 2.3), at(-3.2, 2.3)}), shade(frame, -0.35));
    p.fill(box(0.6, -1.8, 4.0, 1.2), rgb(palette::kSteel));
    p.fill(box(4.4, -2.0, 0.9, 1.6), rgb(palette::kLaser));
    p.fill(box(-3.4, -2.5, 4.4, 2.6), frame);
    // A lighter strip over the frame's top 0.7 units and an energy-coloured window give the body
    // its top lighting.
    p.fill(box(-3.4, -2.5, 4.4, 0.7), shade(frame, 0.35));
    p.fill(box(-1.3, -1.6, 1.5, 0.6), rgb(palette::kEnergy));
}

}  // namespace art
}  // namespace bh::assetgen
