#pragma once
// The running game in one line near the menu's top left corner: its mode, the time played and the
// waves survived. The game root writes `time` and `wave` every frame; the text is made at each show.

#include <memory>
#include <string>

#include "gui/GUIBase.h"
#include "gui/RTextField.h"

namespace bh {

class TimeDisplay : public GUIBase {
public:
    static constexpr double SHOWN_X = 20;
    static constexpr double SLIDE_FROM_X = -50;
    static constexpr double MIN_TIME = 2;  // seconds; a younger game shows nothing

    explicit TimeDisplay(GUIContext& context);

    int wave = -1;    // the last completed wave, from 0; negative while none is
    double time = 0;  // the core's age in seconds
    std::unique_ptr<RTextField> textfield;

    Values getShowValues() const override { return {{"alpha", 1}, {"x", SHOWN_X}}; }
    void show(bool instant = false) override;

    // The label's text for a game of `seconds` in `gameMode` after `wave` completed waves.
    static std::string format(double seconds, int gameMode, int wave);
};

}  // namespace bh
