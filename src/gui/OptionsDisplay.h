#pragma once
// The options: one of the main menu's sub-panels, a small grid of rows each bound by name to a
// run-time setting. Four switches (colour-blind colours, music, tutorial messages, full screen), the
// screen scaling that cycles through its choices, and clearing the completed missions, which acts
// only after a two-second hold. Each change applies at once and is saved at once.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/GUIBase.h"
#include "gui/OptionsActions.h"
#include "gui/OptionsRow.h"

namespace bh {

class BuildManager;

class OptionsDisplay : public GUIBase {
public:
    static constexpr double ROW_SLIDE = 50;  // the rows slide in from this far left of their places
    static constexpr double ROW_FIRST_DELAY = 0.5;
    static constexpr double ROW_STAGGER = 0.25;  // seconds between two rows' slide-ins
    static constexpr double ROW_SLIDE_SECONDS = 1;

    OptionsDisplay(GUIContext& context, BuildManager& build);

    // The rows in the order they were added.
    std::vector<std::unique_ptr<OptionsRow>> options;

    // What the rows change beyond the interface (see OptionsActions).
    void setActions(OptionsActions actions) { actions_ = std::move(actions); }

    // Shows at once and slides the rows in one after another (an instant show leaves them in place).
    void show(bool instant = false) override;
    void handleResize() override;

    // The screen scaling's value text: "auto", "standard", "big", "bigger" or "small".
    std::string toggleScreenScalingLabel() const;
    void handleToggleScreenScaling();
    // Bound to no row.
    void handleToggleAchievements();
    void handleClearMissions();
    void handleToggleFullscreen();
    void handleToggleColorblind();
    void handleToggleTutorial();
    void handleToggleMusic();
    OptionsRow& add(const std::string& label, std::string_view key, bool doToggle, OptionsRow::Action callb,
                    bool requireHold = false, OptionsRow::ValueText labelCallb = {});

private:
    void save() const;

    BuildManager& _build;
    OptionsActions actions_;
};

}  // namespace bh
