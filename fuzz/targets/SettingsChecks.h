#pragma once
// What must hold of the run-time settings after any outside input set them.

#include "fuzz/FuzzTargets.h"

namespace fuzz {

class SettingsChecks {
public:
    SettingsChecks() = delete;

    // Every Float setting finite, the forced screen scale automatic or in range, an autosave
    // period above 0, and a stage inside int and above 0 for small, usual and huge windows.
    static Verdict check();
};

}  // namespace fuzz
