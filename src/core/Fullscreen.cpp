/*
 * Switches full screen through a window pointer that stays null until set. Every call does nothing
 * without a window, and enable and disable only reach the window when its state would change.
 */
#include "core/Fullscreen.h"

#include "core/ServiceRegistry.h"
#include "platform/Backend.h"

namespace bh {

pf::Window* Fullscreen::window_ = nullptr;

namespace {

// In the registry, reset clears the window, and atStart returns true while no window is set.
const ServiceRegistration kRegistration({
    .name = "Fullscreen",
    .reset = [] { Fullscreen::setWindow(nullptr); },
    .atStart = [] { return !Fullscreen::hasWindow(); },
});

}  // namespace

void Fullscreen::setWindow(pf::Window* window) { window_ = window; }

bool Fullscreen::enabled() { return window_ != nullptr && window_->fullScreen(); }

void Fullscreen::enable() {
    if (window_ != nullptr && !enabled()) window_->setFullScreen(true);
}

void Fullscreen::disable() {
    if (window_ != nullptr && enabled()) window_->setFullScreen(false);
}

void Fullscreen::toggle() {
    if (enabled()) {
        disable();
    } else {
        enable();
    }
}

void Fullscreen::set(bool value) {
    if (value) {
        enable();
    } else {
        disable();
    }
}

}  // namespace bh
