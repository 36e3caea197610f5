#pragma once
// A minion brought by the instabuilders upgrade: twice as fast, without a weapon, bound for life to
// its own construction job. It is not controllable, so the player cannot reassign it and it does
// not count as crew (it neither keeps the station alive nor fills quarters).

#include "world/actors/Minion.h"

namespace bh {

class InstaBuilder : public Minion {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.actors.InstaBuilder";

    InstaBuilder(Station* owner, Cell* cell);
    explicit InstaBuilder(Blank blank);

    bool controllable() const override { return false; }
    void playSpawnSound() override;
    void playDeathSound() override;
    // An instant builder carries nothing and keeps its job.
    void pickUp(Resource resource, Inventory& inventory) override;
    void setTask(BaseTask* job) override;

    std::string_view classPath() const override { return kClassPath; }
};

}  // namespace bh
