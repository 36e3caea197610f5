// What a real frame asks of the renderer: the interface's text lines come from one atlas and join
// the batches drawn before them, so a frame draws with far fewer batches than it shows lines.

#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "platform/RenderCounts.h"
#include "platform/Stage.h"
#include "support/InterfaceHarness.h"

namespace bh::test {
namespace {

TEST(DrawBatchesTest, TheMenuAndANewGameDrawWithFewerBatchesThanTheyShowTextLines) {
    InterfaceHarness ui({.width = 1280, .height = 720, .shippedLevels = true});
    pf::Platform& platform = ui.headless().platform();
    ui.untilMenuShows();
    const pf::RenderCounts menu = pf::RenderCounts::of(platform.lastFrame());
    const std::size_t menuLines = pf::textLinesShown(platform.stage());
    EXPECT_GE(menuLines, 5u);
    EXPECT_LT(menu.batches, menuLines);

    ui.startNewGame();
    ui.advance(1);
    const pf::RenderCounts game = pf::RenderCounts::of(platform.lastFrame());
    const std::size_t gameLines = pf::textLinesShown(platform.stage());
    EXPECT_GE(gameLines, 25u);  // the room type picker's names and prices, the totals
    EXPECT_LT(game.batches, gameLines / 2);
    EXPECT_LT(game.textureSwitches, gameLines / 2);
}

}  // namespace
}  // namespace bh::test
