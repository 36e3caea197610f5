#pragma once
// The game-over message: ready once the game is lost, never finishing, so it stays up until the
// next reset. Its text tells how long the station lasted, worked out anew each time it is read:
// "game over. you survived for 12 minutes (3 waves)." (minute and wave in the singular for 1).

#include "tutorial/TutorialStep.h"

namespace bh {

class BuildManager;
class EnemyManager;

class EndGameStep : public TutorialStep {
public:
    EndGameStep();

    void init(const RequirementContext& context) override;
    std::string get_message() const override;

    // The text for a core age in seconds and the number of the latest beaten wave (-1 for none).
    static std::string messageFor(double coreAge, int completedWave);

    EnemyManager* enemies = nullptr;
    BuildManager* build = nullptr;
};

}  // namespace bh
