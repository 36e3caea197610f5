#pragma once
// The tutorial's layer of the interface: the message bar and, above it, the swipe hint. It takes no
// pointer input, so the panels and the field beneath stay usable.

#include <memory>

#include "gui/GUIBase.h"
#include "gui/MessageBar.h"
#include "gui/TutorialSwipe.h"

namespace bh {

class TutorialManager;

class TutorialView : public GUIBase {
public:
    // tutorial: the tutorial that drives the view; not used by the view itself.
    TutorialView(GUIContext& context, TutorialManager* tutorial);

    TutorialManager* tutorial;
    std::unique_ptr<MessageBar> bar;
    std::unique_ptr<TutorialSwipe> swipe;
};

}  // namespace bh
