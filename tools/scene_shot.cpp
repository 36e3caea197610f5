// Runs the game headless with the menu out of the way on a station some way into a game, and
// writes the last frame as PNG, for looking at the scene.
//   scene_shot OUT.png [--seconds S] [--zoom Z] [--rotation DEGREES] [--colorblind]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Settings.h"
#include "core/WorldRandom.h"
#include "grid/BuildManager.h"
#include "grid/Core.h"
#include "grid/Inventory.h"
#include "grid/Room.h"
#include "grid/Station.h"
#include "gui/GUIManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlSystem.h"
#include "renderers/ParticleManager.h"
#include "renderers/RenderManager.h"
#include "scene/MidGameStation.h"
#include "shell/ApplicationMain.h"
#include "shell/Game.h"

namespace {

struct Options {
    std::string out;
    double seconds = 6;
    double zoom = 0;  // 0: the game's default
    double rotation = -1000;
    bool colorblind = false;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seconds" && hasValue) {
            options.seconds = std::atof(argv[++i]);
        } else if (arg == "--zoom" && hasValue) {
            options.zoom = std::atof(argv[++i]);
        } else if (arg == "--rotation" && hasValue) {
            options.rotation = std::atof(argv[++i]);
        } else if (arg == "--colorblind") {
            options.colorblind = true;
        } else if (!arg.empty() && arg[0] != '-' && options.out.empty()) {
            options.out = arg;
        } else {
            return false;
        }
    }
    return !options.out.empty();
}

// Some deliveries and shot impacts, so that particles are about.
void stirUp(bh::Station& station, int frame) {
    if (frame % 12 == 0 && !station.rooms.empty()) {
        pf::Random& random = bh::WorldRandom::presentation();
        bh::Room& room = *station.rooms[static_cast<std::size_t>(random.below(static_cast<int>(station.rooms.size())))];
        if (room.entrance != nullptr) {
            bh::ParticleManager::explode(bh::ParticleType::explosion, room.entrance->x + random.next() * 2 - 1,
                                         room.entrance->y + random.next() * 2 - 1, 40);
            bh::ParticleManager::risingRain(bh::ParticleType::resourceSpawnEnergy, room.entrance->x, room.entrance->y);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: scene_shot OUT.png [--seconds S] [--zoom Z] [--rotation DEGREES] [--colorblind]\n");
        return 2;
    }
    pf::HeadlessOptions headless;
    headless.assetRoot = pf::executableFolder();
    headless.userDir = "/tmp/brenhavlin-scene-shot";
    headless.frameHistory = 1;
    pf::HeadlessPlatform run(headless);
    bh::Main::StartOptions start;
    start.seed = 5;
    start.fullScreen = false;
    bh::ApplicationMain app(run.platform(), start);

    // The game root exists after the first resize (0.75 s); the menu opens 0.75 s later.
    run.stepFrame(100);
    bh::Game* game = app.main().game();
    if (game == nullptr) {
        std::fprintf(stderr, "the game did not start\n");
        return 1;
    }
    bh::Settings::COLORBLIND_ENABLED = options.colorblind;
    game->gui->hideMenu(true);
    const bh::scene::MidGameReport report = bh::scene::buildMidGame(*game->build);
    std::printf("rooms placed %d, finished %d\n", report.placed, report.finished);
    if (options.zoom > 0) game->render->set_zoom(options.zoom);
    if (options.rotation > -1000) game->render->rotation = options.rotation;

    bh::Station& station = *game->build->station;
    const int frames = static_cast<int>(options.seconds * 60);
    for (int frame = 0; frame < frames; ++frame) {
        // Without crew a station counts as lost once its core is five seconds old.
        if (station.numMinions == 0) station.core->age = 0;
        stirUp(station, frame);
        run.stepFrame();
    }
    if (!run.saveScreenshot(options.out)) return 1;
    return 0;
}
