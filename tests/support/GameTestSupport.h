#pragma once
// What the game root's and the main sprite's tests share: every static service back to its start
// state, a tiny level image for every game mode, and a headless platform with a player folder of its
// own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "gui/GUIManager.h"
#include "platform/Bitmap.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/FreshServices.h"
#include "world/grid/LevelData.h"

namespace bh::test {

// A 3 x 3 level: the core in the middle, corridors around it.
inline pf::Bitmap smallLevel() {
    constexpr std::uint32_t corridor = 0xFF00FF00;
    constexpr std::uint32_t core = 0xFFFF0000;
    return pf::Bitmap(3, 3, {corridor, corridor, corridor, corridor, core, corridor, corridor, corridor, corridor});
}

// Puts every static service at its start state on creation and again when it goes, and serves the
// small level for every level path (remembering which were asked for).
class CleanStatics {
public:
    CleanStatics() {
        LevelData::setLoader([this](const std::string& path) {
            levelsRead.push_back(path);
            return std::optional<pf::Bitmap>(smallLevel());
        });
    }
    CleanStatics(const CleanStatics&) = delete;
    CleanStatics& operator=(const CleanStatics&) = delete;

    std::vector<std::string> levelsRead;

private:
    FreshServices fresh_;  // made before the loader is installed; removes it before levelsRead goes
};

// A folder of its own for the player's files, removed afterwards.
class TemporaryFolder {
public:
    TemporaryFolder() {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info != nullptr ? std::string(info->test_suite_name()) + "-" + info->name() : "test";
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path = (std::filesystem::temp_directory_path() /
                ("brenhavlin-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                   .string();
        std::filesystem::create_directories(path);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string path;
};

inline pf::HeadlessOptions headlessOptions(const std::string& userDir) {
    pf::HeadlessOptions options;
    options.userDir = userDir;
    options.font = pf::HeadlessOptions::Font::FixedMetrics;
    options.frameHistory = 1;
    return options;
}

// Runs frames until the main menu is fully shown (it takes choices only then), resumes the game and
// runs frames until the menu has faded out, as a player's click on "resume game" would.
inline void resumeFromMenu(pf::HeadlessPlatform& headless, GUIManager& gui) {
    for (int guard = 0; !gui.menu->get_isShowing() && guard < 600; ++guard) headless.stepFrame();
    ASSERT_TRUE(gui.menu->get_isShowing());
    gui.menuEvent(GameEvent::RESUME_GAME);
    for (int guard = 0; gui.get_inMenu() && guard < 600; ++guard) headless.stepFrame();
    ASSERT_FALSE(gui.get_inMenu());
}

// The messages of a log that match one of `wanted`, in log order.
inline std::vector<std::string> onlyThese(const std::vector<std::string>& log, const std::vector<std::string>& wanted) {
    std::vector<std::string> kept;
    for (const std::string& line : log) {
        for (const std::string& w : wanted) {
            if (line.rfind(w, 0) == 0) {
                kept.push_back(line);
                break;
            }
        }
    }
    return kept;
}

}  // namespace bh::test
