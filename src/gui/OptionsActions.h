#pragma once
// What the options panel changes beyond the settings and the interface: the tutorial, the missions,
// the online services and the save store live in layers above the interface, so the game root hands
// the panel these calls. A call left empty does nothing (tests record them).

#include <functional>

namespace bh {

struct OptionsActions {
    // Builds the tutorial's steps again under the present options, keeping its clock and its count of
    // piece rotations.
    std::function<void()> rebuildTutorial;
    // Every mission counts as never completed.
    std::function<void()> clearMissions;
    // Switches the achievements and leaderboards reports on (true) or off.
    std::function<void(bool)> enableAchievements;
    // Writes the player's settings and the game to the store.
    std::function<void()> save;
};

}  // namespace bh
