/*
 * Builds tween handles as pairs of getter and setter lambdas that capture the display object by
 * reference. Values therefore go through the object's own accessors, and the object must outlive
 * its tweens. property maps a name to its handle. to turns name/end pairs into TweenValues and
 * gives them to the Tweener along with a target that exposes the object's visibility. tint drives
 * six fields of the colour transform at once.
 */
#include "platform/DisplayTweens.h"

#include <stdexcept>

namespace pf {

namespace {

using Getter = double (DisplayObject::*)() const;
using Setter = void (DisplayObject::*)(double);

TweenProperty accessor(DisplayObject& object, std::string name, Getter get, Setter set) {
    // Setting goes through the member setters, so rotation is normalised and the local matrix is
    // marked dirty.
    return TweenProperty{std::move(name), [&object, get] { return (object.*get)(); },
                         [&object, set](double value) { (object.*set)(value); }};
}

// One number of the object's colour transform.
TweenProperty colourField(DisplayObject& object, std::string name, double ColorTransform::*field) {
    return TweenProperty{std::move(name), [&object, field] { return object.colorTransform().*field; },
                         [&object, field](double value) {
                             // Reads the current transform, changes one field and writes the whole
                             // transform back. This lets the six tint handles run together without
                             // overwriting each other's fields.
                             ColorTransform transform = object.colorTransform();
                             transform.*field = value;
                             object.setColorTransform(transform);
                         }};
}

}  // namespace

TweenTarget DisplayTweens::target(DisplayObject& object) {
    // The object's address is the target identity that tweens.stop(&object) matches.
    TweenTarget target(&object);
    target.isVisible = [&object] { return object.visible(); };
    target.setVisible = [&object](bool on) { object.setVisible(on); };
    return target;
}

TweenProperty DisplayTweens::alpha(DisplayObject& object) {
    return accessor(object, "alpha", &DisplayObject::alpha, &DisplayObject::setAlpha);
}

TweenProperty DisplayTweens::x(DisplayObject& object) {
    return accessor(object, "x", &DisplayObject::x, &DisplayObject::setX);
}

TweenProperty DisplayTweens::y(DisplayObject& object) {
    return accessor(object, "y", &DisplayObject::y, &DisplayObject::setY);
}

TweenProperty DisplayTweens::scaleX(DisplayObject& object) {
    return accessor(object, "scaleX", &DisplayObject::scaleX, &DisplayObject::setScaleX);
}

TweenProperty DisplayTweens::scaleY(DisplayObject& object) {
    return accessor(object, "scaleY", &DisplayObject::scaleY, &DisplayObject::setScaleY);
}

TweenProperty DisplayTweens::rotation(DisplayObject& object) {
    return accessor(object, "rotation", &DisplayObject::rotation, &DisplayObject::setRotation);
}

TweenProperty DisplayTweens::property(DisplayObject& object, const std::string& name) {
    // Names match exactly, case included.
    if (name == "alpha") return alpha(object);
    if (name == "x") return x(object);
    if (name == "y") return y(object);
    if (name == "scaleX") return scaleX(object);
    if (name == "scaleY") return scaleY(object);
    if (name == "rotation") return rotation(object);
    throw std::invalid_argument("not a tweenable display property: " + name);
}

Tween& DisplayTweens::to(Tweener& tweens, DisplayObject& object, double seconds,
                         const std::vector<std::pair<std::string, double>>& values, bool overwrite) {
    std::vector<TweenValue> handles;
    handles.reserve(values.size());
    // Every handle is built before the Tweener is called, so one unknown name throws and no tween
    // is made.
    for (const auto& [name, end] : values) handles.push_back(TweenValue{property(object, name), end});
    return tweens.to(target(object), seconds, std::move(handles), overwrite);
}

Tween& DisplayTweens::tint(Tweener& tweens, DisplayObject& object, double seconds, std::uint32_t rgb, double strength,
                           bool overwrite) {
    // For rgb 0xFF8000 at strength 0.5, the multipliers are 0.5 and the offsets are red 127.5,
    // green 64, blue 0. At strength 0 the multipliers are 1 and the offsets 0.
    const double multiplier = 1 - strength;
    const auto offset = [&](int shift) { return static_cast<double>((rgb >> shift) & 0xFF) * strength; };
    return tweens.to(target(object), seconds,
                     {
                         {colourField(object, "redMultiplier", &ColorTransform::redMultiplier), multiplier},
                         {colourField(object, "greenMultiplier", &ColorTransform::greenMultiplier), multiplier},
                         {colourField(object, "blueMultiplier", &ColorTransform::blueMultiplier), multiplier},
                         {colourField(object, "redOffset", &ColorTransform::redOffset), offset(16)},
                         {colourField(object, "greenOffset", &ColorTransform::greenOffset), offset(8)},
                         {colourField(object, "blueOffset", &ColorTransform::blueOffset), offset(0)},
                     },
                     overwrite);
}

}  // namespace pf
