/*
 * Only the full constructor sets serializecomplex; the Blank form leaves it to Serializable.
 */
#include "actors/MinionJob.h"

namespace bh {

MinionJob::MinionJob(TaskType kind, Minion* worker, Station* owner) : station(owner), type(kind), minion(worker) {
    serializecomplex = true;
}

MinionJob::MinionJob(Blank blank) : Serializable(blank) {}

}  // namespace bh
