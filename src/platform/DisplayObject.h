#pragma once
// A node of the display tree. The tree does not own its nodes: whoever creates a display object
// owns it (a member or a std::unique_ptr). Destroying an object takes it out of its parent.

#include <string>

#include "platform/ColorTransform.h"
#include "platform/EventDispatcher.h"
#include "platform/Geometry.h"
#include "platform/Matrix.h"

namespace pf {

class DisplayObjectContainer;
class Graphics;
class Stage;
class TextField;

class DisplayObject : public EventDispatcher {
public:
    DisplayObject() = default;
    ~DisplayObject() override;

    // Getters return exactly what was set (tweens read their start values through them), except
    // that rotation is normalised to (-180, 180] degrees on set.
    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double value);
    void setY(double value);
    void setScaleX(double value);
    void setScaleY(double value);
    void setRotation(double degrees);
    void setAlpha(double value) { alpha_ = value; }
    void setVisible(bool value) { visible_ = value; }

    // Alpha and colour transform are kept apart; drawing multiplies alpha into the transform's
    // alpha multiplier, and both combine down the tree.
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& value) { colorTransform_ = value; }
    const std::string& name() const { return name_; }
    void setName(std::string value) { name_ = std::move(value); }

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage this object is displayed on, or null when it is not on one.
    Stage* stage() const;

    // Scale, then rotate, then translate.
    const Matrix& localMatrix() const;
    // The parent's world matrix followed by the local one: local units to window pixels.
    Matrix worldMatrix() const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    // The bounding box of this object's drawing and its visible children's, in the space of `space`
    // (this object's own space when null). {0, 0, 0, 0} when nothing is drawn.
    Rect getBounds(const DisplayObject* space = nullptr) const;

    // Called by Stage::walkResize for every object of the tree, parents before their children.
    virtual void onStageResize() {}

    // What the flattener and the hit tester look at; a subclass answers for itself.
    virtual const Graphics* drawnGraphics() const { return nullptr; }
    virtual const DisplayObjectContainer* asContainer() const { return nullptr; }
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    virtual const TextField* asTextField() const { return nullptr; }
    virtual bool isInteractive() const { return false; }

protected:
    EventDispatcher* bubbleParent() const override;
    // The box of this object's own drawing mapped through `toSpace`; false when it draws nothing.
    virtual bool ownBounds(const Matrix& toSpace, Rect& box) const;

private:
    friend class DisplayObjectContainer;
    void addSubtreeBounds(const Matrix& toSpace, Rect& box, bool& empty) const;

    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    ColorTransform colorTransform_;
    std::string name_;
    DisplayObjectContainer* parent_ = nullptr;
    mutable Matrix localMatrix_;
    mutable bool localMatrixDirty_ = false;
};

}  // namespace pf
