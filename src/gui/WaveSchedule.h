#pragma once
// What the interface reads of the enemy waves: the wave numbers, the size of a wave, the countdown
// to the next one, and the dispatcher of the wave events ("gameevent_wave_start",
// "gameevent_wave_complete"). The game root hands the interface the enemy waves through it.

namespace pf {
class EventDispatcher;
}

namespace bh {

class WaveSchedule {
public:
    virtual ~WaveSchedule() = default;

    // Sends the wave events.
    virtual pf::EventDispatcher& waveEvents() = 0;
    // The latest wave started, from 0; -1 before the first.
    virtual int get_wave() const = 0;
    // The latest wave beaten; -1 before the first.
    virtual int get_completedWave() const = 0;
    virtual int getWaveEnemyCount(int wave) const = 0;
    // The elapsed share of the countdown to the next wave, 0 to 1.
    virtual double get_progress() const = 0;
};

}  // namespace bh
