/*
 * Implements the tutorial's step tree. The constructor turns a missing completion list into a
 * reading-time delay, init binds each step's requirements with that step as their context, and
 * update runs the current chain downward. Ready and finished tests both require every requirement
 * in a list to hold, so an empty list holds.
 */
#include "tutorial/TutorialStep.h"

#include <algorithm>
#include <utility>

#include "tutorial/requirements/Delay.h"

namespace bh {
namespace {

// An empty list holds, since all_of over nothing is true, so a step without activation
// requirements is always ready.
bool allHold(const RequirementList& requirements) {
    return std::all_of(requirements.begin(), requirements.end(),
                       [](const std::unique_ptr<Requirement>& requirement) { return requirement->test(); });
}

}  // namespace

TutorialStep::TutorialStep(std::string message, std::optional<RequirementList> toComplete, RequirementList toActivate)
    : _toActivate(std::move(toActivate)), _message(std::move(message)) {
    if (toComplete) {
        _toComplete = std::move(*toComplete);
    } else if (!_message.empty()) {
        // A 20-character message waits 20 * 0.1 + 1.0 = 3 seconds on the step's own age. An empty
        // message without a list gets no delay, so its empty list finishes it on its first update.
        const double reading = static_cast<double>(_message.size()) * kReadingSecondsPerCharacter + kReadingSecondsBase;
        _toComplete.push_back(std::make_unique<Delay>(reading));
    }
}

TutorialStep::~TutorialStep() = default;

void TutorialStep::setSwipe(TaskType fromTask, TaskType toTask) {
    swipeFromTask = fromTask;
    swipeToTask = toTask;
}

TutorialStep* TutorialStep::get_last() const { return substeps.empty() ? nullptr : substeps.back().get(); }

void TutorialStep::init(const RequirementContext& context) {
    RequirementContext own = context;
    // This copy points the step's own requirements at this step. Substeps get the untouched
    // context and set themselves in their own init.
    own.step = this;
    for (const auto& requirement : _toActivate) requirement->init(own);
    for (const auto& requirement : _toComplete) requirement->init(own);
    for (const auto& substep : substeps) substep->init(context);
}

bool TutorialStep::checkCompleted() const { return allHold(_toComplete); }

bool TutorialStep::checkReady() const { return allHold(_toActivate); }

TutorialStep& TutorialStep::add(std::unique_ptr<TutorialStep> step) {
    substeps.push_back(std::move(step));
    return *substeps.back();
}

void TutorialStep::update() {
    while (true) {
        // No ready substep: the last current one keeps running, ready or not.
        const auto ready = std::find_if(substeps.begin(), substeps.end(),
                                        [](const std::unique_ptr<TutorialStep>& step) { return step->checkReady(); });
        // When nothing is ready, current is kept, so a step already running continues even if its
        // activation no longer holds.
        if (ready != substeps.end()) current = ready->get();
        if (current == nullptr) return;
        current->update();
        if (!current->checkCompleted()) return;
        // The finished substep is found by pointer identity. current must be cleared next, because
        // it now points at a destroyed step.
        substeps.remove_if([this](const std::unique_ptr<TutorialStep>& step) { return step.get() == current; });
        // Looping picks and runs the next ready substep in this same frame. The loop stops when
        // there is no current step or the current one is unfinished.
        current = nullptr;
    }
}

}  // namespace bh
