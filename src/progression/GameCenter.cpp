#include "progression/GameCenter.h"

#include "core/ServiceRegistry.h"
#include "core/Settings.h"

namespace bh {

bool GameCenter::initialized_ = false;
bool GameCenter::resetSeen_ = false;
bool GameCenter::reportsEnabled_ = false;

namespace {

const ServiceRegistration kRegistration({
    .name = "GameCenter",
    .reset = &GameCenter::reset,
    .atStart = [] { return !GameCenter::initialized() && !GameCenter::resetSeen() && !GameCenter::reportsEnabled(); },
});

}  // namespace

void GameCenter::init() { initialized_ = true; }

void GameCenter::onReset() {
    if (resetSeen_) return;
    resetSeen_ = true;
    reportsEnabled_ = Settings::ACHIEVEMENTS_ENABLED;
}

void GameCenter::reset() {
    initialized_ = false;
    resetSeen_ = false;
    reportsEnabled_ = false;
}

}  // namespace bh
