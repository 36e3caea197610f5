#pragma once
// One line of the missions list: a check mark and the mission's description. The missions list
// places it and, when a mission is completed in game, animates it: the check mark fades in, and the
// list scrolls so that the next mission to do takes the focused line.

#include <memory>

#include "core/MissionType.h"
#include "gui/RTextField.h"
#include "platform/Sprite.h"
#include "renderers/Renderable.h"

namespace bh {

class MissionBook;
struct GUIContext;

class MissionRow : public pf::Sprite {
public:
    static constexpr double DELAY = 3;     // seconds before the check mark and the sound
    static constexpr double DURATION = 2;  // seconds of each step of the animation
    static constexpr double LINE_H = 25;
    static constexpr double LABEL_X = 30;
    static constexpr double CHECKMARK_Y = 3;

    MissionRow(GUIContext& context, const MissionBook& missions, MissionType missionType);
    ~MissionRow() override;
    MissionRow(const MissionRow&) = delete;
    MissionRow& operator=(const MissionRow&) = delete;

    // The completion animation of the visible row at `index`: the list scrolls so that the row at
    // `offset` takes the focused line; complete: this row's mission is the one completed.
    void animate(int index, int offset, bool complete);
    // Full alpha, the check mark as the mission's state has it.
    void focus();
    bool completedPreviously() const;

    const MissionType mission;
    std::unique_ptr<RTextField> textfield;
    std::unique_ptr<Renderable> checkmark;

private:
    GUIContext& context_;
    const MissionBook& missions_;
};

}  // namespace bh
