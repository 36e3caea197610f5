/*
 * Owns the platform parts and the services built on them, and drives the frame loop. Impl checks
 * that every part is present, then builds the stage, timers, tweener, assets and texture cache
 * from those parts. runFrame runs the phases in a fixed order, each inside its own guard. It
 * checks after each phase whether an exit was requested or the window closed, and stops the frame
 * early if so. Exceptions are routed through reportUncaught, which falls back to an error box and
 * exit code 1 when the handler itself throws. run repeats frames and turns the shared exit and
 * close flags into the returned code.
 */
#include "platform/Platform.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Assets.h"
#include "platform/FrameTimes.h"
#include "platform/Stage.h"
#include "platform/TextureCache.h"
#include "platform/Timers.h"
#include "platform/Tweener.h"
#include "platform/UncaughtError.h"

namespace pf {

struct Platform::Impl {
    explicit Impl(Parts&& given) : parts(std::move(given)) {
        // The check runs before any member is built, so a missing part throws with nothing
        // half-built.
        if (!parts.window || !parts.renderer || !parts.audio || !parts.fonts || !parts.images || !parts.system ||
            !parts.clock) {
            throw std::invalid_argument("Platform needs every part");
        }
        // The stage takes the window's size only here; later frames read the size again just for
        // the render list.
        stage = std::make_unique<Stage>(parts.window->width(), parts.window->height());
        timers = std::make_unique<Timers>(*parts.clock);
        tweens = std::make_unique<Tweener>(*parts.clock);
        assets = std::make_unique<Assets>(parts.assetRoot, parts.images.get());
        textures = std::make_unique<TextureCache>(*parts.renderer);
    }

    // Declared first, destroyed last: everything below refers to the parts (and the renderer goes
    // before the window it draws on, by the order of Parts' members).
    Parts parts;
    std::unique_ptr<Stage> stage;
    std::unique_ptr<Timers> timers;
    std::unique_ptr<Tweener> tweens;
    std::unique_ptr<Assets> assets;
    std::unique_ptr<TextureCache> textures;

    // Reused every frame. lastFrame() returns it as the last drawing left it.
    RenderList frame;
    // Reused as the poll buffer and emptied at the start of each frame.
    std::vector<RawInput> input;
    ErrorHandler onUncaught;
    bool exitRequested = false;
    int exitCode = 0;
    bool closed = false;
    std::optional<FrameTimes> frameTimes;
    std::vector<std::string> decodingForUpload;  // image assets to upload ahead once decoded

    // Queues the images of decodingForUpload whose decoding has finished.
    void startDecodedUploads();
};

Platform::Platform(Parts parts) : impl_(std::make_unique<Impl>(std::move(parts))) {}

Platform::~Platform() = default;

Stage& Platform::stage() { return *impl_->stage; }
Timers& Platform::timers() { return *impl_->timers; }
Tweener& Platform::tweens() { return *impl_->tweens; }
Assets& Platform::assets() { return *impl_->assets; }
Clock& Platform::clock() { return *impl_->parts.clock; }
AudioDevice& Platform::audio() { return *impl_->parts.audio; }
FontEngine& Platform::fonts() { return *impl_->parts.fonts; }
Window& Platform::window() { return *impl_->parts.window; }
Renderer& Platform::renderer() { return *impl_->parts.renderer; }
void Platform::uploadTextureAhead(std::shared_ptr<Bitmap> bitmap) { impl_->textures->uploadAhead(std::move(bitmap)); }

void Platform::uploadTextureAhead(const std::string& assetPath) {
    // Decoding starts now. The path waits in decodingForUpload until a frame finds the decoding
    // finished.
    impl_->assets->preload(assetPath);
    impl_->decodingForUpload.push_back(assetPath);
}

void Platform::Impl::startDecodedUploads() {
    // Entries whose decoding has finished are handed to the texture cache and removed. Entries
    // still decoding stay for a later frame, so nothing here waits.
    std::erase_if(decodingForUpload, [this](const std::string& path) {
        if (assets->decoding(path)) return false;
        textures->uploadAhead(assets->bitmap(path));
        return true;
    });
}

SystemServices& Platform::system() { return *impl_->parts.system; }

void Platform::runFrame() {
    Impl& p = *impl_;
    // One start time serves both the upload budget and the recorded frame time.
    const auto started = std::chrono::steady_clock::now();
    // Passed into each phase, so a throwing listener, timer or tween is reported while the phase
    // goes on with the rest.
    const ErrorHandler onError = [this](const std::exception& error) { reportUncaught(error); };
    // Anything that escapes a phase's own guard still must not end the frame loop.
    const auto guarded = [this](auto&& phase) {
        try {
            phase();
        } catch (const std::exception& error) {
            reportUncaught(error);
        } catch (...) {
            reportUncaught(std::runtime_error("unknown exception"));
        }
    };
    // Exiting ends the process at once, and nothing runs after the window's close: stop the frame.
    const auto stopped = [&p] { return p.exitRequested || p.closed; };

    // Reset every frame. run() reads it after the frame to tell whether a Close input arrived.
    p.closed = false;
    p.input.clear();
    guarded([&] { p.parts.window->pollInput(p.input); });
    for (const RawInput& raw : p.input) {
        // Each input gets its own guard, so a failure on one does not drop the rest. A Close input
        // is still handed to the stage before the frame stops.
        guarded([&] { p.stage->handleInput(raw, onError); });
        if (raw.kind == RawInput::Kind::Close) p.closed = true;
        if (stopped()) return;
    }
    // A single clock reading, so timers and tweens see the same moment. Tweens take it in seconds.
    const std::uint64_t nowMs = p.parts.clock->ms();
    guarded([&] { p.timers->step(nowMs, onError); });
    if (stopped()) return;
    guarded([&] { p.tweens->step(static_cast<double>(nowMs) / 1000.0, onError); });
    if (stopped()) return;
    guarded([&] { p.stage->dispatchEnterFrame(onError); });
    if (stopped()) return;
    // The pointer is refreshed after enter-frame listeners have moved things, so hover and cursor
    // match what is about to be drawn.
    guarded([&] { p.parts.window->setCursor(p.stage->refreshPointer(onError)); });
    if (stopped()) return;
    guarded([&] {
        p.frame.background = p.parts.background;
        p.frame.width = p.parts.window->width();
        p.frame.height = p.parts.window->height();
        // A frame that has worked long already (the game starting, say) leaves them to the next.
        if (std::chrono::steady_clock::now() - started < kUploadAheadBudget) {
            p.startDecodedUploads();
            p.textures->uploadSlice();
        }
        p.stage->render(p.frame, *p.textures, *p.parts.fonts);
        p.parts.renderer->draw(p.frame);
    });
    // Recorded only for frames that reach the drawing; a frame that stopped early returned above
    // and is not timed.
    if (p.frameTimes) {
        p.frameTimes->add(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        p.frameTimes->addDrawing(RenderCounts::of(p.frame));
    }
    // The wait is outside the timed span and is skipped by frames that stopped early.
    p.parts.window->waitForNextFrame();
}

int Platform::run() {
    Impl& p = *impl_;
    while (!p.exitRequested) {
        runFrame();
        // A close without an exit request returns 0. If requestExit ran in the same frame, its
        // code wins.
        if (p.closed) return p.exitRequested ? p.exitCode : 0;
    }
    return p.exitCode;
}

void Platform::requestExit(int code) {
    // For example, requestExit(2) followed by reportUncaught's requestExit(1) still exits with 2.
    if (impl_->exitRequested) return;  // the first reason to stop decides the exit status
    impl_->exitRequested = true;
    impl_->exitCode = code;
}

bool Platform::exitRequested() const { return impl_->exitRequested; }
int Platform::exitCode() const { return impl_->exitCode; }

void Platform::setUncaughtErrorHandler(ErrorHandler handler) { impl_->onUncaught = std::move(handler); }

void Platform::reportUncaught(const std::exception& error) {
    try {
        // The handler is passed to reportError together with the error.
        reportError(impl_->onUncaught, error);
    } catch (const std::exception& fatal) {
        // The handler itself failed: nothing is left to keep the game sane.
        impl_->parts.system->showErrorBox(fatal.what());
        requestExit(1);
    } catch (...) {
        // Here the handler threw a non-standard object, so the box shows the original error's
        // message.
        impl_->parts.system->showErrorBox(error.what());
        requestExit(1);
    }
}

const RenderList& Platform::lastFrame() const { return impl_->frame; }

void Platform::recordFrameTimes() {
    // Calling it again keeps the times already collected.
    if (!impl_->frameTimes) impl_->frameTimes.emplace();
}

// The pointer stays valid as long as the Platform does, because the optional is never reset.
const FrameTimes* Platform::frameTimes() const { return impl_->frameTimes ? &*impl_->frameTimes : nullptr; }

}  // namespace pf
