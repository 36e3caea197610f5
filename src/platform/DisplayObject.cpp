/*
 * Keeps each node's position, scale and rotation, and builds its local matrix lazily: setters only
 * mark it dirty, and localMatrix rebuilds it from the rotation's cosine and sine on the next read.
 * World matrices are not cached; each call chains local matrices up the parent chain. Bounds come
 * from a walk of the subtree that chains each child's matrix onto the mapping to the target space
 * and grows one box, which starts out empty.
 */
#include "platform/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/DisplayObjectContainer.h"
#include "platform/Graphics.h"
#include "platform/Stage.h"

namespace pf {

namespace {

// Cosine and sine of an angle in degrees, exact at multiples of 90 so that quarter turns keep
// axis-aligned drawing on whole pixels.
void cosSinDegrees(double degrees, double& cosine, double& sine) {
    const double quarter = degrees / 90;
    // The 1e9 limit keeps the cast to long long in range. For -90, quarter is -1, ((-1 % 4) + 4) %
    // 4 is 3, so cosine is 0 and sine is -1.
    if (quarter == std::floor(quarter) && std::abs(quarter) < 1e9) {
        static constexpr double kCos[] = {1, 0, -1, 0};
        static constexpr double kSin[] = {0, 1, 0, -1};
        const int index = static_cast<int>(((static_cast<long long>(quarter) % 4) + 4) % 4);
        cosine = kCos[index];
        sine = kSin[index];
        return;
    }
    // Any angle that is not a whole quarter turn goes through radians and the library functions.
    const double radians = degrees * std::numbers::pi / 180;
    cosine = std::cos(radians);
    sine = std::sin(radians);
}

// The first box is taken as it is, so an empty start never pulls the union towards the origin.
void extend(Rect& box, bool& empty, const Rect& other) {
    if (empty) {
        box = other;
        empty = false;
        return;
    }
    // Right and bottom must be computed before x and y are overwritten. For {0,0,10,10} and
    // {20,5,5,10} the result is right 25, bottom 15, so {0,0,25,15}.
    const double right = std::max(box.x + box.width, other.x + other.width);
    const double bottom = std::max(box.y + box.height, other.y + other.height);
    box.x = std::min(box.x, other.x);
    box.y = std::min(box.y, other.y);
    box.width = right - box.x;
    box.height = bottom - box.y;
}

}  // namespace

// Leaves the parent's list free of a pointer to this destroyed object.
DisplayObject::~DisplayObject() {
    if (parent_ != nullptr) parent_->detach(*this);
}

void DisplayObject::setX(double value) {
    x_ = value;
    localMatrixDirty_ = true;
}

void DisplayObject::setY(double value) {
    y_ = value;
    localMatrixDirty_ = true;
}

void DisplayObject::setScaleX(double value) {
    scaleX_ = value;
    localMatrixDirty_ = true;
}

void DisplayObject::setScaleY(double value) {
    scaleY_ = value;
    localMatrixDirty_ = true;
}

void DisplayObject::setRotation(double degrees) {
    // std::fmod keeps the sign of its argument, so this lies in (-360, 360). The folding below
    // then gives 270 → -90, 540 → 180 and -180 → 180.
    double normalised = std::fmod(degrees, 360.0);  // exact
    if (normalised > 180) {
        normalised -= 360;
    } else if (normalised <= -180) {
        normalised += 360;
    }
    rotation_ = normalised;
    localMatrixDirty_ = true;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* root = this;
    while (root->parent_ != nullptr) root = root->parent_;
    // Null when the topmost ancestor is not a Stage.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(root));
}

const Matrix& DisplayObject::localMatrix() const {
    if (localMatrixDirty_) {
        double cosine = 1, sine = 0;
        cosSinDegrees(rotation_, cosine, sine);
        // At rotation 90 with both scales 2, this gives {0, 2, -2, 0, x, y} with no rounding
        // error.
        localMatrix_ = Matrix{scaleX_ * cosine, scaleX_ * sine, -scaleY_ * sine, scaleY_ * cosine, x_, y_};
        localMatrixDirty_ = false;
    }
    return localMatrix_;
}

Matrix DisplayObject::worldMatrix() const {
    Matrix world = localMatrix();
    // Each ancestor's matrix is concatenated after the product so far, from the parent up to the
    // root, so the cost grows with depth on every call.
    for (const DisplayObject* node = parent_; node != nullptr; node = node->parent_) {
        world.concat(node->localMatrix());
    }
    return world;
}

Point DisplayObject::localToGlobal(Point local) const { return worldMatrix().apply(local); }

Point DisplayObject::globalToLocal(Point global) const { return worldMatrix().inverted().apply(global); }

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix toSpace;
    // The object's local units go to window pixels, then into `space`'s units. With no space the
    // default matrix is kept.
    if (space != nullptr) toSpace = worldMatrix().concat(space->worldMatrix().inverted());
    Rect box;
    bool empty = true;
    addSubtreeBounds(toSpace, box, empty);
    return empty ? Rect{} : box;
}

void DisplayObject::addSubtreeBounds(const Matrix& toSpace, Rect& box, bool& empty) const {
    Rect own;
    if (ownBounds(toSpace, own)) extend(box, empty, own);
    const DisplayObjectContainer* container = asContainer();
    if (container == nullptr) return;
    for (const DisplayObject* child : container->children()) {
        // A hidden child's whole subtree is skipped. The object asked is counted even when it is
        // hidden itself.
        if (!child->visible()) continue;
        // The child's own matrix comes first, then the mapping of this object into the target
        // space.
        Matrix childToSpace = child->localMatrix();
        childToSpace.concat(toSpace);
        child->addSubtreeBounds(childToSpace, box, empty);
    }
}

bool DisplayObject::ownBounds(const Matrix& toSpace, Rect& box) const {
    const Graphics* graphics = drawnGraphics();
    return graphics != nullptr && graphics->bounds(toSpace, box);
}

EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }

}  // namespace pf
