/*
 * Starts the real application on the headless platform and drives it into a posed mid-game scene
 * for screenshots and benchmarks. The constructor starts the app with its own player folder and
 * steps once so the game root exists. It then hides the menu, builds the station, adds crew, a
 * wave and text labels, and steps kSettleFrames frames. stepFrame and drawScene both call stirUp
 * first, which spawns particle bursts at room entrances on a 0.05-second clock the two share.
 */
#include "scene/SceneRig.h"

#include <stdexcept>
#include <string>

#include "core/Settings.h"
#include "core/WorldRandom.h"
#include "gui/GUIManager.h"
#include "platform/Event.h"
#include "platform/Platform.h"
#include "platform/Stage.h"
#include "platform/sdl/SdlSystem.h"
#include "renderers/ItemRenderer.h"
#include "renderers/ParticleManager.h"
#include "renderers/RenderManager.h"
#include "shell/ApplicationMain.h"
#include "shell/Game.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh::scene {

namespace {

// 330 frames at 1/60 s is 5.5 seconds.
constexpr int kSettleFrames = 330;

pf::HeadlessOptions headlessOptions(const std::string& userDir) {
    pf::HeadlessOptions options;
    options.assetRoot = pf::executableFolder();
    options.userDir = userDir;
    options.frameHistory = 1;
    return options;
}

const char* const kTexts[] = {"construction",
                              "engineering",
                              "food service",
                              "defense",
                              "research",
                              "idle",
                              "wave 7  (4 enemies) ",
                              "normal, time played: 21:40 ",
                              "152",
                              "87",
                              "46",
                              "extracts materials from particle fields."};

}  // namespace

// headless_ is built from playerFolder_.path() in the initialiser list. This works because
// playerFolder_ is declared first and so is constructed first.
SceneRig::SceneRig(const SceneOptions& options) : headless_(headlessOptions(playerFolder_.path())) {
    Main::StartOptions start;
    start.seed = options.seed;
    start.fullScreen = false;
    app_ = std::make_unique<ApplicationMain>(headless_.platform(), start);
    // The game root exists after the first resize (0.75 s) and fades in over the next seconds.
    headless_.stepFrame(100);
    game_ = app_->main().game();
    if (game_ == nullptr) throw std::runtime_error("the game did not start");
    // A static setting, so it stays as set for anything later in the same process.
    Settings::COLORBLIND_ENABLED = options.colorblind;
    game_->gui->hideMenu(true);
    report_ = buildMidGame(*game_->build);
    Station& station = *game_->build->station;
    addCrew(station, options.minions, options.seed);
    addWave(station, options.worms, options.seed);

    pf::Platform& platform = headless_.platform();
    for (int i = 0; i < options.labels; ++i) {
        auto label = std::make_unique<pf::TextField>(platform.fonts());
        label->setAutoSize(pf::TextAutoSize::Left);
        label->setDefaultTextFormat({"", 16, 0xD1DADD, pf::TextAlign::Left});
        // Texts repeat in order once there are more than 12 labels. x steps 200 px across six
        // columns; the first six labels sit at y 650 and the rest at 20.
        label->setText(kTexts[i % std::size(kTexts)]);
        label->setX(40 + (i % 6) * 200);
        label->setY(i < 6 ? 650 : 20);
        platform.stage().addChild(*label);
        labels_.push_back(std::move(label));
    }
    // Until the scene has faded in and the start-up cover has faded out.
    for (int frame = 0; frame < kSettleFrames; ++frame) stepFrame();
}

// Each label is detached from its parent before its unique_ptr frees it, so the stage is not left
// holding freed fields.
SceneRig::~SceneRig() {
    for (auto& label : labels_) {
        if (label->parent() != nullptr) label->parent()->removeChild(*label);
    }
}

void SceneRig::stepFrame() {
    // Advances the burst clock by one 60 Hz frame before the platform steps.
    stirUp(1.0 / 60);
    headless_.stepFrame();
}

void SceneRig::drawScene(double dt) {
    stirUp(dt);
    ParticleManager::update(dt);
    game_->render->render(dt);
}

// Shots landing, deliveries arriving: about 200 particles alive at any time.
void SceneRig::stirUp(double dt) {
    sinceBurst_ += dt;
    Station& station = *game_->build->station;
    if (station.rooms.empty()) return;
    pf::Random& random = WorldRandom::presentation();
    // One burst per 0.05 s of accumulated time. A 1/60 s step adds about 0.0167, so bursts come
    // roughly every third frame, and a larger dt fires several in one call.
    while (sinceBurst_ > 0.05) {
        sinceBurst_ -= 0.05;
        const Room& room =
            *station.rooms[static_cast<std::size_t>(random.below(static_cast<int>(station.rooms.size())))];
        // A room without an entrance uses up its burst slot without spawning anything.
        if (room.entrance == nullptr) continue;
        const double x = room.entrance->x, y = room.entrance->y;
        ParticleManager::explode(ParticleType::explosion, x + random.next() * 2 - 1, y + random.next() * 2 - 1, 30);
        ParticleManager::risingRain(
            random.below(2) == 0 ? ParticleType::resourceSpawnEnergy : ParticleType::resourceSpawnMaterial, x, y);
    }
}

}  // namespace bh::scene
