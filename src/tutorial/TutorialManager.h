#pragma once
// The tutorial: a clock of real seconds played with the menu hidden and a count of piece rotations,
// both saved with the game.
//
// This is its least form: the step tree, its messages and highlights, and the rotation count's
// listener on the input manager join with the tutorial work.

#include <optional>

namespace bh {

class GUIManager;

class TutorialManager {
public:
    double time = 0;  // seconds
    int rotationCount = 0;

    void setGUI(GUIManager* gui) { _gui = gui; }
    // dt in real seconds, once per frame while the menu is hidden.
    void update(double dt);
    // Sets the clock and the rotation count; a missing one counts as 0.
    void reset(std::optional<double> clock = std::nullopt, std::optional<int> rotations = std::nullopt);

private:
    GUIManager* _gui = nullptr;
};

}  // namespace bh
