#pragma once

#include "platform/DisplayObject.h"

namespace pf {

// A display object that can be the target of pointer events.
class InteractiveObject : public DisplayObject {
public:
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool value) { mouseEnabled_ = value; }
    bool isInteractive() const override { return true; }

private:
    bool mouseEnabled_ = true;
};

}  // namespace pf
