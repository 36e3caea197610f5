/*
 * Reads the kill-test variable's value as a step and a save number, then counts flush steps at run
 * time to report when that step of that save is reached. kSteps is the one table behind parsing,
 * naming and the error message's list.
 */
#include "app/KillAtSaveStep.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <utility>

namespace app {
namespace {

using Step = KillAtSaveStep::Step;

constexpr std::array<std::pair<Step, std::string_view>, 5> kSteps{{
    {Step::temporaryWritten, "temporary-written"},
    {Step::backupCopyWritten, "backup-copy-written"},
    {Step::backupRenamed, "backup-renamed"},
    {Step::storeRenamed, "store-renamed"},
    {Step::folderSynced, "folder-synced"},
}};

std::string stepList() {
    std::string list;
    for (const auto& [step, name] : kSteps) list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

}  // namespace

KillAtSaveStep KillAtSaveStep::parse(std::string_view text) {
    // The last colon splits the value: "store-renamed:2" gives the name "store-renamed" and the
    // count "2".
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) {
        throw std::invalid_argument("expected <step>:<save>, for example store-renamed:2");
    }
    const std::string_view stepName = text.substr(0, colon);
    const std::string_view count = text.substr(colon + 1);
    const auto known = std::find_if(kSteps.begin(), kSteps.end(), [&](const auto& s) { return s.second == stepName; });
    if (known == kSteps.end()) {
        throw std::invalid_argument("unknown step \"" + std::string(stepName) + "\": the steps are " + stepList());
    }
    int save = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), save);
    // The end check refuses trailing text such as "2x", and save < 1 refuses "0" and "-3".
    if (count.empty() || error != std::errc() || end != count.data() + count.size() || save < 1) {
        throw std::invalid_argument("the save \"" + std::string(count) + "\" is not a whole number from 1 on");
    }
    return KillAtSaveStep(known->first, save);
}

std::string_view KillAtSaveStep::nameOf(Step step) {
    for (const auto& [known, name] : kSteps) {
        if (known == step) return name;
    }
    return "?";
}

bool KillAtSaveStep::reached(Step step) {
    // The count goes up before the comparison, so with folder-synced:2 the second temporaryWritten
    // sets savesBegun_ to 2 and that flush's folderSynced returns true.
    if (step == Step::temporaryWritten) ++savesBegun_;
    return step == step_ && savesBegun_ == save_;
}

}  // namespace app
