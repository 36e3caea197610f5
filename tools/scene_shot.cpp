// Runs the game headless with the menu out of the way on a station some way into a game, with a
// crew at work, an enemy wave and particles, and writes the last frame as PNG.
//   scene_shot OUT.png [--seconds S] [--zoom Z] [--rotation DEGREES] [--colorblind]
//                      [--minions N] [--worms N] [--warning INTENSITY]

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "renderers/RenderManager.h"
#include "scene/SceneRig.h"
#include "shell/Game.h"

namespace {

struct Options {
    std::string out;
    double seconds = 1;  // after the scene has settled
    double zoom = 0;     // 0: the game's default
    double rotation = -1000;
    double warning = 0;
    bh::scene::SceneOptions scene;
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
        } else if (arg == "--warning" && hasValue) {
            options.warning = std::atof(argv[++i]);
        } else if (arg == "--minions" && hasValue) {
            options.scene.minions = std::atoi(argv[++i]);
        } else if (arg == "--worms" && hasValue) {
            options.scene.worms = std::atoi(argv[++i]);
        } else if (arg == "--colorblind") {
            options.scene.colorblind = true;
        } else if (!arg.empty() && arg[0] != '-' && options.out.empty()) {
            options.out = arg;
        } else {
            return false;
        }
    }
    return !options.out.empty();
}

int shoot(Options options) {
    options.scene.labels = 0;
    bh::scene::SceneRig rig(options.scene);
    std::printf("rooms placed %d, finished %d\n", rig.station().placed, rig.station().finished);
    bh::RenderManager& render = *rig.game().render;
    if (options.zoom > 0) render.set_zoom(options.zoom);
    if (options.rotation > -1000) render.rotation = options.rotation;
    if (options.warning > 0) render.setWarningIntensity([&options] { return options.warning; });
    const int frames = static_cast<int>(options.seconds * 60);
    for (int frame = 0; frame < frames; ++frame) rig.stepFrame();
    if (rig.headless().saveScreenshot(options.out)) return 0;
    std::fprintf(stderr, "scene_shot: could not write %s\n", options.out.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: scene_shot OUT.png [--seconds S] [--zoom Z] [--rotation DEGREES] [--colorblind]\n"
                     "                  [--minions N] [--worms N] [--warning INTENSITY]\n");
        return 2;
    }
    try {
        return shoot(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "scene_shot: %s\n", error.what());
        return 1;
    }
}
