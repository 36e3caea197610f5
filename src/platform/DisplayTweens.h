#pragma once
// Tween handles for display objects: their position, scale, rotation and alpha by name, their
// visibility for automatic visibility, and a colour tint.
//   DisplayTweens::to(tweens, panel, 1, {{"alpha", 0}, {"x", 40}}).ease(Ease::QuadIn);
// The object must outlive its tweens (stop them with tweens.stop(&object) before destroying it).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/DisplayObject.h"
#include "platform/Tweener.h"

namespace pf {

class DisplayTweens {
public:
    // Identity and visibility of the object.
    static TweenTarget target(DisplayObject& object);

    static TweenProperty alpha(DisplayObject& object);
    static TweenProperty x(DisplayObject& object);
    static TweenProperty y(DisplayObject& object);
    static TweenProperty scaleX(DisplayObject& object);
    static TweenProperty scaleY(DisplayObject& object);
    // Degrees; the object keeps it within (-180, 180].
    static TweenProperty rotation(DisplayObject& object);
    // One of the names above ("alpha", "x", "y", "scaleX", "scaleY", "rotation"); any other name
    // throws std::invalid_argument.
    static TweenProperty property(DisplayObject& object, const std::string& name);

    // A tween of named display properties to end values.
    static Tween& to(Tweener& tweens, DisplayObject& object, double seconds,
                     const std::vector<std::pair<std::string, double>>& values, bool overwrite = true);

    // Tints the object towards rgb (0xRRGGBB) by strength s in [0, 1]: colour multipliers 1 − s,
    // offsets channel · s. Its alpha multiplier is left alone.
    static Tween& tint(Tweener& tweens, DisplayObject& object, double seconds, std::uint32_t rgb, double strength,
                       bool overwrite = true);
};

}  // namespace pf
