#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/BuildEvent.h"
#include "core/EnemyEvent.h"
#include "core/GameEvent.h"
#include "core/MessageBarEvent.h"
#include "input/InputEvent.h"
#include "platform/EventDispatcher.h"

namespace bh {
namespace {

TEST(GameEventTest, TypeStrings) {
    const std::pair<std::string, std::string> table[] = {
        {MessageBarEvent::SHOW, "messagebarevent_show"},
        {MessageBarEvent::HIDE, "messagebarevent_hide"},
        {InputEvent::BUILD, "inputevent_build"},
        {InputEvent::MOVE, "inputevent_move"},
        {InputEvent::ROTATE, "inputevent_rotate"},
        {InputEvent::MENU, "inputevent_menu"},
        {GameEvent::NEW_GAME, "gameevent_new_game"},
        {GameEvent::NEW_GAME_PLUS, "gameevent_new_game_plus"},
        {GameEvent::NEW_GAME_ZEN, "gameevent_new_game_zen"},
        {GameEvent::MENU, "gameevent_menu"},
        {GameEvent::RESUME_GAME, "gameevent_resume_game"},
        {EnemyEvent::WAVE_START, "gameevent_wave_start"},
        {EnemyEvent::WAVE_COMPLETE, "gameevent_wave_complete"},
        {BuildEvent::ROOM_CHANGE, "buildevent_room_change"},
        {BuildEvent::QUEUE_NEXT, "buildevent_queue_change"},
        {BuildEvent::QUEUE_RESET, "buildevent_queue_reset"},
        {BuildEvent::SELECTED_CHANGE, "buildevent_selected_change"},
        {BuildEvent::ROOM_MOVE, "buildevent_room_move"},
        {BuildEvent::UPDATE, "buildevent_update"},
    };
    std::set<std::string> distinct;
    for (const auto& [constant, expected] : table) {
        EXPECT_EQ(constant, expected);
        distinct.insert(constant);
    }
    EXPECT_EQ(distinct.size(), std::size(table)) << "listeners tell events apart by the string alone";
}

TEST(GameEventTest, ListenersMatchTheWholeTypeString) {
    pf::EventDispatcher sender;
    std::vector<std::string> heard;
    sender.addEventListener(GameEvent::NEW_GAME, [&](pf::Event& event) { heard.push_back("new:" + event.type()); });
    sender.addEventListener(EnemyEvent::WAVE_START, [&](pf::Event& event) { heard.push_back("wave:" + event.type()); });

    GameEvent plus(GameEvent::NEW_GAME_PLUS);
    sender.dispatchEvent(plus);
    EXPECT_TRUE(heard.empty()) << "a prefix is not a match";

    // The class that carries a type does not matter, only the string.
    GameEvent waveFromAnotherClass(EnemyEvent::WAVE_START);
    sender.dispatchEvent(waveFromAnotherClass);
    GameEvent newGame(GameEvent::NEW_GAME);
    sender.dispatchEvent(newGame);
    EXPECT_EQ(heard, (std::vector<std::string>{"wave:gameevent_wave_start", "new:gameevent_new_game"}));

    BuildEvent unheard(BuildEvent::SELECTED_CHANGE);
    sender.dispatchEvent(unheard);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_FALSE(unheard.bubbles());
}

}  // namespace
}  // namespace bh
