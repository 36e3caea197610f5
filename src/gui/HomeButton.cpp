/*
 * Sets up the home icon as an 85 by 65 clickable button.
 */
#include "gui/HomeButton.h"

namespace bh {

HomeButton::HomeButton(GUIContext& context) : GUIBase(context) {
    setClickBox(0, 0, CLICK_W, CLICK_H);
    renderer.drawTexturedRectFixedSize("home", 0, 0);
    setButtonMode(true);
    setMouseChildren(false);
}

}  // namespace bh
