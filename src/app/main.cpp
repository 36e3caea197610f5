// The program's entry: reads the command line, then runs the scene in a window or headless.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "app/KillAtSaveStep.h"
#include "platform/FrameTimes.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlSystem.h"
#include "progression/SaveManager.h"
#include "shell/ApplicationMain.h"
#include "shell/Game.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Station.h"

namespace {

constexpr const char* kTitle = "brenhavlin";

// BRENHAVLIN_FRAME_TIMES set (to anything but "0"): the frames are timed and summed up in the log at
// exit.
bool frameTimesAsked() {
    const char* asked = std::getenv("BRENHAVLIN_FRAME_TIMES");
    return asked != nullptr && *asked != '\0' && std::string(asked) != "0";
}

void startFrameTimes(pf::Platform& platform) {
    if (frameTimesAsked()) platform.recordFrameTimes();
}

void logFrameTimes(const pf::Platform& platform) {
    if (const pf::FrameTimes* times = platform.frameTimes()) {
        PF_LOG(times->summary());
        PF_LOG(times->drawingSummary());
    }
}

// BRENHAVLIN_KILL_AT_SAVE_STEP=<step>:<n> (the kill test); unset or empty: nothing. A malformed value
// throws std::invalid_argument.
std::optional<app::KillAtSaveStep> killAtSaveStepAsked() {
    const char* asked = std::getenv(app::KillAtSaveStep::VARIABLE);
    if (asked == nullptr || *asked == '\0') return std::nullopt;
    return app::KillAtSaveStep::parse(asked);
}

// The store opens with the scene, before its first save.
void installKillAtSaveStep(const std::optional<app::KillAtSaveStep>& kill) {
    if (!kill) return;
    PF_LOG("Killing the program at " + std::string(app::KillAtSaveStep::nameOf(kill->step())) + " of save " +
           std::to_string(kill->save()) + " (" + app::KillAtSaveStep::VARIABLE + ")");
    bh::SaveManager::data().setStepFunction([kill = *kill](pf::KeyValueStore::FlushStep step) mutable {
        if (kill.reached(step)) std::raise(SIGKILL);
    });
}

// Builds what the window shows: the game's own entry. It must go before the platform does.
std::unique_ptr<bh::ApplicationMain> createScene(pf::Platform& platform, const app::AppOptions& options) {
    bh::Main::StartOptions start;
    start.version = BRENHAVLIN_VERSION;
    start.timestamp = bh::ApplicationMain::isoDate(__DATE__);
    // A headless run has no screen to fill: it stays at its window size unless asked otherwise.
    start.fullScreen = options.headless ? std::optional<bool>(options.fullScreen.value_or(false)) : options.fullScreen;
    start.seed = options.seed;
    return std::make_unique<bh::ApplicationMain>(platform, std::move(start));
}

// The station's saved-object table as a save would store it; fails when there is no game yet.
void dumpState(bh::ApplicationMain& scene, const std::string& path) {
    const bh::Game* game = scene.main().game();
    if (game == nullptr || game->build == nullptr || game->build->station == nullptr) {
        throw std::runtime_error("no game to dump yet: run more frames");
    }
    const std::string text = game->build->station->saveToText();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw std::runtime_error("could not write the state " + path);
}

int runWindowed(const app::AppOptions& options, const std::optional<app::KillAtSaveStep>& kill) {
    pf::Platform::Parts parts;
    try {
        pf::SdlPlatformOptions sdl;
        sdl.fullScreen = options.fullScreen.value_or(false);
        sdl.organisation = "kelpardine games";
        sdl.application = "brenhavlin";
        sdl.userDir = options.userDir;
        parts = pf::createSdlPlatformParts(kTitle, sdl);
    } catch (const std::exception& error) {
        pf::showErrorDialog(error.what());
        return 1;
    }
    pf::Platform platform(std::move(parts));
    decltype(createScene(platform, options)) scene;
    try {
        scene = createScene(platform, options);
    } catch (const std::exception& error) {
        platform.system().showErrorBox(error.what());  // nothing to run without the scene
        return 1;
    }
    installKillAtSaveStep(kill);
    startFrameTimes(platform);
    const int code = platform.run();
    logFrameTimes(platform);
    return code;
}

int runHeadless(const app::AppOptions& options, const app::InputScript& script,
                const std::optional<app::KillAtSaveStep>& kill) {
    try {
        pf::HeadlessOptions headless;
        headless.userDir = options.userDir;
        headless.assetRoot = pf::executableFolder();
        headless.frameHistory = 1;
        pf::HeadlessPlatform run(headless);
        if (options.fullScreen.value_or(false)) run.window().setFullScreen(true);
        const auto scene = createScene(run.platform(), options);
        installKillAtSaveStep(kill);
        startFrameTimes(run.platform());
        for (int frame = 1; frame <= options.frames && run.running(); ++frame) {
            for (const pf::RawInput& input : script.inputsFor(frame)) run.window().inject(input);
            run.stepFrame();
        }
        if (!options.screenshotFile.empty() && !run.saveScreenshot(options.screenshotFile)) {
            throw std::runtime_error("could not write the screenshot " + options.screenshotFile);
        }
        if (!options.dumpStateFile.empty()) dumpState(*scene, options.dumpStateFile);
        logFrameTimes(run.platform());
        return run.platform().exitRequested() ? run.platform().exitCode() : 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Error: %s\n", error.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = app::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) {
        std::fprintf(stderr, "brenhavlin: %s\n\n%s", parsed.error.c_str(), app::CommandLine::usage().c_str());
        return 2;
    }
    app::AppOptions& options = parsed.options;
    if (options.showHelp) {
        std::fputs(app::CommandLine::usage().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("brenhavlin %s\n", BRENHAVLIN_VERSION);
        return 0;
    }
    // Paths the player gave are taken from where the program was started, before it moves.
    std::error_code noStartFolder;
    const std::filesystem::path startFolder = std::filesystem::current_path(noStartFolder);
    const std::string unresolved = app::CommandLine::resolvePaths(options, startFolder);
    if (!unresolved.empty()) {
        std::fprintf(stderr, "brenhavlin: %s\n", unresolved.c_str());
        return 2;
    }
    // A script that can't be used is a fault of the arguments, found before anything starts.
    app::InputScript script;
    try {
        if (!options.inputFile.empty()) script = app::InputScript::load(options.inputFile);
    } catch (const app::InputScriptError& error) {
        std::fprintf(stderr, "brenhavlin: %s\n", error.what());
        return 2;
    }
    std::optional<app::KillAtSaveStep> kill;
    try {
        kill = killAtSaveStepAsked();
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "brenhavlin: %s=\"%s\": %s\n", app::KillAtSaveStep::VARIABLE,
                     std::getenv(app::KillAtSaveStep::VARIABLE), error.what());
        return 2;
    }
    // assets/ lies beside the executable; a failure here shows up as missing assets later.
    std::error_code ignored;
    std::filesystem::current_path(pf::executableFolder(), ignored);
    return options.headless ? runHeadless(options, script, kill) : runWindowed(options, kill);
}
