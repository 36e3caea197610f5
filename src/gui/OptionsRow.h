#pragma once
// One row of the options panel: a label and the value of the run-time setting it is bound to by name
// ("on", "off" or a text of its own). A click inverts a switch's setting and runs the row's action; a
// row that asks for a hold acts only once the pointer has been held on it for two seconds.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "gui/BarTextButton.h"
#include "platform/Geometry.h"

namespace pf {
class Event;
class Stage;
}  // namespace pf

namespace bh {

class OptionsRow : public BarTextButton {
public:
    static constexpr std::uint32_t COLOR_ON = 0xA1B3CA;
    static constexpr std::uint32_t COLOR_OFF = 0x6D7989;
    static constexpr std::uint32_t HIGHLIGHT_COLOR = 0xD1DADD;
    static constexpr double HIGHLIGHT_ALPHA = 0.1;
    static constexpr int TEXT_SIZE = 22;
    static constexpr double ROW_HEIGHT = 42;  // two rows side by side on each line
    static constexpr double COLUMN_X = 140;   // the left and right columns sit this far from the middle
    static constexpr double LABEL_X = -175;
    static constexpr double HOLD_LABEL_X = -250;  // a hold row's longer label starts further left
    // The value stands a little right of the row's origin, so that the longest label ("tutorial
    // messages") keeps a word's gap before it in the game's font.
    static constexpr double VALUE_X = 10;
    static constexpr double HOLD_SECONDS = 2;
    static constexpr double HOLD_BOX_X = -268;     // a hold row's box starts this far left
    static constexpr double HOLD_BOX_MARGIN = 18;  // and reaches this far past its label's end

    using Action = std::function<void()>;
    using ValueText = std::function<std::string()>;

    // key: the run-time setting shown and switched ("" for none); doToggle: a click inverts it;
    // callb: the action after a click (or after the hold); labelCallb: the value text instead of
    // "on"/"off".
    OptionsRow(GUIContext& context, int rowIndex, const std::string& label, std::string_view settingKey, bool toggles,
               Action action, bool holds, ValueText valueText);
    ~OptionsRow() override;

    bool centered = false;  // in the middle column; set by the panel
    double progress = 0;    // the hold: 0 up to HOLD_SECONDS while the pointer is held on a hold row
    bool mouseDown = false;
    ValueText labelCallb;
    bool requireHold = false;
    bool doToggle = false;
    Action callb;
    std::string key;
    std::unique_ptr<RTextField> valuelabel;  // none on a hold row

    // Rows are never shown through the panel base, so a resize, which re-applies their hidden state,
    // must not hide them: hiding does nothing.
    void hide(bool instant = false) override;
    // Where the row rests: the left or right column by its index, or the middle.
    double get_homeX() const;
    void updateText();
    void handleHoldComplete();
    void handleMouseUp(pf::Event* event);
    pf::Rect getClickBounds() const;
    void handleMouseDown(pf::Event* event);
    void handleClick(pf::Event* event);
    void toggleValue();
    // The setting's value as a switch: a number counts by its whole part, a missing value as off.
    bool getValue() const;

private:
    void stopListeningToStage();

    pf::Stage* listeningStage_ = nullptr;  // while the pointer is held on the row
};

}  // namespace bh
