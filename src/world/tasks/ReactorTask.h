#pragma once
// Engineering: a minion wanders inside a reactor and pushes its production on every arrival; it
// leaves for another reactor once this one's energy store is full.

#include "world/tasks/BaseTask.h"

namespace bh {

class ReactorTask : public BaseTask {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.tasks.ReactorTask";

    ReactorTask(Minion* worker, Station* owner);
    explicit ReactorTask(Blank blank);

    // Built reactors that can still produce; emptier, nearer and quieter ones first.
    double scoreHomeRoom(Room& room) override;
    // The home itself.
    double scoreSourceRoom(Room& room) override;
    void arriveAtHome() override;
    void arriveAtSource() override;

    std::string_view classPath() const override { return kClassPath; }
    void archive(Archive& a) override;

private:
    void boost(Room* arrivedIn);
    // On to a random cell of the home; a full store sends the minion elsewhere.
    void wanderOn();
};

}  // namespace bh
