#pragma once
// Research: a minion decodes a monolith, wandering over its cells and adding a little to the
// research on every arrival, under a sweeping laser; it leaves once the monolith is decoded.

#include "world/tasks/BaseTask.h"

namespace bh {

class ResearchTask : public BaseTask {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.tasks.ResearchTask";
    // The laser's phase in radians per second of the minion's age.
    static constexpr double LASER_PERIOD = 2.5;

    ResearchTask(Minion* worker, Station* owner);
    explicit ResearchTask(Blank blank);

    // The research sound has played in the current sweep (true at first, so a sweep under way
    // when the job begins stays silent). Not saved: a loaded job starts with true.
    bool triggeredLaserSound = true;

    // The job has a target and the minion stands in its monolith.
    bool isWorking() const;
    // 0 while the phase's cosine is negative, else rising from 0 to 1 over the sweep.
    double laserProgress() const;
    // Widens over the first quarter of the sweep, full, narrows over the last; at most 1.
    double laserWidth() const;

    // Built, owned monoliths still being decoded with fewer than 3 other researchers; the fewest
    // researchers first, then the nearest.
    double scoreHomeRoom(Room& room) override;
    // The home itself.
    double scoreSourceRoom(Room& room) override;
    void arriveAtHome() override;
    void arriveAtSource() override;
    // The periodic re-plan, the laser's sound, whether the minion stands in its home.
    void update(double dt, bool force) override;

    std::string_view classPath() const override { return kClassPath; }
    void archive(Archive& a) override;

private:
    // Adds to the research, then on to a random cell; a decoded monolith sends the minion away.
    void research();
};

}  // namespace bh
