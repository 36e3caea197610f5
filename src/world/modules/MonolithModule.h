#pragma once
// A monolith's research: only researchers' arrivals move it; once it passes 1 the monolith's
// upgrade is granted, once, and the progress rests at exactly 1. It counts the researchers standing
// on the monolith's cells.

#include "world/modules/CountedMinionModule.h"

namespace bh {

class MonolithRoom;

class MonolithModule : public CountedMinionModule {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.modules.MonolithModule";

    // `room` must be a monolith room.
    explicit MonolithModule(Room* room);
    explicit MonolithModule(Blank blank);

    bool _unlocked = false;
    MonolithRoom* _monolithRoom = nullptr;

    // RESEARCH_SPEED (0): only arrivals move the research.
    double progressSpeed() const override;
    // The upgrade's description, then "unlocked" or the share decoded.
    std::string info() const override;
    // The research is done: the upgrade is granted and the progress pinned to 1.
    void completeProgress() override;
    // Not yet unlocked.
    bool canProgress() const override;
    // Based here, on the research job, and standing on a cell of the monolith.
    bool testMinion(const Minion& minion) const override;

    std::string_view classPath() const override { return kClassPath; }
    // A loaded unlocked monolith stays unlocked and grants nothing again.
    void archive(Archive& a) override;
};

}  // namespace bh
