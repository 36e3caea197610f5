#pragma once
// The missions list: a title and the missions as lines with a check mark, a few at a time, centred
// on the mission to do next. The main menu shows one as its default sub-panel (menu mode). The
// interface manager shows another over the paused game when a mission is completed (in-game mode):
// over a dark veil it fades in, checks the completed mission, scrolls on to the next one and,
// 11 seconds after it began, fades out by itself and runs the step it was given (the ending, when
// the completion finished a mission level).
//
// Which lines show: the missions of every level up to one above the highest complete level, and
// every mission done before; once level 0 is complete its missions go; at most four lines, dropping
// missions done before first and then from the end of the list. A completion shows its mission
// whatever these rules say, on the focused line, without the four-line limit.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "gui/GUIBase.h"
#include "gui/MissionRow.h"
#include "gui/RTextField.h"
#include "platform/Sprite.h"

namespace bh {

class MissionBook;

class MissionDisplay : public GUIBase {
public:
    static constexpr double SHOW_SECONDS = 3;
    static constexpr double SLIDE = 50;               // units the list slides left while it fades in
    static constexpr double COMPLETION_SECONDS = 11;  // from a completion to the fade out
    static constexpr int MAX_ROWS = 4;
    static constexpr std::uint32_t VEIL_COLOR = 0x07080B;
    static constexpr double VEIL_ALPHA = 0.85;

    MissionDisplay(GUIContext& context, const MissionBook& missions, bool inMenuMode);
    ~MissionDisplay() override;

    void show(bool instant = false) override;
    void handleResize() override;

    // Recomputes which lines show and where; focused on `mission` when given, else on the next
    // mission to do.
    void updateMissionList(std::optional<MissionType> mission = std::nullopt);
    // Plays the completion of `mission`; `onComplete` (or none) runs as the panel starts to hide.
    void completeMission(MissionType mission, std::function<void()> onComplete);
    // The visible lines before the line of `mission`; 0 when no line holds it.
    int getMissionIndex(std::optional<MissionType> mission) const;
    // The visible lines before the first mission, other than `except`, not yet completed; 0 when all are.
    int getMissionListOffset(std::optional<MissionType> except) const;

    bool inMenuMode() const { return _inMenuMode; }
    const std::vector<std::unique_ptr<MissionRow>>& rows() const { return _rows; }
    pf::Sprite& container() const { return *_container; }
    Renderable& fade() const { return *_fade; }

private:
    void updateMissionVisibility(std::optional<MissionType> mission);
    void handleCompletMissionTransitionComplete();

    const MissionBook& _missions;
    const bool _inMenuMode;
    std::function<void()> _onCompleteCallback;
    std::unique_ptr<Renderable> _fade;
    std::unique_ptr<pf::Sprite> _container;
    std::unique_ptr<RTextField> title_;
    std::vector<std::unique_ptr<MissionRow>> _rows;
};

}  // namespace bh
