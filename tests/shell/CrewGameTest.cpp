// Whole games through the game root with the crew: a new game on the shipped map lives, and a seed
// and a script give one game.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "gui/GUIManager.h"
#include "gui/MainMenu.h"
#include "progression/SaveManager.h"
#include "shell/Game.h"
#include "support/GameTestSupport.h"
#include "support/LogCapture.h"
#include "support/WalkTask.h"
#include "world/actors/Minion.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Core.h"
#include "world/grid/Inventory.h"
#include "world/grid/LevelData.h"
#include "world/grid/MonolithRoom.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

// A game root on its own headless platform, reading the shipped maps.
class ScriptedGame {
public:
    explicit ScriptedGame(std::uint64_t seed) {
        LevelData::resetLoader();  // the game's own: the shipped level images
        SaveManager::init(headless.platform());
        game = std::make_unique<Game>(headless.platform(), seed);
        game->init();
    }
    ~ScriptedGame() {
        game.reset();
        SaveManager::reset();
    }
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            headless.stepFrame();
            game->update();
        }
    }
    // The menu opens a while after start and takes a choice once it is fully shown; the game runs
    // once the menu has faded out.
    void startNewGame() {
        for (int guard = 0; !game->gui->menu->get_isShowing() && guard < 600; ++guard) frame();
        game->gui->menuEvent(GameEvent::NEW_GAME);
        for (int guard = 0; game->gui->get_inMenu() && guard < 600; ++guard) frame();
        ASSERT_FALSE(game->gui->get_inMenu());
    }
    Station& station() { return *game->build->station; }

    test::CleanStatics statics;
    test::TemporaryFolder folder;
    test::LogCapture log;
    pf::HeadlessPlatform headless{test::headlessOptions(folder.path)};
    std::unique_ptr<Game> game;
};

TEST(CrewGameTest, ANewGameOnTheShippedMapGetsItsCrewAndStockAndLives) {
    ScriptedGame run(7);
    run.startNewGame();
    Core& core = *run.station().core;
    int frames = 0;
    while (!core.constructed() && frames < 300) {
        run.frame();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, 2.0, 3.0 / 60) << "the core completes after its countdown";
    while (run.station().minions.size() < 2 && frames < 600) {
        run.frame();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, 4.6, 3.0 / 60) << "the second minion";
    while (frames < 7.5 * 60) {
        run.frame();
        ++frames;
    }
    EXPECT_EQ(core.inventory->get(Resource::material), 10);
    EXPECT_EQ(core.inventory->get(Resource::energy), 15);
    EXPECT_EQ(core.inventory->get(Resource::food), 8);
    run.frame(20 * 60);
    EXPECT_TRUE(run.station().alive());
    EXPECT_EQ(run.station().numMinions, 2);
}

// A script of a few player actions and crew movements, the same in every run.
std::string playScript(std::uint64_t seed, int frames) {
    ScriptedGame run(seed);
    run.startNewGame();
    BuildManager& build = *run.game->build;
    Station& station = run.station();
    for (int frame = 1; frame <= frames; ++frame) {
        if (frame % 150 == 0) {
            // A piece of the next type at the first legal spot around the station.
            build.showRoom(
                BuildManager::cellTypes[static_cast<std::size_t>(frame / 150) % BuildManager::cellTypes.size()]);
            station.calcBounds();
            bool placed = false;
            for (int y = station.minY - 3; y <= station.maxY + 3 && !placed; ++y) {
                for (int x = station.minX - 3; x <= station.maxX + 3 && !placed; ++x) {
                    build.moveRoom(x, y);
                    placed = build.canBuild();
                }
            }
            if (placed) {
                build.buildRoom();
            } else {
                build.cancelRoom();
            }
        }
        if (frame == 600) {
            for (Room* room : station.rooms) {
                auto* monolith = dynamic_cast<MonolithRoom*>(room);
                if (monolith != nullptr && monolith->upgrade == Upgrade::instantCrew) monolith->unlock();
            }
        }
        if (frame % 200 == 0 && !station.minions.empty()) {
            // A minion walks to a room's entrance, as a job would send it.
            Minion& minion = *station.minions[static_cast<std::size_t>(frame / 200) % station.minions.size()];
            Room* room = station.rooms[static_cast<std::size_t>(frame / 200) % station.rooms.size()];
            minion.setTask(BaseTask::make<WalkTask>(&minion, &station, room->entrance));
        }
        run.frame();
    }
    return station.saveToTable().dump();
}

// The same seed and script give the same station, crew included; another seed gives another.
TEST(CrewGameTest, ASeedAndAScriptGiveOneGame) {
    const std::string first = playScript(11, 3000);
    const std::string second = playScript(11, 3000);
    EXPECT_TRUE(first == second) << "two runs of one seed differ";
    EXPECT_NE(first, playScript(12, 3000));
    EXPECT_NE(first.find("com.kelpardine.games.quadrevault.actors.Minion"), std::string::npos);
}

}  // namespace
}  // namespace bh
