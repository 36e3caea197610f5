#pragma once
// One step of the tutorial's tree: a message for the message bar, the requirements that make it
// ready and those that finish it, and optionally a swipe hint over the job band, a room type to
// pulse in the room type picker and a room to outline on the field. A step with substeps runs them
// in order; a substep leaves the list when it finishes.
//
// Each update the first ready substep becomes current, so an earlier sibling whose conditions come
// true takes over at once from a later one, which keeps its place, age and substeps and resumes
// afterwards. A step without activation requirements is always ready and holds back every later
// sibling until it finishes.

#include <list>
#include <memory>
#include <optional>
#include <string>

#include "core/CellType.h"
#include "core/TaskType.h"
#include "tutorial/requirements/Requirement.h"
#include "tutorial/requirements/RequirementMaker.h"

namespace bh {

class Room;

class TutorialStep {
public:
    // Reading time of a message whose step has no completion list: this much per character...
    static constexpr double kReadingSecondsPerCharacter = 0.1;
    // ...plus this much.
    static constexpr double kReadingSecondsBase = 1.0;

    // Without a completion list a step with a message finishes after its reading time (on its own
    // age); an empty list finishes it on its first update. No activation list: always ready.
    explicit TutorialStep(std::string message = "", std::optional<RequirementList> toComplete = std::nullopt,
                          RequirementList toActivate = {});
    virtual ~TutorialStep();
    TutorialStep(const TutorialStep&) = delete;
    TutorialStep& operator=(const TutorialStep&) = delete;

    std::list<std::unique_ptr<TutorialStep>> substeps;  // in order; a finished one leaves
    TutorialStep* current = nullptr;                    // the substep being run, or none
    double age = 0;                                     // real seconds on the active chain
    RequirementList _toActivate;                        // all must hold for the step to be ready
    RequirementList _toComplete;                        // all must hold for the step to finish
    std::string _message;                               // may hold colour marks
    TaskType swipeFromTask = TaskType::none;
    TaskType swipeToTask = TaskType::none;
    CellType highlightRoomType = CellType::none;  // pulsed in the room type picker
    Room* highlightRoom = nullptr;                // outlined on the field
    std::string name;                             // the script's name for the step, for logs and tests

    bool get_hasSwipe() const { return swipeFromTask != TaskType::none && swipeToTask != TaskType::none; }
    void setSwipe(TaskType fromTask, TaskType toTask);
    // The text for the message bar.
    virtual std::string get_message() const { return _message; }
    // The last substep, or none.
    TutorialStep* get_last() const;
    // Binds the requirements of this step (activation first) and of every substep, each with its
    // own step.
    virtual void init(const RequirementContext& context);
    bool checkCompleted() const;
    bool checkReady() const;
    // Appends a substep; returns it.
    TutorialStep& add(std::unique_ptr<TutorialStep> step);
    // Chooses the current substep, runs it and, when it finishes, drops it and chooses again in the
    // same frame.
    void update();
};

}  // namespace bh
