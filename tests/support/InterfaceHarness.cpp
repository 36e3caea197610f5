/*
 * Runs the whole game headless for interface tests. The constructor gets the statics, the player's
 * folder and store file, the platform and the application ready, then runs frames until the game
 * root exists and wraps its sound hook and event listeners to record them. Every frame goes
 * through step, which counts frames and feeds that frame's scripted input to the window. Times in
 * seconds become 60 fps frame counts, pointer actions inject scaled raw input and run a frame
 * each, and widgets are looked up by slash-separated name paths.
 */
#include "support/InterfaceHarness.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "app/InputScript.h"
#include "core/GameEvent.h"
#include "core/Settings.h"
#include "core/WorldArena.h"
#include "gui/GUIManager.h"
#include "gui/MainMenu.h"
#include "platform/DisplayObjectContainer.h"
#include "platform/Shape.h"
#include "platform/Stage.h"
#include "progression/GameCenter.h"
#include "progression/SaveManager.h"
#include "shell/ApplicationMain.h"
#include "shell/Game.h"
#include "world/actors/Minion.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Core.h"
#include "world/grid/LevelData.h"
#include "world/grid/Station.h"

namespace bh::test {
namespace {

// The first object named `name` below `root`, nearest first.
pf::DisplayObject* findBelow(pf::DisplayObject& root, const std::string& name) {
    // Searches breadth first, so a shallower match beats a deeper one and earlier children win at
    // equal depth; the root itself is never matched.
    std::vector<pf::DisplayObject*> level{&root};
    while (!level.empty()) {
        std::vector<pf::DisplayObject*> next;
        for (pf::DisplayObject* object : level) {
            const pf::DisplayObjectContainer* container = object->asContainer();
            if (container == nullptr) continue;
            for (pf::DisplayObject* child : container->children()) {
                if (child->name() == name) return child;
                next.push_back(child);
            }
        }
        level = std::move(next);
    }
    return nullptr;
}

}  // namespace

InterfaceHarness::InterfaceHarness(const Options& options) {
    // Removes the 3 x 3 loader that CleanStatics installed.
    if (options.shippedLevels) LevelData::resetLoader();  // the game reads its own maps
    if (!options.script.empty()) script_ = std::make_unique<app::InputScript>(app::InputScript::load(options.script));
    // The temporary stream writes and closes at the end of this statement, before the platform can
    // read the folder.
    if (!options.store.empty()) std::ofstream(folder_.path + "/" + SaveManager::FILE_NAME) << options.store;
    pf::HeadlessOptions headless = headlessOptions(folder_.path);
    headless.width = options.width;
    headless.height = options.height;
    // Replaces the fixed-metrics font that headlessOptions sets.
    headless.font = pf::HeadlessOptions::Font::Embedded;
    headless_ = std::make_unique<pf::HeadlessPlatform>(headless);
    // Set up before the game root, whose own set-up then finds it done.
    if (options.serviceLibrary) GameCenter::init(headless_->platform(), options.serviceLibrary);

    Main::StartOptions start;
    start.version = "0.1.0";
    start.fullScreen = false;
    start.seed = options.seed;
    app_ = std::make_unique<ApplicationMain>(headless_->platform(), std::move(start));
    // The game root and the interface come with the first resize.
    for (int guard = 0; app_->main().game() == nullptr && guard < 600; ++guard) step();
    // The loop gives up after 600 frames, ten seconds at 60 fps.
    if (app_->main().game() == nullptr) throw std::runtime_error("the game did not start");

    GUIContext& context = gui().context();
    // The previous hook is captured by value, so sounds are still played through it; an empty hook
    // means the sound is only recorded.
    context.playSound = [this, real = context.playSound](Sfx sfx) {
        sounds.push_back(sfx);
        if (real) real(sfx);
    };
    menu().setProgress(&progress);
    for (const char* type : {GameEvent::NEW_GAME, GameEvent::NEW_GAME_PLUS, GameEvent::NEW_GAME_ZEN,
                             GameEvent::RESUME_GAME, GameEvent::MENU}) {
        // Ahead of the game root's own listener, so that an event is recorded before what it causes.
        gui().addEventListener(
            type, [this](pf::Event& e) { gameEvents.push_back(e.type()); }, 1);
    }
}

// The application goes first, while the input script still exists; declaration order alone would
// destroy script_ before app_.
InterfaceHarness::~InterfaceHarness() { app_.reset(); }

Game& InterfaceHarness::game() const { return *app_->main().game(); }
GUIManager& InterfaceHarness::gui() const { return *game().gui; }
MainMenu& InterfaceHarness::menu() const { return *gui().menu; }

void InterfaceHarness::step() {
    // Counting comes before the script lookup, so the first frame run is frame 1, as the script
    // expects.
    ++frameNumber_;
    if (script_) {
        for (const pf::RawInput& input : script_->inputsFor(frameNumber_)) headless_->window().inject(input);
    }
    headless_->stepFrame();
}

void InterfaceHarness::frame(int count) {
    for (int i = 0; i < count; ++i) step();
}

void InterfaceHarness::runUntilFrame(int last) {
    while (frameNumber_ < last) step();
}

// Rounds to whole frames: 0.5 s gives 30 frames, 0.01 s gives 1 (0.6 rounds up), 0.008 s gives 0.
void InterfaceHarness::advance(double seconds) { frame(static_cast<int>(std::lround(seconds * 60))); }

bool InterfaceHarness::until(const std::function<bool()>& condition, double maxSeconds) {
    // The condition is checked before each frame and once more after the last, so 10 s means at
    // most 600 frames and 601 checks.
    const auto limit = static_cast<int>(std::lround(maxSeconds * 60));
    for (int i = 0; i < limit; ++i) {
        if (condition()) return true;
        frame();
    }
    return condition();
}

void InterfaceHarness::addCrew(int count) {
    Station& station = *game().build->station;
    // Each minion is made in the world arena at the core's entrance cell.
    for (int i = 0; i < count; ++i) station.addMinion(WorldArena::make<Minion>(&station, station.core->entrance));
}

bool InterfaceHarness::movePieceToBuildablePlace(CellType type) {
    BuildManager& build = *game().build;
    build.showRoom(type);
    if (build.room == nullptr) return false;
    // Tries offsets in squares of growing reach up to 6, each scanned row by row from (-reach,
    // -reach); every larger square tries the smaller one's offsets again.
    for (int reach = 1; reach <= 6; ++reach) {
        for (int y = -reach; y <= reach; ++y) {
            for (int x = -reach; x <= reach; ++x) {
                build.moveRoom(x, y);
                if (!build.canBuild()) continue;
                build.station->invalidate(false);  // as the game root does on every move
                return true;
            }
        }
    }
    return false;
}

Room* InterfaceHarness::placeRoom(CellType type) {
    if (!movePieceToBuildablePlace(type)) return nullptr;
    BuildManager& build = *game().build;
    Room* piece = build.room;
    build.buildRoom();
    // buildRoom clearing build.room is taken as success; if the piece is still pending, the result
    // is null.
    return build.room == nullptr ? piece : nullptr;
}

// Converts milliseconds to seconds: 1500 ms gives 1.5.
double InterfaceHarness::seconds() const { return static_cast<double>(headless_->clock().ms()) / 1000.0; }

void InterfaceHarness::untilMenuShows() {
    if (!until([this] { return menu().get_isShowing(); })) throw std::runtime_error("the menu never showed");
}

void InterfaceHarness::untilInGame() {
    // The home button must also be showing, not just the menu gone.
    if (!until([this] { return !gui().get_inMenu() && as<GUIBase>("home").get_isShowing(); })) {
        throw std::runtime_error("the game never came back");
    }
}

void InterfaceHarness::startNewGame() {
    untilMenuShows();
    clickOn("menu/menu/new game");
    if (!until([this] { return menu().pickGameType->get_isShowing(); })) {
        throw std::runtime_error("the modes never showed");
    }
    clickOn("menu/pickGameType/normal");
    untilInGame();
    if (!until([this] { return gui().roomtype->get_isShowing() && gui().taskpicker->get_isShowing(); })) {
        throw std::runtime_error("the game's panels never came in");
    }
}

void InterfaceHarness::pointer(pf::RawInput::Kind kind, double x, double y) {
    // Logical units times SCREEN_SCALING give window pixels; at a scale of 2, (100, 50) becomes
    // (200, 100).
    const double scale = Settings::SCREEN_SCALING;
    headless_->window().inject(pf::RawInput{.kind = kind, .x = x * scale, .y = y * scale});
}

void InterfaceHarness::move(double x, double y) {
    pointer(pf::RawInput::Kind::MouseMove, x, y);
    frame();
}

void InterfaceHarness::press(double x, double y) {
    pointer(pf::RawInput::Kind::MouseDown, x, y);
    frame();
}

void InterfaceHarness::release(double x, double y) {
    pointer(pf::RawInput::Kind::MouseUp, x, y);
    frame();
}

void InterfaceHarness::click(double x, double y) {
    move(x, y);
    press(x, y);
    release(x, y);
}

void InterfaceHarness::clickOn(const std::string& path) {
    const pf::Point point = clickPointOf(path);
    click(point.x, point.y);
}

void InterfaceHarness::drag(pf::Point from, pf::Point to, int steps) {
    move(from.x, from.y);
    press(from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
        // t runs from 1/steps to 1: five steps from (0, 0) to (100, 0) move to 20, 40, 60, 80 and
        // 100, so the last move lands on the target before the release.
        const double t = static_cast<double>(i) / steps;
        move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    release(to.x, to.y);
}

void InterfaceHarness::keyDown(std::uint32_t keyCode) {
    // The key is held for one frame; the key-up goes out with whatever frame runs next.
    headless_->window().keyDown(keyCode);
    frame();
    headless_->window().keyUp(keyCode);
}

pf::DisplayObject* InterfaceHarness::find(const std::string& path) const {
    pf::DisplayObject* object = &gui();
    std::size_t start = 0;
    // Each segment is searched below the object found for the previous one. A segment that finds
    // nothing leaves null, which ends the loop.
    while (object != nullptr && start <= path.size()) {
        const std::size_t end = path.find('/', start);
        object = findBelow(*object, path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return object;
}

pf::DisplayObject& InterfaceHarness::at(const std::string& path) const {
    pf::DisplayObject* object = find(path);
    if (object == nullptr) throw std::runtime_error("nothing at " + path);
    return *object;
}

pf::Rect InterfaceHarness::boundsOf(const std::string& path) const { return at(path).getBounds(&gui()); }

pf::Rect InterfaceHarness::hitBoxOf(const std::string& path) const {
    pf::DisplayObject& object = at(path);
    // The first Shape child's bounds serve as the hit box; later children are ignored.
    if (const pf::DisplayObjectContainer* container = object.asContainer(); container != nullptr) {
        for (const pf::DisplayObject* child : container->children()) {
            if (dynamic_cast<const pf::Shape*>(child) != nullptr) return child->getBounds(&gui());
        }
    }
    return object.getBounds(&gui());
}

pf::Point InterfaceHarness::clickPointOf(const std::string& path) const {
    const pf::Rect box = hitBoxOf(path);
    // A box at x 10 and width 100 gives a click at x 60.
    return {box.x + box.width / 2, box.y + box.height / 2};
}

bool InterfaceHarness::isVisibleOnScreen(const std::string& path) const {
    double alpha = 1;
    // Walks up through every parent to the root. Any invisible object hides the path, and a zero
    // alpha anywhere makes the product 0, e.g. 0.5 × 0.
    for (const pf::DisplayObject* object = &at(path); object != nullptr; object = object->parent()) {
        if (!object->visible()) return false;
        alpha *= object->alpha();
    }
    return alpha > 0;
}

bool InterfaceHarness::quitRequested() const { return headless_->platform().exitRequested(); }
int InterfaceHarness::exitCode() const { return headless_->platform().exitCode(); }
pf::Cursor InterfaceHarness::cursor() const { return headless_->window().cursor(); }

bool InterfaceHarness::saveScreenshot(const std::string& path) const { return headless_->saveScreenshot(path); }
pf::Bitmap InterfaceHarness::screenshot() const { return headless_->screenshot(); }

}  // namespace bh::test
