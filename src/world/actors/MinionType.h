#pragma once
// The kind of minion a queued spawn makes. Saved as its index; `null` (-1) is the saved "none
// given", while `none` (0) marks a queued resource drop.

namespace bh {

enum class MinionType : int {
    null = -1,
    none = 0,
    normal,
    instabuilder,
};

inline constexpr int kMinionTypeCount = 3;

}  // namespace bh
