/*
 * Forwards each TutorialPanels call to the GUIManager it was given. The bar methods go to
 * gui_.tutorial->bar, the swipe methods to gui_.tutorial->swipe and the picker pulse to
 * gui_.roomtype. It keeps no state beyond that reference, so the GUIManager must outlive it.
 */
#include "tutorial/GUITutorialPanels.h"

#include "gui/GUIManager.h"

namespace bh {

const std::string& GUITutorialPanels::barMessage() const { return gui_.tutorial->bar->get_message(); }

bool GUITutorialPanels::barInTransition() const { return gui_.tutorial->bar->get_inTransition(); }

bool GUITutorialPanels::barIsShowing() const { return gui_.tutorial->bar->get_isShowing(); }

void GUITutorialPanels::setBarMessage(const std::string& message) { gui_.tutorial->bar->setMessage(message); }

void GUITutorialPanels::showBar() { gui_.tutorial->bar->show(); }

void GUITutorialPanels::hideBar(bool instant) { gui_.tutorial->bar->hide(instant); }

// The hint counts as running while the swipe panel reports get_hasSwipe.
bool GUITutorialPanels::swipeRunning() const { return gui_.tutorial->swipe->get_hasSwipe(); }

void GUITutorialPanels::swipe(TaskType fromTask, TaskType toTask) { gui_.tutorial->swipe->swipe(fromTask, toTask); }

void GUITutorialPanels::stopSwipe() { gui_.tutorial->swipe->stop(); }

void GUITutorialPanels::drawPickerHighlight(CellType type, double time) { gui_.roomtype->drawHighlight(type, time); }

}  // namespace bh
