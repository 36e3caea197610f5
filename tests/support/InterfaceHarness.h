#pragma once
// The whole game headless, as a player sees and touches the interface: the real program entry, game
// root and interface layer on the injected clock, a chosen window size (1280 x 800 gives the normal
// layout, 1280 x 720 the small one), the embedded font, and a recording of what the interface does.
//
//   InterfaceHarness ui({.width = 1280, .height = 720});
//   ui.untilMenuShows();
//   ui.clickOn("menu/menu/new game");
//   EXPECT_TRUE(ui.until([&] { return ui.menu().pickGameType->get_isShowing(); }));
//
// Widgets are found by path: the names of display objects from the interface layer down, each
// segment matched anywhere below the previous one ("menu/logo", "menu/pickGameType/normal").
// Pointer actions take logical units (the interface's own) and go through the window, hit testing
// and dispatch as a player's would.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CellType.h"
#include "core/Sfx.h"
#include "gui/MenuProgress.h"
#include "platform/Geometry.h"
#include "platform/headless/HeadlessPlatform.h"
#include "progression/SteamWrap.h"
#include "support/GameTestSupport.h"
#include "support/LogCapture.h"

namespace pf {
class DisplayObject;
}

namespace app {
class InputScript;
}

namespace bh {

class ApplicationMain;
class Game;
class Room;
class GUIManager;
class MainMenu;

namespace test {

// The two layouts the interface knows, by the window size that selects each at scale 1.
struct StageSize {
    int width = 1280;
    int height = 800;
    const char* name = "normal";
};
inline constexpr StageSize kNormalStage{1280, 800, "normal"};
inline constexpr StageSize kSmallStage{1280, 720, "small"};

// Stands in for the save store behind the main menu.
class RecordingProgress : public MenuProgress {
public:
    void save() override { ++saves; }
    int saves = 0;
};

class InterfaceHarness {
public:
    struct Options {
        int width = kNormalStage.width;
        int height = kNormalStage.height;
        std::uint64_t seed = 7;
        // The maps the game ships instead of the tests' 3 x 3 level.
        bool shippedLevels = false;
        // An input script whose events go in before the frames they name, as the program's --input
        // hands them over (frame 1 is the harness's first).
        std::string script = {};
        // The online service's wrapper library the game finds (a test::FakeSteamLibrary); none: the
        // game's own lookup, which finds no library.
        SteamWrap::Loader serviceLibrary = {};
        // The player's store file as a start finds it (the JSON text of quadrevault.json); none: no
        // file, a first start.
        std::string store = {};
    };
    InterfaceHarness() : InterfaceHarness(Options{}) {}
    explicit InterfaceHarness(const Options& options);
    explicit InterfaceHarness(const StageSize& size) : InterfaceHarness(Options{size.width, size.height}) {}
    ~InterfaceHarness();
    InterfaceHarness(const InterfaceHarness&) = delete;
    InterfaceHarness& operator=(const InterfaceHarness&) = delete;

    pf::HeadlessPlatform& headless() { return *headless_; }
    Game& game() const;
    // Puts `count` minions on the core's entrance, as a crew that has arrived (none: no crew).
    void addCrew(int count);
    // Brings the next piece out as `type` and moves it to the first place near the core where it may
    // be built; false when there is none. placeRoom builds it there and returns the new room.
    bool movePieceToBuildablePlace(CellType type);
    Room* placeRoom(CellType type);
    GUIManager& gui() const;
    MainMenu& menu() const;

    // The clock: one 60 fps frame at a time, or whole seconds of them.
    void frame(int count = 1);
    // Frames run since the start; the next frame is frameNumber() + 1.
    int frameNumber() const { return frameNumber_; }
    // Runs frames until frame `last` has run.
    void runUntilFrame(int last);
    void advance(double seconds);
    // Runs frames until the condition holds (checked before each frame), for at most maxSeconds;
    // returns whether it came true.
    bool until(const std::function<bool()>& condition, double maxSeconds = 10);
    // Seconds since the program started.
    double seconds() const;

    // From wherever the program is to the main menu fully shown (it takes choices only then).
    void untilMenuShows();
    // From the menu to the running game: the menu has faded out and the home button is in.
    void untilInGame();
    // From wherever the program is, through the menu, to a new normal game with its panels in.
    void startNewGame();

    // Pointer input in logical units; each call delivers its input with the next frame.
    void move(double x, double y);
    void press(double x, double y);
    void release(double x, double y);
    // A press and a release a frame apart, over the same point.
    void click(double x, double y);
    void clickOn(const std::string& path);
    // A press, `steps` moves along the straight line and a release, a frame each.
    void drag(pf::Point from, pf::Point to, int steps = 5);
    void keyDown(std::uint32_t keyCode);

    // The object at a path, or null.
    pf::DisplayObject* find(const std::string& path) const;
    // Throws std::runtime_error when the path names nothing.
    pf::DisplayObject& at(const std::string& path) const;
    // The object at a path as the type it has; throws when it is not one.
    template <class T>
    T& as(const std::string& path) const {
        return dynamic_cast<T&>(at(path));
    }
    // Bounds in logical units (the interface layer's space), of the drawing and visible children.
    pf::Rect boundsOf(const std::string& path) const;
    // The object's click box in logical units, else its bounds.
    pf::Rect hitBoxOf(const std::string& path) const;
    // Where a click hits the object: the centre of its hit box.
    pf::Point clickPointOf(const std::string& path) const;
    // Drawn on screen: it and every ancestor visible, and the product of their alphas above 0.
    bool isVisibleOnScreen(const std::string& path) const;

    // What the interface did.
    std::vector<Sfx> sounds;              // effects the panels played, in order
    std::vector<std::string> gameEvents;  // game events the interface sent, in order
    RecordingProgress progress;           // saves asked for on the way back to the menu
    LogCapture log;                       // every log line
    bool quitRequested() const;
    int exitCode() const;
    pf::Cursor cursor() const;

    // The last frame as an image (software render) written to a PNG file.
    bool saveScreenshot(const std::string& path) const;
    pf::Bitmap screenshot() const;

private:
    void pointer(pf::RawInput::Kind kind, double x, double y);
    void step();

    CleanStatics statics_;
    TemporaryFolder folder_;
    std::unique_ptr<pf::HeadlessPlatform> headless_;
    std::unique_ptr<ApplicationMain> app_;
    std::unique_ptr<app::InputScript> script_;
    int frameNumber_ = 0;
};

}  // namespace test
}  // namespace bh
