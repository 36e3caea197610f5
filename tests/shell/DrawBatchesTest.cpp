// What a real frame asks of the renderer: the interface's text lines come from one atlas and join
// the batches drawn before them, so a frame draws with far fewer batches than it shows lines.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/DisplayObjectContainer.h"
#include "platform/Platform.h"
#include "platform/RenderCounts.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "support/InterfaceHarness.h"

namespace bh::test {
namespace {

std::size_t textLinesShown(const pf::DisplayObject& object) {
    if (!object.visible() || !(object.alpha() > 0)) return 0;
    std::size_t lines = 0;
    if (const pf::TextField* field = object.asTextField(); field != nullptr) {
        lines +=
            static_cast<std::size_t>(std::count_if(field->lines().begin(), field->lines().end(),
                                                   [](const pf::TextField::Line& line) { return !line.text.empty(); }));
    }
    if (const pf::DisplayObjectContainer* container = object.asContainer(); container != nullptr) {
        for (const pf::DisplayObject* child : container->children()) lines += textLinesShown(*child);
    }
    return lines;
}

TEST(DrawBatchesTest, TheMenuAndANewGameDrawWithFewerBatchesThanTheyShowTextLines) {
    InterfaceHarness ui({.width = 1280, .height = 720, .shippedLevels = true});
    pf::Platform& platform = ui.headless().platform();
    ui.untilMenuShows();
    const pf::RenderCounts menu = pf::RenderCounts::of(platform.lastFrame());
    const std::size_t menuLines = textLinesShown(platform.stage());
    EXPECT_GE(menuLines, 5u);
    EXPECT_LT(menu.batches, menuLines);

    ui.startNewGame();
    ui.advance(1);
    const pf::RenderCounts game = pf::RenderCounts::of(platform.lastFrame());
    const std::size_t gameLines = textLinesShown(platform.stage());
    EXPECT_GE(gameLines, 25u);  // the room type picker's names and prices, the totals
    EXPECT_LT(game.batches, gameLines / 2);
    EXPECT_LT(game.textureSwitches, gameLines / 2);
}

}  // namespace
}  // namespace bh::test
