#pragma once
// The wave schedule's saved state: the last wave spawned, the countdown to the next, whether the
// schedule runs and whether the coming wave has been announced. Saved as a record of its own (the
// save store keeps it under its "enemies" key), never in the saved-object table.

#include "save/Serializable.h"

namespace bh {

class EnemyManagerState : public Serializable {
public:
    // Waves beyond this are refused on load: each wave brings more enemies than the last, and no
    // game gets near it.
    static constexpr int kMaxSavedWave = 10000;
    // A countdown beyond this is refused on load too: no wave waits that long (the first waits 150 s).
    static constexpr double kMaxSavedCooldown = 10000;

    // Before the first wave: -1, the first countdown (150 s), disabled, not warned.
    EnemyManagerState();

    int wave = -1;          // the last wave spawned: -1 none yet, 0 the scouts, then worm waves
    double cooldown = 0.0;  // seconds until the next wave
    bool enabled = false;   // the schedule runs
    bool warned = false;    // the coming wave has been announced

    // "wave", "cooldown", "enabled", "warned"; missing keys read as 0, 0, false and false (a record
    // without "wave" restores wave 0). A wave below -1 or above kMaxSavedWave, or a
    // countdown above kMaxSavedCooldown, fails the load.
    void archive(Archive& a) override;
};

}  // namespace bh
