#pragma once
// For the kill test (scripts/kill-during-save): the program ends itself with SIGKILL exactly at one
// step of one of its saves, as a crash or a power cut at that moment would. Asked for with the
// environment variable BRENHAVLIN_KILL_AT_SAVE_STEP=<step>:<n>: the step is temporary-written,
// backup-copy-written, backup-renamed, store-renamed or folder-synced, and n counts the saves of
// this run, from 1, that wrote their temporary file. Unset or empty, nothing is killed.

#include <string>
#include <string_view>

#include "platform/KeyValueStore.h"

namespace app {

class KillAtSaveStep {
public:
    using Step = pf::KeyValueStore::FlushStep;

    static constexpr const char* VARIABLE = "BRENHAVLIN_KILL_AT_SAVE_STEP";

    // The variable's value; throws std::invalid_argument saying what is wrong with it.
    static KillAtSaveStep parse(std::string_view text);
    // The step's name as the variable spells it.
    static std::string_view nameOf(Step step);

    // Called at every step of every flush, in order: whether this is the step asked for. A flush
    // begins with its temporary file, so each temporaryWritten counts one more save.
    bool reached(Step step);

    Step step() const { return step_; }
    int save() const { return save_; }

private:
    KillAtSaveStep(Step step, int save) : step_(step), save_(save) {}

    Step step_;
    int save_;
    int savesBegun_ = 0;
};

}  // namespace app
