#include "shell/Game.h"

#include <utility>

#include "audio/SoundManager.h"
#include "core/Config.h"
#include "core/GameEvent.h"
#include "core/Settings.h"
#include "core/WorldRandom.h"
#include "gui/GUIManager.h"
#include "gui/TimeDisplay.h"
#include "input/InputEvent.h"
#include "input/InputManager.h"
#include "input/InputMode.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Stage.h"
#include "progression/GameCenter.h"
#include "progression/MissionManager.h"
#include "progression/SaveManager.h"
#include "renderers/ParticleManager.h"
#include "renderers/RenderManager.h"
#include "shell/GameEffects.h"
#include "shell/Shaker.h"
#include "shell/Timestep.h"
#include "tutorial/TutorialManager.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/actors/EnemyManager.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Core.h"
#include "world/grid/GridManager.h"
#include "world/grid/LevelData.h"
#include "world/grid/ResourceManager.h"
#include "world/grid/Station.h"
#include "world/tasks/TaskManager.h"

namespace bh {

Game::Game(pf::Platform& platform, std::optional<std::uint64_t> seed) : platform_(platform), seed_(seed) {}

Game::~Game() {
    if (showTimer_ != 0) platform_.timers().cancel(showTimer_);
    // The panels stop listening to the managers as they go, so they go first.
    if (input) input->setGUI(nullptr);
    gui.reset();
    if (SoundManager::renderManager() == render.get()) SoundManager::setRenderManager(nullptr);
    if (effects_) SoundManager::shutdown();  // init ran: its sounds and fades end with the game
    GameCenter::reset();                     // after the menu's icon stopped listening to it
}

// The credits' links open in the system browser; the options act on the tutorial, the missions, the
// online services and the save store, which live above the interface.
void Game::connectOptions() {
    gui->context().openUrl = [this](const std::string& url) { return platform_.system().openUrl(url); };
    OptionsActions actions;
    actions.rebuildTutorial = [this] { tutorial->reset(tutorial->time, tutorial->rotationCount); };
    actions.clearMissions = [this] { missions->setAllUncompleted(); };
    actions.enableAchievements = [](bool enabled) {
        if (enabled) {
            GameCenter::enable();
        } else {
            GameCenter::disable();
        }
    };
    actions.save = [] { SaveManager::save(); };
    gui->menu->_options->setActions(std::move(actions));
}

void Game::init() {
    PF_LOG("Initializing game...");
    // Pointer input reaches the game through the stage, never through the scene's objects.
    setMouseEnabled(false);
    setMouseChildren(false);

    config = std::make_unique<Config>();

    GameCenter::init(platform_);
    InputManager::init();
    // Level images come from the assets, unless a test or tool serves its own.
    if (!LevelData::hasLoader()) LevelData::setLoader(LevelData::loaderFrom(platform_.assets()));
    SoundManager::init(platform_);
    ParticleManager::init();
    effects_ = std::make_unique<GameEffects>();

    timestep = std::make_unique<Timestep>(platform_.clock());
    timestep->gameSpeed = Settings::DEFAULT_GAME_SPEED;  // the simulation delta is in seconds

    // Its saved classes are installed before any load. It runs on the platform's clock and tweens,
    // which the platform's frame loop moves itself.
    worldClock_ = std::make_unique<WorldClock>(platform_.tweens());
    world = std::make_unique<World>(*effects_, *worldClock_);
    build = &world->build();
    tasks = &world->tasks();
    resources = &world->resources();
    enemies = &world->enemies();
    render = std::make_unique<RenderManager>(platform_.stage(), platform_.tweens(), *this, *build);
    input = std::make_unique<InputManager>(platform_.stage(), platform_.clock(), *build, *render);
    tutorial = std::make_unique<TutorialManager>(*build, *tasks, *resources, *enemies);
    missions = std::make_unique<MissionManager>(*build, *tasks, *resources, *enemies);

    SaveManager::setObjects(world.get(), tutorial.get(), missions.get());

    GUIContext context{platform_.tweens(), platform_.fonts(), [this](Sfx sfx) { effects_->playSound(sfx); },
                       [this] { platform_.requestExit(0); }};
    context.stopEffect = [](Sfx sfx) { SoundManager::stop(sfx); };
    context.music = [](bool on) {
        if (on) {
            SoundManager::startMusic();
        } else {
            SoundManager::stopMusic();
        }
    };
    gui = std::make_unique<GUIManager>(
        std::move(context), *build, *tasks, *resources, *enemies, [this] { input->startDrag(InputMode::move, true); },
        tutorial.get(), *missions);
    connectOptions();

    input->setGUI(gui.get());
    tutorial->setGUI(gui.get());
    render->setHighlightRoom([this] { return tutorial->highlightRoom; });
    render->setInterface([this] { gui->render(); }, gui->offscreenIndicators.get());
    render->setWarningIntensity([this] { return enemies->colorWarningIntensity; });
    missions->setGUI(gui.get());
    gui->menu->setProgress(&SaveManager::menuProgress());
    gui->menu->setServiceFrontEnd(&GameCenter::frontEnd());  // before onReset sends the first status
    SoundManager::setRenderManager(render.get());

    const pf::ListenerKey key(this);
    input->addEventListener(
        InputEvent::BUILD, [this](pf::Event& e) { handleMerge(e); }, 0, key);
    input->addEventListener(
        InputEvent::MOVE, [this](pf::Event& e) { handleMove(e); }, 0, key);
    input->addEventListener(
        InputEvent::ROTATE, [this](pf::Event& e) { handleRotate(e); }, 0, key);
    // The tutorial counts the turns; it sits below the input layer, so the game root tells it.
    input->addEventListener(
        InputEvent::ROTATE, [this](pf::Event&) { tutorial->handleInputRotate(); }, 0, pf::ListenerKey(tutorial.get()));
    input->addEventListener(
        InputEvent::MENU, [this](pf::Event& e) { handleHome(e); }, 0, key);
    gui->addEventListener(
        GameEvent::NEW_GAME, [this](pf::Event& e) { handleNewGame(e); }, 0, key);
    gui->addEventListener(
        GameEvent::NEW_GAME_PLUS, [this](pf::Event& e) { handleNewGame(e); }, 0, key);
    gui->addEventListener(
        GameEvent::NEW_GAME_ZEN, [this](pf::Event& e) { handleNewGame(e); }, 0, key);
    gui->addEventListener(
        GameEvent::RESUME_GAME, [this](pf::Event& e) { handleResumeGame(e); }, 0, key);
    gui->addEventListener(
        GameEvent::MENU, [this](pf::Event& e) { handleHome(e); }, 0, key);

    shaker = std::make_unique<Shaker>(*this, WorldRandom::presentation());

    showTimer_ = platform_.timers().once(SHOW_SCENE_DELAY_MS, [this] {
        showTimer_ = 0;
        render->show();
    });

    GameCenter::onReset();
    // The configured mode's track; a resumed game's mode does not change it.
    SoundManager::startMusic();

    PF_LOG("Initialization complete...");
    reset(true, Settings::GAME_MODE);
}

void Game::update() {
    rampGameSpeed();
    freezeIfLost();
    timestep->tick();
    const double d = timestep->get_realtimeDelta();
    const double gs = timestep->gameSpeed;

    // Every frame, in the menu too.
    TimeDisplay& time = *gui->menu->time;
    const Station& station = *build->station;
    time.time = station.core != nullptr ? station.core->age : 0;
    time.wave = enemies->get_completedWave();

    world->runFrame({.frameUnits = d, .gameSpeed = gs}, *this);

    render->render(gs * d);
}

bool Game::paused() const { return gui->get_inMenu(); }

void Game::beforeMoving(double frameUnits) {
    input->update(frameUnits);
    tutorial->update(frameUnits / 60);
    missions->update(frameUnits / 60);
}

void Game::totalsRefreshed() { gui->selectedview->updateDescription(); }

void Game::afterMoving(double dt, double frameUnits) {
    ParticleManager::update(dt);
    shaker->update(frameUnits);
}

void Game::redrawStation() { render->renderStation(); }

// Per frame, not per second: from normal speed the ceiling comes on the 48th frame held, and normal
// speed returns on the 22nd frame after release. A speed of 0 (the loss) stays 0.
void Game::rampGameSpeed() {
    double gs = timestep->gameSpeed;
    if (input->get_fastForward() || fastforward) {
        gs += gs * FAST_FORWARD_RAMP_UP;
        if (Settings::getFastForwardSpeed() < gs) gs = Settings::getFastForwardSpeed();
    } else if (gs > Settings::DEFAULT_GAME_SPEED) {
        gs -= gs * FAST_FORWARD_RAMP_DOWN;
        if (gs < Settings::DEFAULT_GAME_SPEED) gs = Settings::DEFAULT_GAME_SPEED;
    }
    timestep->gameSpeed = gs;
}

// The world drops the selection and the piece itself; the game stands still until the next reset
// while the camera keeps turning.
void Game::freezeIfLost() {
    if (build->station->alive()) return;
    timestep->gameSpeed = 0;
    // The previous frame's d: this frame's tick comes after.
    render->rotation += LOST_CAMERA_DRIFT * timestep->get_realtimeDelta();
}

void Game::reset(bool resume, int mode) {
    PF_LOG("Reset game...");
    // What an upgrade changed in the last game must not carry over (values.cfg then applies), the
    // material-field cache goes, and a new world begins: the last game's objects stay readable
    // until the next reset frees them.
    world->reset();
    config->reload();
    if (mode < 0 || mode > 2) {
        PF_LOG("Game mode was wrong: " + std::to_string(mode));
        mode = 0;
    }
    Settings::GAME_MODE = mode;
    timestep->gameSpeed = Settings::DEFAULT_GAME_SPEED;  // ends fast forward and the freeze
    WorldRandom::seed(seed_.value_or(static_cast<std::uint64_t>(platform_.clock().wallMs())));

    // The missions completed in earlier games count whether or not the saved game can be resumed.
    if (resume && !SaveManager::hasSave()) SaveManager::loadMissions();
    const bool resumed = resume && SaveManager::hasSave() && SaveManager::load();
    if (!resumed) {
        // A failed load may have restored the saved game's mode; the new station is of this call's.
        Settings::GAME_MODE = mode;
        world->startStation(GridManager::levelNameFor(mode));
        // A resumed game keeps the tutorial counters that the load restored (it resets the tutorial
        // with them); a new one starts them from 0.
        tutorial->reset();
    }
    missions->reset();
    render->center();
    render->starfield.render();
    input->reset();
    build->preview();
    render->renderStation();
    fastforward = false;
    // Only now is there a game worth saving: a failure before this point must not write the
    // half-made one over the stored game.
    SaveManager::startSaving();
    PF_LOG("Reset completed...");
}

int Game::gameModeOfEvent(const std::string& type) {
    if (type == GameEvent::NEW_GAME_PLUS) return 1;
    if (type == GameEvent::NEW_GAME_ZEN) return 2;
    return 0;
}

void Game::handleHome(pf::Event&) {
    if (!gui->menu->get_isHidden()) return;
    gui->showMenu();
    effects_->playSound(Sfx::menu_select);
}

void Game::handleNewGame(pf::Event& event) {
    reset(false, gameModeOfEvent(event.type()));
    gui->hideMenu();
}

void Game::handleResumeGame(pf::Event&) {
    gui->hideMenu();
    effects_->playSound(Sfx::menu_select);
}

void Game::handleRotate(pf::Event&) { build->rotateRoom(); }

void Game::handleMove(pf::Event&) { build->station->invalidate(false); }

void Game::handleMerge(pf::Event&) { build->buildRoom(); }

}  // namespace bh
