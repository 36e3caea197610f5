/*
 * Moves the hint and fades its parts from one tweened field, progress, which goes from 0 to 1 on
 * each pass. update is the tween's per-frame hook. swipe reads both ends from the task picker's
 * last layout, and stop or clearTweens ends the passes.
 */
#include "gui/TutorialSwipe.h"

#include <algorithm>
#include <cmath>

#include "gui/GUIContext.h"
#include "gui/TaskPicker.h"
#include "platform/Tweener.h"

namespace bh {

TutorialSwipe::TutorialSwipe(GUIContext& context) : context_(context) {
    center = std::make_unique<Renderable>();
    center->setName("center");
    center->renderer.drawTexturedRectOffset("tutorial-swipe-center", -30, -28, -1, -1, 0, 0);
    trail = std::make_unique<Renderable>();
    trail->setName("trail");
    trail->renderer.drawTexturedRectOffset("tutorial-swipe-trail", -124, -4, -1, -1, 0, 0);
    addChild(*trail);
    // The centre is added after the trail, so it is drawn over it.
    addChild(*center);
    setMouseEnabled(false);
    setMouseChildren(false);
    // A new hint starts stopped.
    stop(true);
}

TutorialSwipe::~TutorialSwipe() { clearTweens(); }

// Every tween of the hint, delayed or running: the passes are the only ones.
void TutorialSwipe::clearTweens() { context_.tweens.stop(this); }

bool TutorialSwipe::get_hasSwipe() const { return fromX != 0 && fromY != 0 && toX != 0 && toY != 0; }

void TutorialSwipe::update() {
    const double p = progress;
    setX(fromX + (toX - fromX) * p);
    setY(fromY + (toY - fromY) * p);
    // For example, at p 0.9 the centre has alpha 8 × 0.1 = 0.8 and the trail 0.2. The centre is
    // fully opaque from p 0.25 to 0.875, while the trail peaks only at 0.5.
    if (p < 0.5) {
        center->setAlpha(std::min(4 * p, 1.0));
        trail->setAlpha(std::min(2 * p, 1.0));
    } else {
        center->setAlpha(std::min(8 * (1 - p), 1.0));
        trail->setAlpha(std::min(2 * (1 - p), 1.0));
    }
}

void TutorialSwipe::stop(bool) {
    clearTweens();
    setVisible(false);
    from = TaskType::none;
    to = TaskType::none;
    fromX = 0;
    fromY = 0;
    toX = 0;
    toY = 0;
}

void TutorialSwipe::swipe(TaskType fromTask, TaskType toTask, bool force) {
    if (!force && fromTask == from && toTask == to) return;
    from = fromTask;
    to = toTask;
    fromX = TaskPicker::getSwipeX(fromTask);
    fromY = TaskPicker::getSwipeY();
    toX = TaskPicker::getSwipeX(toTask);
    toY = TaskPicker::getSwipeY();
    // For example, ends 200 apart give 2 s per pass.
    duration = std::hypot(toX - fromX, toY - fromY) / PIXELS_PER_SECOND;
    // The trail is mirrored for a leftward pass, so it stays behind the mark.
    trail->setScaleX(fromX < toX ? 1 : -1);
    // The old passes stop first; otherwise two tweens would write progress.
    clearTweens();
    setVisible(true);
    progress = 0;
    context_.tweens.to(this, duration, {{pf::TweenProperty::field("progress", progress), 1}})
        .onUpdate([this] { update(); })
        .ease(pf::Ease::QuadInOut)
        .repeat(REPEATS);
}

// A stopped hint stays stopped: it has no columns to move to.
void TutorialSwipe::handleResize() {
    // force is needed because the same jobs would otherwise return early in swipe.
    if (from != TaskType::none && to != TaskType::none) swipe(from, to, true);
}

}  // namespace bh
