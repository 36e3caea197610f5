#pragma once

#include <vector>

#include "platform/InteractiveObject.h"

namespace pf {

// Holds children in drawing order (index 0 at the bottom). Children are not owned; destroying a
// container detaches its children.
class DisplayObjectContainer : public InteractiveObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool value) { mouseChildren_ = value; }

    // Appends on top; a child of another container (or of this one) is moved. Adding an ancestor
    // of this container, the container itself or a stage throws std::invalid_argument.
    DisplayObject& addChild(DisplayObject& child);
    // index in [0, numChildren] (std::out_of_range otherwise).
    DisplayObject& addChildAt(DisplayObject& child, int index);
    // Throws std::invalid_argument when `child` is not a child of this container.
    DisplayObject& removeChild(DisplayObject& child);
    void removeChildren();
    int numChildren() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range for an index outside [0, numChildren).
    DisplayObject& getChildAt(int index) const;
    // Throws std::invalid_argument when `child` is not a child of this container.
    int getChildIndex(const DisplayObject& child) const;
    // True for this container itself and every object below it.
    bool contains(const DisplayObject& object) const;

    const std::vector<DisplayObject*>& children() const { return children_; }
    const DisplayObjectContainer* asContainer() const override { return this; }
    DisplayObjectContainer* asContainer() override { return this; }

private:
    friend class DisplayObject;
    void detach(DisplayObject& child);
    void announceAddedToStage(DisplayObject& child);

    std::vector<DisplayObject*> children_;
    bool mouseChildren_ = true;
};

}  // namespace pf
