#pragma once
// The makers of the jobs a new minion starts with, installed by the jobs layer (which sits above
// this one): the idle job of every minion and the instant builder's own job.

#include <functional>

namespace bh {

class Minion;
class MinionJob;
class Station;

class CrewHooks {
public:
    using JobMaker = std::function<MinionJob*(Minion&, Station&)>;

    static void setIdleJobMaker(JobMaker maker);
    static void setInstantJobMaker(JobMaker maker);
    // Back to nothing installed.
    static void reset();

    // A planned job for the minion. Throws std::logic_error when no maker is installed.
    static MinionJob* makeIdleJob(Minion& minion, Station& station);
    static MinionJob* makeInstantJob(Minion& minion, Station& station);
};

}  // namespace bh
