#pragma once
// The enemy waves as the interface reads them, before the station has any: no wave has started and
// the countdown stands at its beginning.

#include "gui/WaveSchedule.h"
#include "platform/EventDispatcher.h"

namespace bh {

class QuietWaves : public WaveSchedule {
public:
    pf::EventDispatcher& waveEvents() override { return events_; }
    int get_wave() const override { return -1; }
    int get_completedWave() const override { return -1; }
    int getWaveEnemyCount(int) const override { return 0; }
    double get_progress() const override { return 0; }

private:
    pf::EventDispatcher events_;
};

}  // namespace bh
