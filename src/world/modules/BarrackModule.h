#pragma once
// Quarters turn food into new minions: 2 food and 4 s each, in fair turns among the built quarters
// (only those that have started the fewest may start the next) and up to a crew limit of 2 plus 2
// per quarters room. Food is asked for (the food limit rises to 2) only while a minion is in
// production; a started minion is always finished, even past the limit.

#include "world/modules/ModuleBase.h"

namespace bh {

class BarrackModule : public ModuleBase {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.modules.BarrackModule";
    static constexpr double kTurnEvery = 5.0;       // seconds between two turn checks
    static constexpr int kNoneStartedYet = 100000;  // the fewest started, before any is seen
    static constexpr int kBaseCrew = 2;             // the crew limit without quarters

    explicit BarrackModule(Room* room);
    explicit BarrackModule(Blank blank);

    int minionsProduced = 0;  // minions started here, the one in production included
    bool producingMinion = false;
    double countCooldown = 0.0;  // until the next turn check
    int numBarracks = 0;         // built quarters found at the last turn check

    // 2 + MINIONS_PER_BARRACK x numBarracks.
    virtual int getMaxMinions() const;
    // The room holds a new minion's food.
    virtual bool hasResources() const;
    // The turn check: a room whose turn it is starts a minion while the crew is below the limit.
    virtual void countMinions();

    double progressSpeed() const override;
    std::string info() const override;
    // The new minion on a random cell of the room, its food used, then the next turn check.
    void completeProgress() override;
    bool canProgress() const override;
    void update(double dt) override;

    std::string_view classPath() const override { return kClassPath; }
    void archive(Archive& a) override;
};

}  // namespace bh
