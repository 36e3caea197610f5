#pragma once
// Stands in for the tutorial's panels: a message bar whose slides take `slideSeconds` of tick()
// each (the real bar's default), a swipe hint and the room type picker's pulse, each recording
// what the tutorial asked of it.

#include <string>
#include <vector>

#include "core/CellType.h"
#include "core/TaskType.h"
#include "tutorial/TutorialPanels.h"

namespace bh::test {

class FakeTutorialPanels : public TutorialPanels {
public:
    enum class Bar { hidden, showing, slidingIn, slidingOut };

    const std::string& barMessage() const override { return message; }
    bool barInTransition() const override { return bar == Bar::slidingIn || bar == Bar::slidingOut; }
    bool barIsShowing() const override { return bar == Bar::showing; }
    void setBarMessage(const std::string& text) override { message = text; }
    void showBar() override {
        bar = Bar::slidingIn;
        slide = 0;
        shown.push_back(message);
    }
    void hideBar(bool instant) override {
        bar = instant ? Bar::hidden : Bar::slidingOut;
        slide = 0;
        ++hides;
    }
    bool swipeRunning() const override { return swipeFrom != TaskType::none; }
    void swipe(TaskType fromTask, TaskType toTask) override {
        if (fromTask == swipeFrom && toTask == swipeTo) return;
        swipeFrom = fromTask;
        swipeTo = toTask;
        ++swipeStarts;
    }
    void stopSwipe() override {
        swipeFrom = TaskType::none;
        swipeTo = TaskType::none;
        ++swipeStops;
    }
    void drawPickerHighlight(CellType type, double time) override {
        pickerType = type;
        pickerTime = time;
    }

    // Real seconds pass for the bar's slide.
    void tick(double seconds) {
        if (!barInTransition()) return;
        slide += seconds;
        if (slide < slideSeconds - 1e-9) return;  // sixty frames make a second
        bar = bar == Bar::slidingIn ? Bar::showing : Bar::hidden;
    }
    // Ends a running slide at once.
    void settle() { tick(slideSeconds); }
    // The text a player reads now: the message while the bar is in or coming in, else none.
    std::string reading() const { return bar == Bar::showing || bar == Bar::slidingIn ? message : ""; }

    double slideSeconds = 1.0;
    std::string message;
    Bar bar = Bar::hidden;
    double slide = 0;
    std::vector<std::string> shown;  // every text the bar was shown with, in order
    int hides = 0;
    TaskType swipeFrom = TaskType::none;
    TaskType swipeTo = TaskType::none;
    int swipeStarts = 0;
    int swipeStops = 0;
    CellType pickerType = CellType::none;
    double pickerTime = 0;
};

}  // namespace bh::test
