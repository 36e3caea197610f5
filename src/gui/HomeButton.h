#pragma once
// The in-game way back to the menu: an icon in the top left corner that slides in from the left.
// Its owner listens for its clicks.

#include "gui/GUIBase.h"

namespace bh {

class HomeButton : public GUIBase {
public:
    static constexpr double CLICK_W = 85;
    static constexpr double CLICK_H = 65;
    static constexpr double HIDDEN_X = -53;

    explicit HomeButton(GUIContext& context);

    Values getShowValues() const override { return {{"x", 0}}; }
    Values getHideValues() const override { return {{"x", HIDDEN_X}}; }
};

}  // namespace bh
