/*
 * Owns the bar and the hint and adds them in that order, so the hint is drawn above the bar. Input
 * is switched off for the whole layer.
 */
#include "gui/TutorialView.h"

namespace bh {

TutorialView::TutorialView(GUIContext& context, TutorialManager* tutorialManager)
    : GUIBase(context), tutorial(tutorialManager) {
    bar = std::make_unique<MessageBar>(context_);
    bar->setName("bar");
    addChild(*bar);
    setMouseChildren(false);
    setMouseEnabled(false);
    swipe = std::make_unique<TutorialSwipe>(context_);
    swipe->setName("swipe");
    addChild(*swipe);
}

}  // namespace bh
