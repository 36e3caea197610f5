#pragma once
// Compares the wave schedule with a wave number (waves count from 0; -1 before the first):
//   default:                the latest beaten wave is at least `wave`;
//   before:                 the latest wave started is at most `wave`;
//   countCompleted:         the latest wave is beaten and is at least `wave`;
//   before, countCompleted: the latest wave is beaten and is at most `wave`.
// So wave 27 with countCompleted holds once the 28th wave is beaten, and not while the next runs.

#include "tutorial/requirements/Requirement.h"

namespace bh {

class EnemyWave : public Requirement {
public:
    explicit EnemyWave(int wave, bool before = false, bool countCompleted = false)
        : _wave(wave), _before(before), _countCompleted(countCompleted) {}

    bool test() const override;

    const int _wave;
    const bool _before;
    const bool _countCompleted;
};

}  // namespace bh
