#pragma once
// The long-term missions. This is its least form, the seams the game root calls: the ten missions,
// their checks, completions and saved record join with the progression work; until then there is no
// completion to forget.

namespace bh {

class GUIManager;

class MissionManager {
public:
    void setGUI(GUIManager* gui) { _gui = gui; }
    // A new or resumed game begins.
    void reset();
    // dt in real seconds, once per frame while the menu is hidden.
    void update(double dt);
    // Forgets every completion, this game's and earlier ones'.
    void setAllUncompleted();

private:
    GUIManager* _gui = nullptr;
};

}  // namespace bh
