#pragma once
// A button of a menu bar: an enabled flag (a disabled button is dimmed, silent and shows the arrow
// cursor) and a staggered slide-in, so that the buttons of a row arrive one after another.

#include <cstdint>
#include <string>

#include "gui/TextButton.h"

namespace bh {

class BarTextButton : public TextButton {
public:
    static constexpr double SLIDE_DISTANCE = 60;
    static constexpr double STAGGER_SECONDS = 0.2;  // per position in the row
    static constexpr double SLIDE_SECONDS = 1;
    static constexpr double LABEL_AFTER_ICON = 30;
    static constexpr double DISABLED_ALPHA = 0.6;

    BarTextButton(GUIContext& context, const std::string& text, std::uint32_t color, int size = 28,
                  const std::string& iconName = "", int iconY = 0);

    int index = 0;  // position in the row, set by the bar

    void handleRollOut(pf::Event* event) override;
    void handleRollOver(pf::Event* event) override;
    void show(bool instant = false) override;
    // The dimmed look follows at the next show.
    void set_enabled(bool value);
    bool get_enabled() const { return _enabled; }

private:
    bool _enabled = true;
};

}  // namespace bh
