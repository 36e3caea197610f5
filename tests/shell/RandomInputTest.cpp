// A random player at the mouse and keyboard: clicks, drags with either button, wheel turns, held
// keys (fast forward among them), Escape, focus changes, window resizes and full-screen toggles,
// weighted towards the interface's bands, run through the whole program on the shipped maps. Now and
// then the player also places a room the way a good player would, a minion joins or a wave comes out of
// schedule, so that the station grows, the crew works and fights. Whatever the input, the program must not report an
// error, quit on its own, or break the world's invariants.
//
// CI runs two minutes of game time per case; BRENHAVLIN_RANDOM_INPUT_SECONDS sets a longer run and
// BRENHAVLIN_RANDOM_INPUT_SEED other seeds (scripts/soak-input runs many under the sanitizers).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/CellType.h"
#include "core/Settings.h"
#include "gui/GUIManager.h"
#include "platform/InputEvents.h"
#include "shell/Game.h"
#include "support/InterfaceHarness.h"
#include "support/WorldInvariants.h"
#include "world/actors/EnemyManager.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

using test::InterfaceHarness;

// A whole number from the environment, or `otherwise` when it is not set or not positive.
int fromEnvironment(const char* name, int otherwise) {
    const char* setting = std::getenv(name);
    const int value = setting != nullptr ? std::atoi(setting) : 0;
    return value > 0 ? value : otherwise;
}

class RandomControls {
public:
    RandomControls(InterfaceHarness& ui, std::uint64_t seed) : ui_(ui), random_(seed) {}

    // Plays until `frames` more frames have run; returns the first thing found wrong, or "".
    std::string play(int frames) {
        const int last = ui_.frameNumber() + frames;
        while (ui_.frameNumber() < last) {
            act();
            wait(1, 20);
            if (const std::string wrong = check(); !wrong.empty()) {
                return "frame " + std::to_string(ui_.frameNumber()) + " after " + lastAction_ + ": " + wrong;
            }
        }
        releaseEverything();
        ui_.frame();
        return check();
    }

private:
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    double between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    pf::HeadlessWindow& window() { return ui_.headless().window(); }

    void wait(int low, int high) { ui_.frame(between(low, high)); }

    // A point in window pixels: mostly on the interface's bands (top, bottom, the right-hand
    // panel), else anywhere, sometimes a little outside the window.
    pf::Point somewhere() {
        const double w = window().width();
        const double h = window().height();
        switch (between(0, 5)) {
            case 0: return {between(0.0, w), between(0.0, 0.14 * h)};
            case 1: return {between(0.0, w), between(0.82 * h, h)};
            case 2: return {between(0.7 * w, w), between(0.5 * h, h)};
            case 3: return {between(-40.0, w + 40), between(-40.0, h + 40)};
            default: return {between(0.0, w), between(0.0, h)};
        }
    }

    // Whether a press there would land on the menu's "quit" (which ends the program on purpose).
    bool onQuit(pf::Point point) {
        if (!ui_.isVisibleOnScreen("menu/menu/quit")) return false;
        const double scale = Settings::SCREEN_SCALING;
        const pf::Rect box = ui_.hitBoxOf("menu/menu/quit");
        const double x = point.x / scale;
        const double y = point.y / scale;
        return x >= box.x && x <= box.x + box.width && y >= box.y && y <= box.y + box.height;
    }

    pf::Point pressPoint() {
        pf::Point point = somewhere();
        while (onQuit(point)) point = somewhere();
        return point;
    }

    void act() {
        if (ui_.gui().get_inMenu() && chance(0.4)) return chooseInMenu();
        const int roll = between(0, 99);
        if (roll < 25) return click();
        if (roll < 40) return drag(pf::MouseButton::Left);
        if (roll < 46) return drag(pf::MouseButton::Right);
        if (roll < 54) return turnWheel();
        if (roll < 66) return holdKey();
        if (roll < 70) return pressEscape();
        if (roll < 73) return changeFocus();
        if (roll < 75) return resizeWindow();
        if (roll < 83) return placeRoom();
        if (roll < 85) return forceWave();
        if (roll < 87) return addMinion();
        return movePointer();
    }

    void click() {
        lastAction_ = "a click";
        const pf::Point at = pressPoint();
        window().mouseMove(at.x, at.y);
        window().mouseDown(at.x, at.y);
        wait(1, 8);
        window().mouseUp(at.x, at.y);
    }

    void drag(pf::MouseButton button) {
        lastAction_ = button == pf::MouseButton::Left ? "a drag" : "a right-button drag";
        pf::Point at = pressPoint();
        const pf::Point to = somewhere();
        window().mouseMove(at.x, at.y);
        window().mouseDown(at.x, at.y, button);
        const int steps = between(1, 25);
        for (int i = 1; i <= steps; ++i) {
            at = {at.x + (to.x - at.x) / (steps - i + 1), at.y + (to.y - at.y) / (steps - i + 1)};
            ui_.frame();
            window().mouseMove(at.x, at.y);
        }
        wait(0, 40);
        if (chance(0.05)) window().mouseLeave();  // released outside the window
        window().mouseUp(to.x, to.y, button);
    }

    void turnWheel() {
        lastAction_ = "a wheel turn";
        const pf::Point at = somewhere();
        window().wheel(at.x, at.y, chance(0.1) ? between(-40, 40) : between(-3, 3));
    }

    void holdKey() {
        static constexpr std::array<std::uint32_t, 16> kKeys = {
            pf::Key::A,         pf::Key::D,     pf::Key::W,  pf::Key::S,     pf::Key::Q,     pf::Key::E,
            pf::Key::Left,      pf::Key::Right, pf::Key::Up, pf::Key::Down,  pf::Key::Space, pf::Key::Enter,
            pf::Key::Backspace, pf::Key::Z,     pf::Key::F,  pf::Key::Digit4};
        const std::uint32_t key = chance(0.1) ? static_cast<std::uint32_t>(between(0, 300))
                                              : kKeys[static_cast<std::size_t>(between(0, kKeys.size() - 1))];
        const std::uint32_t character = key >= pf::Key::Digit0 && key <= pf::Key::Z ? key : 0;
        lastAction_ = "key " + std::to_string(key) + " held";
        window().keyDown(key, character, between(0, 3));
        wait(1, key == pf::Key::Digit4 ? 600 : 60);  // "4" is fast forward
        window().keyUp(key, character);
    }

    void pressEscape() {
        lastAction_ = "Escape";
        window().keyDown(pf::Key::Escape);
        ui_.frame();
        window().keyUp(pf::Key::Escape);
    }

    void changeFocus() {
        lastAction_ = "a focus change";
        if (chance(0.5)) window().mouseLeave();
        window().focusLost();
        wait(1, 30);
        window().focusGained();
    }

    void resizeWindow() {
        static constexpr std::array<std::array<int, 2>, 7> kSizes = {
            {{1280, 720}, {1280, 800}, {1920, 1080}, {800, 600}, {2560, 1440}, {1024, 768}, {640, 360}}};
        const auto size = kSizes[static_cast<std::size_t>(between(0, kSizes.size() - 1))];
        lastAction_ = "a resize to " + std::to_string(size[0]) + " x " + std::to_string(size[1]);
        window().resize(size[0], size[1]);
    }

    // A room of a random type placed beside the station, as a good player's drag and build would.
    void placeRoom() {
        lastAction_ = "a room placed";
        Game& game = ui_.game();
        if (game.gui->get_inMenu() || game.build->station == nullptr) return;
        ui_.placeRoom(static_cast<CellType>(between(1, 7)));
    }

    // A wave out of schedule, as the waves would bring once six rooms stand.
    void forceWave() {
        lastAction_ = "a wave forced";
        if (!ui_.gui().get_inMenu()) ui_.game().enemies->spawn(true);
    }

    // A minion more at the core, as food and quarters would make; a full station gets none.
    void addMinion() {
        lastAction_ = "a minion added";
        Station* station = ui_.game().build->station;
        if (!ui_.gui().get_inMenu() && station->minions.size() < 40) ui_.addCrew(1);
    }

    // One of the menu's choices that are on screen, clicked; the menu would otherwise hold the
    // player for most of the run.
    void chooseInMenu() {
        static constexpr std::array<const char*, 7> kChoices = {"menu/menu/new game",         "menu/menu/resume game",
                                                                "menu/pickGameType/normal",   "menu/newGameConfirm/yes",
                                                                "menu/newGameConfirm/cancel", "menu/menu/options",
                                                                "menu/menu/credits"};
        std::vector<const char*> shown;
        for (const char* path : kChoices) {
            if (ui_.find(path) != nullptr && ui_.isVisibleOnScreen(path)) shown.push_back(path);
        }
        if (shown.empty()) return;
        const char* choice = shown[static_cast<std::size_t>(between(0, static_cast<int>(shown.size()) - 1))];
        lastAction_ = std::string("a click on ") + choice;
        ui_.clickOn(choice);
    }

    void movePointer() {
        lastAction_ = "a pointer move";
        const pf::Point at = somewhere();
        window().mouseMove(at.x, at.y);
    }

    void releaseEverything() {
        window().mouseUp(window().mouseX(), window().mouseY());
        window().mouseUp(window().mouseX(), window().mouseY(), pf::MouseButton::Right);
        window().keyUp(pf::Key::Digit4, pf::Key::Digit4);
    }

    std::string check() {
        if (ui_.quitRequested()) return "the program quit";
        for (const std::string& line : ui_.log.messages) {
            if (line.find("Uncaught error") != std::string::npos) return line;
        }
        ui_.log.messages.clear();
        Station* station = ui_.game().build->station;
        if (station == nullptr) return "";
        const std::vector<std::string> wrong = test::worldViolations(*station);
        return wrong.empty() ? "" : wrong.front();
    }

    InterfaceHarness& ui_;
    std::mt19937_64 random_;
    std::string lastAction_ = "the start";
};

struct RandomInputCase {
    std::uint64_t seed;
    test::StageSize size;
};

class RandomInputTest : public ::testing::TestWithParam<RandomInputCase> {};

TEST_P(RandomInputTest, NothingThePlayerDoesBreaksTheGame) {
    const RandomInputCase& c = GetParam();
    const std::uint64_t seed = c.seed + static_cast<std::uint64_t>(fromEnvironment("BRENHAVLIN_RANDOM_INPUT_SEED", 0));
    InterfaceHarness ui({.width = c.size.width, .height = c.size.height, .seed = seed, .shippedLevels = true});
    ui.startNewGame();
    RandomControls controls(ui, seed);
    EXPECT_EQ(controls.play(fromEnvironment("BRENHAVLIN_RANDOM_INPUT_SECONDS", 120) * 60), "")
        << "seed " << seed << ", " << c.size.name << " layout";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInputTest,
                         ::testing::Values(RandomInputCase{1, test::kNormalStage},
                                           RandomInputCase{2, test::kSmallStage},
                                           RandomInputCase{3, test::kNormalStage},
                                           RandomInputCase{4, test::kSmallStage}),
                         [](const ::testing::TestParamInfo<RandomInputCase>& run) {
                             return "seed" + std::to_string(run.param.seed) + "_" + run.param.size.name;
                         });

}  // namespace
}  // namespace bh
