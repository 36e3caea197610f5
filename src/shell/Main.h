#pragma once
// The main sprite and outermost frame driver. It records the build information, opens the save
// store and the saved settings, applies the full-screen setting, scales the logical stage to the
// window, creates the game root and the interface layer once, and then runs the game from its stage
// listeners: enter-frame, key down, key up and resize, plus the handler of uncaught errors. When
// another copy of the game holds the player folder's store, it shows why in the error box and stops.
//
// The game root and the keyboard state reader belong to the one main sprite of the process (the
// framework's version keeps them in statics); its handlers are members for that reason.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "platform/Sprite.h"
#include "platform/Timers.h"

namespace pf {
class DisplayObjectContainer;
class KeyboardEvent;
class Platform;
}  // namespace pf

namespace bh {

class Game;
class KeyInputUtil;

class Main : public pf::Sprite {
public:
    static constexpr std::uint32_t FIRST_RESIZE_DELAY_MS = 750;  // and between retries
    static constexpr std::uint32_t FORCED_RESIZE_DELAY_MS = 200;
    static constexpr double COVER_FADE_SECONDS = 4;

    struct StartOptions {
        std::string version;    // the build's version text
        std::string timestamp;  // the build's date
        // From the command line: replaces the saved full-screen setting at start (not remembered).
        std::optional<bool> fullScreen;
        // The world's random seed; none: from the clock.
        std::optional<std::uint64_t> seed;
    };

    // The screen scaling rule for a window of W x H pixels: the logical stage and its layout bands.
    struct Scale {
        double scaling = 1;
        int stageW = 0;
        int stageH = 0;
        bool small = false;
        int guiTopEnd = 0;
        int guiBottomHeight = 0;
    };
    // forced: FORCE_SCREEN_SCALING (0, or anything not finite and above 0, means automatic); a forced
    // scale is held to Settings::kMinForcedScaling..kMaxForcedScaling.
    static Scale screenScale(int width, int height, double dpi, double forced);

    // Records the build information, logs it, and adds a new main sprite to the root container.
    static std::unique_ptr<Main> main(pf::Platform& platform, pf::DisplayObjectContainer& root, StartOptions options);

    Main(pf::Platform& platform, pf::DisplayObjectContainer& root, StartOptions options);
    ~Main() override;

    void handleAddedToStage();
    // The screen scaling rule, then (once) the game's creation.
    void handleResize();
    // Every resize listener runs once more with the final size; the scene fades in from the cover.
    void triggerResize();
    void handleUncaughtError(const std::exception& error);
    // Creates the game the first time; later calls do nothing.
    void init();

    void handleEnterFrame();
    void handleKeyDown(const pf::KeyboardEvent& event);
    void handleKeyUp(const pf::KeyboardEvent& event);
    // Lets every text field and panel below the container lay itself out again.
    static void iterateAndUpdate(pf::DisplayObjectContainer& container);

    // The game root; null until init has run.
    Game* game() const { return game_.get(); }
    // The keyboard state reader; null until init has run.
    std::unique_ptr<KeyInputUtil> keyInput;
    // The cover that fades out over the starting scene; null before triggerResize.
    const pf::Sprite* cover() const { return cover_.get(); }

private:
    void startFailed(const std::exception& error);

    pf::Platform& platform_;
    pf::DisplayObjectContainer& _root;
    StartOptions _options;
    std::unique_ptr<Game> game_;
    std::unique_ptr<pf::Sprite> cover_;
    bool startFailed_ = false;
    pf::TimerId resizeTimer_ = 0;
    pf::TimerId forcedResizeTimer_ = 0;
};

}  // namespace bh
