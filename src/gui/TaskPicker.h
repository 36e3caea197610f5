#pragma once
// The band along the bottom of the game screen through which the player puts the crew to work: one
// column per job, left to right idle, engineering, food service, construction, defense and
// research, each with its name and an icon per minion on that job. Pressing a column picks up one of
// its minions; releasing over another column moves it there. A quick click on a column moves a
// minion from the column used as a source last. Jobs that cannot be worked now show their name
// lowered, and while the pointer is pressed a line above the band explains the job under it.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/TaskType.h"
#include "gui/GUIBase.h"
#include "gui/RTextField.h"

namespace pf {
class Event;
class Stage;
}  // namespace pf

namespace bh {

class Minion;
class TaskManager;
struct TaskRecord;

class TaskPicker : public GUIBase {
public:
    static constexpr int MARGIN_R_NORMAL = 130;
    static constexpr int MARGIN_R_SMALL = 200;
    static constexpr double MARGIN_L = 35;
    static constexpr int Y_VISIBLE = 45;
    static constexpr int Y_HIDDEN = 115;
    static constexpr int MINION_SPACING_X = 10;
    static constexpr int MINION_SPACING_Y = 13;
    static constexpr std::uint64_t CLICK_MS = 150;  // a press shorter than this is a click
    static constexpr double NAME_SLIDE_SECONDS = 0.6;
    static constexpr std::uint32_t UNAVAILABLE_COLOR = 0xD1DADD;

    // Width kept free at the right; the small layout sets it to MARGIN_R_SMALL for good.
    static int MARGIN_R;
    // Width of one column, from the last layout.
    static int ITEM_SIZE;

    explicit TaskPicker(GUIContext& context, TaskManager& tasks);
    ~TaskPicker() override;

    Values getShowValues() const override;
    Values getHideValues() const override;
    void handleResize() override;

    // Redraws every column's highlight and minion icons.
    void render();
    void handleChange(pf::Event* event);
    // The column under stage x (logical units), or -1.
    static int getTaskIndex(double x);
    // Moves one minion from column source to column target, or only plays the refusal.
    void assignTask(int source, int target);
    // The minion a press on the column picks up, or none.
    Minion* getMinion(int index) const;
    void handleMouseUp(pf::Event* event);
    void handleMouseMove(pf::Event* event);
    void handleMouseDown(pf::Event* event);
    // The line above the band, for the column under the pointer during a press.
    void updateDescription();

    // Where the tutorial's swipe hint meets the column of `type` (the list's end for none).
    static double getSwipeX(TaskType type);
    static double getSwipeY();

    // Back to the values before the first layout (tests and a fresh start).
    static void resetLayout();

    std::vector<std::unique_ptr<Renderable>> _options;  // the columns, in job order
    std::unique_ptr<RTextField> _description;
    std::uint64_t _mouseDown = 0;
    int _lastSource = 0;
    int _dragLast = -1;
    int _dragStart = -1;

private:
    // The job records of the last count, or none before the first.
    const std::vector<TaskRecord>* records() const;
    // The column under the pointer during a press: -1 when the pointer is above the stage.
    int pointerColumn() const;
    void removeStageListeners();

    TaskManager& _tasks;
    std::vector<std::unique_ptr<RTextField>> names_;  // one per column, its only child
    pf::Stage* listeningStage_ = nullptr;             // from a press to its release
};

}  // namespace bh
