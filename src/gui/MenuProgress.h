#pragma once
// What the main menu asks of the player's progress: which mission level is complete (it unlocks
// the plus and zen modes) and saving the game on the way back to the menu. The missions and the
// save store answer once they exist; until then nothing is unlocked and nothing is saved.

namespace bh {

class MenuProgress {
public:
    virtual ~MenuProgress() = default;
    // The highest mission level whose every mission is complete; -1 while none is.
    virtual int getCompletedLevel() const { return -1; }
    virtual void save() {}
};

}  // namespace bh
