#pragma once
// The tutorial's panels as the interface holds them: the tutorial view's message bar and swipe
// hint, and the room type picker.

#include "tutorial/TutorialPanels.h"

namespace bh {

class GUIManager;

class GUITutorialPanels : public TutorialPanels {
public:
    explicit GUITutorialPanels(GUIManager& gui) : gui_(gui) {}

    const std::string& barMessage() const override;
    bool barInTransition() const override;
    bool barIsShowing() const override;
    void setBarMessage(const std::string& message) override;
    void showBar() override;
    void hideBar(bool instant) override;
    bool swipeRunning() const override;
    void swipe(TaskType fromTask, TaskType toTask) override;
    void stopSwipe() override;
    void drawPickerHighlight(CellType type, double time) override;

private:
    GUIManager& gui_;
};

}  // namespace bh
