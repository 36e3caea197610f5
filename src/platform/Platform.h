#pragma once
// Everything the game asks of the machine, in one place. One per process (or per test).
// The frame order is: OS input, due timers, tween step, enter-frame listeners, the pointer's hover
// and cursor, drawing.

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/Backend.h"

namespace pf {

class Stage;
class Timers;
class Tweener;
class Assets;
class Random;

class FrameTimes;

class Platform {
public:
    struct Parts {
        std::unique_ptr<Window> window;
        std::unique_ptr<Renderer> renderer;
        std::unique_ptr<AudioDevice> audio;
        std::unique_ptr<FontEngine> fonts;
        std::unique_ptr<ImageDecoder> images;
        std::unique_ptr<SystemServices> system;
        std::unique_ptr<Clock> clock;
        std::string assetRoot;  // folder holding assets/ (ends with '/'), usually the executable's
        std::uint32_t background = 0x0E1117;
    };
    explicit Platform(Parts parts);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    Stage& stage();
    Timers& timers();
    Tweener& tweens();
    Assets& assets();
    Clock& clock();
    AudioDevice& audio();
    FontEngine& fonts();
    Window& window();
    Renderer& renderer();
    SystemServices& system();
    // Uploads a large image's texture ahead of its first drawing, a slice each frame (see
    // TextureCache::uploadAhead), so that the frame that first shows it does not wait for all of it.
    void uploadTextureAhead(std::shared_ptr<Bitmap> bitmap);
    // The same for an image asset, decoded first on a background thread (Assets::preload): its
    // upload starts in the first frame that finds the decoding finished, never waiting for it.
    void uploadTextureAhead(const std::string& assetPath);
    // A frame that reaches its drawing later than this after its start makes no progress on the
    // uploads ahead.
    static constexpr std::chrono::milliseconds kUploadAheadBudget{8};

    // Runs one whole frame in the fixed order. Exceptions from any callback are reported to the
    // uncaught-error handler and the frame goes on.
    void runFrame();
    // Runs frames until requestExit or the window closes; returns the exit code.
    int run();
    void requestExit(int code);
    bool exitRequested() const;
    // The code given to the first requestExit (0 before one).
    int exitCode() const;

    // Receives every exception that escapes a listener, timer or tween callback.
    using ErrorHandler = std::function<void(const std::exception&)>;
    void setUncaughtErrorHandler(ErrorHandler handler);
    void reportUncaught(const std::exception& error);

    // The render list of the last drawn frame (for recorders and screenshots).
    const RenderList& lastFrame() const;

    // From now on, every whole frame's work (input to drawing, not the wait after it) is timed.
    void recordFrameTimes();
    // The frames timed so far; null unless recording.
    const FrameTimes* frameTimes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pf
