#pragma once
// The game root: creates every manager once, hands each its collaborators, turns the interface's
// and the input's events into game actions, runs the per-frame update in a fixed order and resets
// the game for a resumed or a new station. The world's part of a frame is the world's own step
// (world/World.h); the game root runs its input, tutorial, missions, particles, shake and drawing
// at the places the step leaves for them. The render manager builds the scene's layers inside it,
// and the screen shaker moves it, so the whole scene shakes while the interface (a sibling above it)
// stays still.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Timers.h"
#include "renderers/Renderable.h"
#include "world/World.h"

namespace pf {
class Event;
class Platform;
}  // namespace pf

namespace bh {

class BuildManager;
class Config;
class EnemyManager;
class GameEffects;
class GUIManager;
class InputManager;
class MissionManager;
class RenderManager;
class ResourceManager;
class Shaker;
class TaskManager;
class Timestep;
class TutorialManager;
class WorldClock;

class Game : public Renderable, private World::Hooks {
public:
    static constexpr double FAST_FORWARD_RAMP_UP = 0.05;   // of the speed, per frame
    static constexpr double FAST_FORWARD_RAMP_DOWN = 0.1;  // of the speed, per frame
    static constexpr double LOST_CAMERA_DRIFT = 0.1;       // degrees per frame unit after the loss
    static constexpr std::uint32_t SHOW_SCENE_DELAY_MS = 1000;

    // seed: the world's random sources restart from it at every reset; none: from the clock.
    explicit Game(pf::Platform& platform, std::optional<std::uint64_t> seed = std::nullopt);
    ~Game() override;

    // Creates, wires and starts everything, then resumes the saved game or starts a new one.
    void init();
    // One frame; only after init.
    void update();
    // resume: take the saved game when there is one; otherwise a new station of `mode`.
    void reset(bool resume = false, int mode = 0);

    void handleHome(pf::Event& event);
    void handleNewGame(pf::Event& event);
    void handleResumeGame(pf::Event& event);
    void handleRotate(pf::Event& event);
    void handleMove(pf::Event& event);
    void handleMerge(pf::Event& event);

    // "gameevent_new_game_plus" gives 1, "gameevent_new_game_zen" 2, any other type 0.
    static int gameModeOfEvent(const std::string& type);

    std::unique_ptr<GUIManager> gui;
    std::unique_ptr<InputManager> input;
    std::unique_ptr<World> world;   // the build manager (with the station), job and resource totals, waves
    BuildManager* build = nullptr;  // the world's managers, for short
    TaskManager* tasks = nullptr;
    ResourceManager* resources = nullptr;
    EnemyManager* enemies = nullptr;
    std::unique_ptr<RenderManager> render;
    std::unique_ptr<TutorialManager> tutorial;
    std::unique_ptr<MissionManager> missions;
    std::unique_ptr<Timestep> timestep;
    std::unique_ptr<Config> config;
    std::unique_ptr<Shaker> shaker;
    bool fastforward = false;  // the "4" key is held

private:
    void connectOptions();
    void rampGameSpeed();
    void freezeIfLost();
    // The places the world's step leaves for the game root.
    bool paused() const override;
    void beforeMoving(double frameUnits) override;
    void totalsRefreshed() override;
    void afterMoving(double dt, double frameUnits) override;
    void redrawStation() override;

    pf::Platform& platform_;
    std::optional<std::uint64_t> seed_;
    pf::TimerId showTimer_ = 0;
    std::unique_ptr<GameEffects> effects_;    // where the world's sounds, particles and shakes go
    std::unique_ptr<WorldClock> worldClock_;  // the platform's clock and tweens, as the world runs on them
};

}  // namespace bh
