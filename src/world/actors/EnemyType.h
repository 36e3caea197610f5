#pragma once
// The kinds of flying enemies, saved by index.

namespace bh {

enum class EnemyType { none = -1, scout = 0, worm = 1, pyramid = 2 };

inline constexpr int kEnemyTypeCount = 3;

}  // namespace bh
