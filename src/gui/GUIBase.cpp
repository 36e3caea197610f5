/*
 * Implements the shared show and hide logic. Each show or hide sets a transition state and tweens
 * the panel towards the subclass's values, and the tween's completion sets the final state. A
 * resize replays the present direction instantly.
 */
#include "gui/GUIBase.h"

#include "gui/GUIContext.h"
#include "platform/DisplayTweens.h"

namespace bh {

// Starts invisible, in line with the initial HIDDEN state.
GUIBase::GUIBase(GUIContext& context) : context_(context) { setVisible(false); }

// Stops this panel's tweens, whose completion callbacks capture this, so none of them fires after
// destruction.
GUIBase::~GUIBase() { context_.tweens.stop(this); }

void GUIBase::handleShowComplete() { state = SHOWING; }

void GUIBase::handleHideComplete() {
    // Visibility is dropped only once the hide tween has finished, so the fade or slide stays on
    // screen.
    state = HIDDEN;
    setVisible(false);
}

void GUIBase::show(bool instant) {
    state = SHOWTRANSITION;
    setVisible(true);
    pf::DisplayTweens::to(context_.tweens, *this, instant ? INSTANT_DURATION : durationShow, getShowValues())
        .ease(pf::Ease::QuadOut)
        .autoVisible(true)
        .onComplete([this] { handleShowComplete(); });
}

void GUIBase::hide(bool instant) {
    state = HIDETRANSITION;
    pf::DisplayTweens::to(context_.tweens, *this, instant ? INSTANT_DURATION : durationHide, getHideValues())
        .ease(pf::Ease::QuadIn)
        .autoVisible(true)
        .onComplete([this] { handleHideComplete(); });
}

void GUIBase::handleResize() {
    // A panel caught mid-transition snaps to the end it was heading for.
    if (state == SHOWTRANSITION || state == SHOWING) {
        show(true);
    } else {
        hide(true);
    }
}

}  // namespace bh
