/*
 * Starts and drives the game from one sprite. main records the build information and builds the
 * sprite. The constructor opens the save store, stopping with an error box when the store is not
 * owned, and loads the settings. AddedToStage applies full screen and arms a timer for
 * handleResize, which retries until the window has a size. It then computes the scale, writes it
 * into Settings, scales the root and relays out the stage, and calls init. init builds the game
 * once, hides the root, and installs the stage listeners. triggerResize later dispatches Resize
 * again, shows the root and fades a cover out; the destructor undoes the listeners and timers.
 */
#include "shell/Main.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/Fullscreen.h"
#include "core/Settings.h"
#include "gui/GUIManager.h"
#include "input/InputManager.h"
#include "input/KeyInputUtil.h"
#include "input/LogicalInputs.h"
#include "platform/Assets.h"
#include "platform/DisplayTweens.h"
#include "platform/Event.h"
#include "platform/KeyboardEvent.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/Platform.h"
#include "platform/Stage.h"
#include "platform/Tweener.h"
#include "platform/UncaughtError.h"
#include "progression/SaveManager.h"
#include "renderers/Renderer.h"
#include "renderers/TextureManager.h"
#include "shell/Game.h"

namespace bh {
namespace {

constexpr double kCoverOverlap = 100;  // the cover reaches past every edge of the logical stage

// Window pixels in stage units, rounded; held inside int whatever the size.
int stageUnits(int pixels, double scaling) {
    // This rounds half up: 1001 pixels at scaling 2 give floor(500.5 + 0.5) = 501 units.
    const double units = std::floor(pixels / scaling + 0.5);
    // Clamping before the cast keeps a quotient too large for int (possible at scaling 0.5) out of
    // a conversion whose result would be undefined.
    if (units >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (units <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(units);
}

}  // namespace

Main::Scale Main::screenScale(int width, int height, double dpi, double forced) {
    Scale scale;
    // isfinite also rejects NaN, so a NaN, infinite, zero or negative forced value falls through
    // to the automatic rule.
    if (std::isfinite(forced) && forced > 0) {
        // The options and the settings keep the scale in range; this holds for any value written directly.
        scale.scaling = std::clamp(forced, Settings::kMinForcedScaling, Settings::kMaxForcedScaling);
    } else if (dpi > 180 && width * 0.5 > 730 && height * 0.5 > 380) {
        // Example: a 1920 x 1080 window at 200 dpi passes 960 > 730 and 540 > 380, so it gets
        // scaling 2 and a 960 x 540 stage.
        scale.scaling = 2;
    } else if (height >= 360) {
        scale.scaling = 1;
    } else {
        // Windows under 360 pixels high are drawn at half size: a 600 x 300 window at 96 dpi
        // becomes a 1200 x 600 stage.
        scale.scaling = 0.5;
    }
    scale.stageW = stageUnits(width, scale.scaling);
    scale.stageH = stageUnits(height, scale.scaling);
    // Small is judged on the logical height, so one window can be small at one scale and not at
    // another: 1080 pixels are 540 units at scaling 2 (small) but 1080 at scaling 1 (not small).
    scale.small = scale.stageH < 768;
    scale.guiTopEnd = scale.small ? 76 : 96;
    scale.guiBottomHeight = scale.small ? 97 : 112;
    return scale;
}

std::unique_ptr<Main> Main::main(pf::Platform& platform, pf::DisplayObjectContainer& root, StartOptions options) {
    // The edition is fixed here, and the version and timestamp come from the options; all three
    // are logged before the sprite exists.
    Settings::BUILD_EDITION = "steam";
    Settings::BUILD_VERSION = options.version;
    Settings::BUILD_TIMESTAMP = options.timestamp;
    PF_LOG("Build edition: " + Settings::BUILD_EDITION);
    PF_LOG("Built from:    " + Settings::BUILD_VERSION);
    PF_LOG("Built on:      " + Settings::BUILD_TIMESTAMP);
    PF_LOG("Font type:     Normal");
    auto sprite = std::make_unique<Main>(platform, root, std::move(options));
    // The constructor has already registered the AddedToStage listener, so it is in place before
    // this addChild puts the sprite under root.
    root.addChild(*sprite);
    return sprite;
}

Main::Main(pf::Platform& platform, pf::DisplayObjectContainer& root, StartOptions options)
    : platform_(platform), _root(root), _options(std::move(options)) {
    // The listener is keyed by this, so handleAddedToStage can remove exactly this listener.
    addEventListener(
        pf::EventType::AddedToStage, [this](pf::Event&) { handleAddedToStage(); }, 0, pf::ListenerKey(this));
    SaveManager::init(platform_);
    if (!SaveManager::ownsStore()) {
        // Two copies on one player folder would overwrite each other's saves: without the store's
        // lock this one stops.
        startFailed(std::runtime_error(SaveManager::storeUnavailableMessage()));
        // Returning here skips loading the settings and the texture upload; startFailed_ then
        // makes handleAddedToStage return at once.
        return;
    }
    // The settings are loaded here, before handleAddedToStage and handleResize read values from
    // Settings.
    SaveManager::loadSettings();
    // The sprite sheet is decoded and reaches the renderer while the window settles, not in the
    // frame that starts the game.
    platform_.uploadTextureAhead(Renderer::SHEET_PATH);
}

Main::~Main() {
    // The cover tween is stopped first so that its completion callback cannot touch cover_ after
    // it is freed; both timers are cancelled because their lambdas capture this.
    if (cover_ != nullptr) platform_.tweens().stop(cover_.get());
    platform_.timers().cancel(resizeTimer_);
    platform_.timers().cancel(forcedResizeTimer_);
    pf::Stage& stage = platform_.stage();
    // These are the four stage listeners that init adds under this key.
    for (const char* type :
         {pf::EventType::EnterFrame, pf::EventType::KeyDown, pf::EventType::KeyUp, pf::EventType::Resize}) {
        stage.removeEventListener(type, pf::ListenerKey(this));
    }
    // Only init installs the uncaught-error handler, and only after game_ exists, so the handler
    // is cleared only in that case.
    if (game_ != nullptr) platform_.setUncaughtErrorHandler({});
    // Save state is reset on every destruction, including after a failed start.
    SaveManager::reset();
}

void Main::handleAddedToStage() {
    // The listener removes itself, so this start-up runs only for the first AddedToStage.
    removeEventListener(pf::EventType::AddedToStage, pf::ListenerKey(this));
    if (startFailed_) return;
    Fullscreen::set(_options.fullScreen.value_or(Settings::FULLSCREEN_ENABLED));
    // The first layout waits FIRST_RESIZE_DELAY_MS (750 ms). The id is cleared inside the callback
    // so that handleResize can tell that no retry is pending.
    resizeTimer_ = platform_.timers().once(FIRST_RESIZE_DELAY_MS, [this] {
        resizeTimer_ = 0;
        handleResize();
    });
}

void Main::handleResize() {
    const int width = platform_.window().width();
    const int height = platform_.window().height();
    // The raw pixel size is written first, so Settings holds it even when the size is rejected
    // below; it is replaced with logical units once the scale is known.
    Settings::STAGE_W = width;
    Settings::STAGE_H = height;
    // Only negative sizes count as not ready; a zero size passes on to the scaling rule.
    if (width < 0 || height < 0) {
        PF_LOG("stage not ready: " + std::to_string(width) + " x " + std::to_string(height));
        if (resizeTimer_ == 0) {  // one retry pending at a time
            resizeTimer_ = platform_.timers().once(FIRST_RESIZE_DELAY_MS, [this] {
                resizeTimer_ = 0;
                handleResize();
            });
        }
        return;
    }

    const double dpi = platform_.window().screenDpi();
    const Scale scale = screenScale(width, height, dpi, Settings::FORCE_SCREEN_SCALING);
    Settings::SCREEN_SCALING = scale.scaling;
    Settings::STAGE_W = scale.stageW;
    Settings::STAGE_H = scale.stageH;
    // Logical units map to window pixels; pointer positions are divided by the scale where used.
    _root.setScaleX(scale.scaling);
    _root.setScaleY(scale.scaling);
    PF_LOG("screenDPI: " + pf::formatNumber(dpi));
    PF_LOG("stage size: " + std::to_string(Settings::STAGE_W) + " x " + std::to_string(Settings::STAGE_H));
    Settings::SCREEN_SMALL = scale.small;
    Settings::GUI_TOP_END = scale.guiTopEnd;
    Settings::GUI_BOTTOM_HEIGHT = scale.guiBottomHeight;

    // The stage is laid out again before init, so existing fields use the new Settings values. On
    // the first call the game does not exist yet; on later calls init returns at once.
    iterateAndUpdate(platform_.stage());
    init();
}

void Main::iterateAndUpdate(pf::DisplayObjectContainer& container) { pf::Stage::walkResize(container); }

void Main::init() {
    // Guarding on game_ makes every later resize skip creation, and a failed start never retries.
    if (game_ != nullptr || startFailed_) return;
    try {
        // Any std::exception thrown while loading or building the game goes to startFailed, which
        // takes a half-built game off root and exits.
        TextureManager::init(platform_.assets());
        Renderer::init(platform_.assets());
        // What is left of the sheet reaches the renderer a slice a frame while the stage stays
        // hidden (see below).
        platform_.uploadTextureAhead(platform_.assets().bitmap(Renderer::SHEET_PATH));
        game_ = std::make_unique<Game>(platform_, _options.seed);
        _root.addChild(*game_);
        // The game is added to root before its init runs, and its gui is added after that, so the
        // gui comes later in root's children.
        game_->init();
        _root.addChild(*game_->gui);
    } catch (const std::exception& error) {
        startFailed(error);
        return;
    }
    // Nothing is drawn until the forced resize has laid everything out.
    _root.setVisible(false);
    // After FORCED_RESIZE_DELAY_MS (200 ms), triggerResize dispatches Resize once more to every
    // listener registered by then.
    forcedResizeTimer_ = platform_.timers().once(FORCED_RESIZE_DELAY_MS, [this] {
        forcedResizeTimer_ = 0;
        triggerResize();
    });

    pf::Stage& stage = platform_.stage();
    const pf::ListenerKey key(this);
    // The listeners are added only once the game exists, because the handlers dereference game_
    // and keyInput without checking for null.
    stage.addEventListener(
        pf::EventType::EnterFrame, [this](pf::Event&) { handleEnterFrame(); }, 0, key);
    stage.addEventListener(
        pf::EventType::KeyDown,
        [this](pf::Event& e) {
            // A KeyDown event that is not a KeyboardEvent is ignored; KeyUp below works the same
            // way.
            if (auto* pressed = dynamic_cast<pf::KeyboardEvent*>(&e)) handleKeyDown(*pressed);
        },
        0, key);
    stage.addEventListener(
        pf::EventType::KeyUp,
        [this](pf::Event& e) {
            if (auto* released = dynamic_cast<pf::KeyboardEvent*>(&e)) handleKeyUp(*released);
        },
        0, key);
    // Before every other resize listener, so that they all see the new logical size.
    stage.addEventListener(
        pf::EventType::Resize, [this](pf::Event&) { handleResize(); }, 1, key);
    platform_.setUncaughtErrorHandler([this](const std::exception& error) { handleUncaughtError(error); });
    // handleEnterFrame reads keyInput; it is set in the same call that added that listener.
    keyInput = std::make_unique<KeyInputUtil>(stage);
}

// Nothing can run without the sprite sheet, its description or the level image.
void Main::startFailed(const std::exception& error) {
    // The flag is set first, so handleAddedToStage and init return early from here on.
    startFailed_ = true;
    // The parent check skips removal for a game that failed before it was added to root.
    if (game_ != nullptr && game_->parent() == &_root) _root.removeChild(*game_);
    game_.reset();
    // The message is shown, then an exit with status 1 is requested.
    platform_.system().showErrorBox(error.what());
    platform_.requestExit(1);
}

void Main::triggerResize() {
    // dispatchEventGuarded passes each listener's exception to reportUncaught, so the exception
    // does not escape this timer callback.
    pf::Event resize(pf::EventType::Resize);
    platform_.stage().dispatchEventGuarded(resize,
                                           [this](const std::exception& error) { platform_.reportUncaught(error); });
    // The root becomes visible only after the layout pass, and the cover below hides it at once.
    _root.setVisible(true);

    cover_ = std::make_unique<pf::Sprite>();
    // With the mouse disabled, clicks pass the cover during the fade.
    cover_->setMouseEnabled(false);
    cover_->setMouseChildren(false);
    pf::Graphics& graphics = cover_->graphics();
    graphics.beginFill(Settings::COLOR_BACKGROUND, 1);
    // Example: a 960 x 540 stage gives a rectangle from (-100, -100) measuring 1160 x 740.
    graphics.drawRect(-kCoverOverlap, -kCoverOverlap, Settings::STAGE_W + 2 * kCoverOverlap,
                      Settings::STAGE_H + 2 * kCoverOverlap);
    graphics.endFill();
    // Added last, so the cover follows the game and its gui in root's children.
    _root.addChild(*cover_);
    // Alpha goes to 0 over COVER_FADE_SECONDS (4 s). When the fade ends the cover is detached but
    // stays in cover_ until Main is destroyed.
    pf::DisplayTweens::to(platform_.tweens(), *cover_, COVER_FADE_SECONDS, {{"alpha", 0}}).onComplete([this] {
        if (cover_->parent() == &_root) _root.removeChild(*cover_);
    });
}

void Main::handleUncaughtError(const std::exception& error) { pf::logUncaught(error); }

void Main::handleEnterFrame() {
    // The keys are read once per frame and pushed into the game before its update, so that update
    // sees this frame's input.
    const LogicalInputs in = LogicalInputs::read(*keyInput);
    game_->input->updateInputs(in.panX, in.panY, in.moveX, in.moveY, in.rotateRight, in.rotateLeft, in.select,
                               in.cancel, in.menu);
    game_->update();
}

void Main::handleKeyDown(const pf::KeyboardEvent& event) {
    // Escape acts as a click on the menu; Z and F both toggle full screen.
    if (event.keyCode == pf::Key::Escape) game_->gui->handleClickMenu(nullptr);
    if (event.keyCode == pf::Key::Z) Fullscreen::toggle();
    if (event.keyCode == pf::Key::F) Fullscreen::toggle();
    // Fast-forward is matched on the character '4', not the key code, and lasts until the KeyUp of
    // that character.
    if (event.charCode == '4') game_->fastforward = true;
}

void Main::handleKeyUp(const pf::KeyboardEvent& event) {
    if (event.charCode == '4') game_->fastforward = false;
}

}  // namespace bh
