#pragma once
// The tutorial's script: which steps the tree holds for the game mode and the tutorial option, and
// every step written down as data (message, conditions, substeps, swipe hint and highlights).
//
// The root holds, in order: a short pause; the mode's messages (zen, plus, or the welcome); the
// game-over message; four upgrade messages; with the lessons (normal and zen mode, tutorial on) the
// triggered warnings and the lessons; the monolith hint unless a monolith is already uncovered; and
// with the lessons a last reminder to rotate. Warnings stand before the lessons, so a warning whose
// conditions come true takes over from a lesson, which resumes afterwards.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CellType.h"
#include "core/TaskType.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/requirements/RequirementMaker.h"

namespace bh {

class BuildManager;
class Room;

class TutorialScript {
public:
    // One step as the script writes it.
    struct Line {
        const char* name = "";
        std::string message = {};
        // The conditions that finish it; none: the message's reading time.
        std::optional<std::vector<RequirementMaker>> done = std::nullopt;
        // The conditions that make it ready; none: always ready.
        std::vector<RequirementMaker> ready = {};
        TaskType swipeFrom = TaskType::none;
        TaskType swipeTo = TaskType::none;
        CellType picker = CellType::none;  // pulsed in the room type picker
        bool outlineTutorialRoom = false;  // the tutorial's room outlined on the field
        std::vector<Line> substeps = {};
    };

    // The whole tree for Settings::GAME_MODE and Settings::TUTORIAL_ENABLED on the build manager's
    // present station; its requirements are not bound yet.
    static std::unique_ptr<TutorialStep> createSteps(BuildManager& build);

    // The script's parts, in the root's order.
    static Line pause();
    static std::vector<Line> modeSteps(int mode, bool tutorialOption, bool lessons);
    static std::vector<Line> upgradeSteps();
    static std::vector<Line> lessons();
    static Line monolithHint();
    static Line rotateReminder();

    // The steps of a line, the tutorial room given to those that outline it.
    static std::unique_ptr<TutorialStep> makeStep(const Line& line, Room* tutorialRoom);
};

}  // namespace bh
