#pragma once
// A clickable text with an optional atlas icon: a padded invisible hit area, the hand cursor, a
// hover sound and a faint tint on hover. It does not act on clicks itself; its owner listens for
// "click" on it.

#include <cstdint>
#include <memory>
#include <string>

#include "gui/GUIBase.h"
#include "gui/RTextField.h"

namespace pf {
class Event;
}

namespace bh {

class TextButton : public GUIBase {
public:
    static constexpr double PADDING = 10;
    static constexpr std::uint32_t HOVER_TINT = 0x0FFFFF;
    static constexpr double HOVER_STRENGTH = 0.1;
    static constexpr double HOVER_SECONDS = 0.2;

    TextButton(GUIContext& context, const std::string& text, std::uint32_t color, int size = 28,
               const std::string& iconName = "", int iconX = 0, int iconY = 0, double iconGap = 7,
               double padding = PADDING);
    ~TextButton() override;

    std::unique_ptr<Renderable> icon;  // none without an icon name
    double padding = PADDING;
    std::unique_ptr<RTextField> textfield;

    virtual void handleRollOut(pf::Event* event);
    virtual void handleRollOver(pf::Event* event);
    // Animated show or hide, only when the visible flag changes. (It hides the display object's
    // setVisible on purpose: callers of a button ask for the animation.)
    void setVisible(bool value);
    // The label's text: the given text and one blank.
    const std::string& get_text() const;
    const std::string& set_text(const std::string& value);
};

}  // namespace bh
