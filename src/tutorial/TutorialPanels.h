#pragma once
// What the tutorial drives in the interface: the message bar, the swipe hint over the job band and
// the room type picker's pulse. GUITutorialPanels is the interface's own; tests put recorders in
// its place.

#include <string>

#include "core/CellType.h"
#include "core/TaskType.h"

namespace bh {

class TutorialPanels {
public:
    virtual ~TutorialPanels() = default;

    // The message bar.
    virtual const std::string& barMessage() const = 0;
    virtual bool barInTransition() const = 0;
    virtual bool barIsShowing() const = 0;
    virtual void setBarMessage(const std::string& message) = 0;
    virtual void showBar() = 0;
    virtual void hideBar(bool instant) = 0;

    // The swipe hint: running from one job column to another, or stopped.
    virtual bool swipeRunning() const = 0;
    // The same jobs as the running ones leave the hint undisturbed.
    virtual void swipe(TaskType fromTask, TaskType toTask) = 0;
    virtual void stopSwipe() = 0;

    // The room type picker's pulse on `type` at `time` seconds; none clears it.
    virtual void drawPickerHighlight(CellType type, double time) = 0;
};

}  // namespace bh
