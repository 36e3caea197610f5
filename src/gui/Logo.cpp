/*
 * Draws the two words of the title artwork side by side into one panel, starts it transparent,
 * fades it in on each animated show with a sound only the first time, and re-centres it on resize.
 */
#include "gui/Logo.h"

#include "core/Settings.h"
#include "gui/GUIContext.h"

namespace bh {

Logo::Logo(GUIContext& context) : GUIBase(context) {
    renderer.drawTexturedRectFixedSize("menu-logo-bren", 0, 0);
    renderer.drawTexturedRectFixedSize("menu-logo-havlin", SECOND_WORD_X, 0);
    setAlpha(0);
}

void Logo::show(bool instant) {
    if (!instant) {
        setAlpha(0);
        if (_firstShow) {
            context_.sound(Sfx::logo_sound);
            _firstShow = false;
        }
    }
    GUIBase::show(instant);
}

void Logo::handleResize() {
    GUIBase::handleResize();
    setX(Settings::STAGE_W / 2.0 - 315 + 15);
    setY(Settings::STAGE_H / 2.0 - 52.5 - 40);
}

}  // namespace bh
