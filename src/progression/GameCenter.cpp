#include "progression/GameCenter.h"

#include "core/Settings.h"

namespace bh {

bool GameCenter::initialized_ = false;
bool GameCenter::resetSeen_ = false;
bool GameCenter::reportsEnabled_ = false;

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
