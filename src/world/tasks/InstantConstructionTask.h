#pragma once
// The instant builder's job: walk to a room under construction (never a corridor), complete it on
// arrival without deliveries, and die.

#include "world/tasks/ConstructionTask.h"

namespace bh {

class InstantConstructionTask : public ConstructionTask {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.tasks.InstantConstructionTask";

    InstantConstructionTask(Minion* builder, Station* owner);
    explicit InstantConstructionTask(Blank blank);

    // The home itself is the source: the builder walks straight to its entrance.
    double scoreSourceRoom(Room& room) override;
    double scoreHomeRoom(Room& room) override;
    // Completes the home and ends the builder.
    void arriveAtHome() override;

    std::string_view classPath() const override { return kClassPath; }
};

}  // namespace bh
