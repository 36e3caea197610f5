#pragma once
// The running game, headless, with the menu out of the way, on a station some way into a game with
// its crew, an enemy wave overhead, particles about and a few lines of interface text. The scene
// screenshot tool and the frame benchmarks drive it.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/TextField.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/MidGameStation.h"
#include "scene/ScratchFolder.h"

namespace bh {
class ApplicationMain;
class Game;
}  // namespace bh

namespace bh::scene {

struct SceneOptions {
    int minions = 150;
    int worms = 60;
    int labels = 12;
    bool colorblind = false;
    std::uint64_t seed = 5;
};

class SceneRig {
public:
    // Plays in a player folder of its own, removed afterwards. Throws std::runtime_error when the
    // game does not start.
    explicit SceneRig(const SceneOptions& options = {});
    ~SceneRig();
    SceneRig(const SceneRig&) = delete;
    SceneRig& operator=(const SceneRig&) = delete;

    pf::HeadlessPlatform& headless() { return headless_; }
    Game& game() { return *game_; }
    const MidGameReport& station() const { return report_; }

    // One whole frame as the program runs it (timers, tweens, the game's update, drawing); the
    // recording renderer keeps it.
    void stepFrame();
    // Only the scene's drawing of a frame of dt seconds: the render manager's frame, with particles
    // kept coming. Nothing is flattened.
    void drawScene(double dt);

private:
    void stirUp(double dt);

    ScratchFolder playerFolder_;  // first: it outlives the game that saves into it
    pf::HeadlessPlatform headless_;
    std::unique_ptr<ApplicationMain> app_;
    Game* game_ = nullptr;
    MidGameReport report_;
    std::vector<std::unique_ptr<pf::TextField>> labels_;
    double sinceBurst_ = 0;
};

}  // namespace bh::scene
