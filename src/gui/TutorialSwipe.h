#pragma once
// The tutorial's swipe hint: a finger mark with a trail that glides again and again from one job
// column of the task picker to another, showing the drag to make. Stopped, it is invisible and
// has no jobs; running, it repeats its pass until stopped or given other jobs.

#include <memory>

#include "core/TaskType.h"
#include "renderers/Renderable.h"

namespace bh {

struct GUIContext;

class TutorialSwipe : public Renderable {
public:
    static constexpr double PIXELS_PER_SECOND = 100;
    static constexpr int REPEATS = 999;

    explicit TutorialSwipe(GUIContext& context);
    ~TutorialSwipe() override;

    // Stops every running tween of the hint.
    void clearTweens();
    // False while any end point is 0 (stopped).
    bool get_hasSwipe() const;
    // Places the hint and fades its parts for the present progress.
    void update();
    // Back to stopped: invisible, no jobs, all end points 0. The argument is not used.
    void stop(bool value = true);
    // Starts the passes from the column of one job to another's; the running jobs again do nothing
    // unless forced.
    void swipe(TaskType fromTask, TaskType toTask, bool force = false);
    // The columns moved: a running hint follows them at once.
    void handleResize();
    void onStageResize() override { handleResize(); }

    std::unique_ptr<Renderable> center;
    std::unique_ptr<Renderable> trail;
    TaskType from = TaskType::none;
    TaskType to = TaskType::none;
    double fromX = 0;
    double fromY = 0;
    double toX = 0;
    double toY = 0;
    double duration = 0;
    double progress = 0;

private:
    GUIContext& context_;
};

}  // namespace bh
