#pragma once
// What the main menu asks of the save store: saving the game on the way back to the menu. The game
// root hands the menu the store's own; without one nothing is saved.

namespace bh {

class MenuProgress {
public:
    virtual ~MenuProgress() = default;
    virtual void save() {}
};

}  // namespace bh
