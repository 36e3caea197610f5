#pragma once
// Enemy waves a test sets by hand: the numbers and the countdown the interface reads, and the wave
// events sent when the test says.

#include "core/EnemyEvent.h"
#include "gui/WaveSchedule.h"
#include "platform/EventDispatcher.h"

namespace bh::test {

class ScriptedWaves : public WaveSchedule {
public:
    pf::EventDispatcher& waveEvents() override { return events; }
    int get_wave() const override { return wave; }
    int get_completedWave() const override { return completedWave; }
    // As the game counts them: 2 for the first wave, then one more every second wave.
    int getWaveEnemyCount(int w) const override { return w == 0 ? 2 : w / 2 + 1; }
    double get_progress() const override { return progress; }

    // The next wave begins.
    void start() {
        ++wave;
        send(EnemyEvent::WAVE_START);
    }
    // The running wave is beaten.
    void complete() {
        completedWave = wave;
        send(EnemyEvent::WAVE_COMPLETE);
    }

    pf::EventDispatcher events;
    int wave = -1;
    int completedWave = -1;
    double progress = 0;

private:
    void send(const char* type) {
        EnemyEvent event(type);
        events.dispatchEvent(event);
    }
};

}  // namespace bh::test
