/*
 * Checks that the event type strings of MessageBarEvent, InputEvent, GameEvent, EnemyEvent and
 * BuildEvent are all different. It also checks that pf::EventDispatcher hands an event to a
 * listener only when the whole type string matches, whichever event class carries it.
 */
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

TEST(GameEventTest, EveryTypeStringIsDistinct) {
    const std::string types[] = {
        MessageBarEvent::SHOW,       MessageBarEvent::HIDE,   InputEvent::BUILD,      InputEvent::MOVE,
        InputEvent::ROTATE,          InputEvent::MENU,        GameEvent::NEW_GAME,    GameEvent::NEW_GAME_PLUS,
        GameEvent::NEW_GAME_ZEN,     GameEvent::MENU,         GameEvent::RESUME_GAME, EnemyEvent::WAVE_START,
        EnemyEvent::WAVE_COMPLETE,   BuildEvent::ROOM_CHANGE, BuildEvent::QUEUE_NEXT, BuildEvent::QUEUE_RESET,
        BuildEvent::SELECTED_CHANGE, BuildEvent::ROOM_MOVE,   BuildEvent::UPDATE,
    };
    // A set drops duplicates, so a size below the array length means two names share one string.
    const std::set<std::string> distinct(std::begin(types), std::end(types));
    EXPECT_EQ(distinct.size(), std::size(types)) << "listeners tell events apart by the string alone";
    // Its text does not follow its name: a tidy-up must not "correct" it.
    EXPECT_EQ(std::string(BuildEvent::QUEUE_NEXT), "buildevent_queue_change");
}

TEST(GameEventTest, ListenersMatchTheWholeTypeString) {
    pf::EventDispatcher sender;
    std::vector<std::string> heard;
    sender.addEventListener(GameEvent::NEW_GAME, [&](pf::Event& event) { heard.push_back("new:" + event.type()); });
    sender.addEventListener(EnemyEvent::WAVE_START, [&](pf::Event& event) { heard.push_back("wave:" + event.type()); });

    // Dispatching NEW_GAME_PLUS must reach neither listener, including the one registered for
    // NEW_GAME.
    GameEvent plus(GameEvent::NEW_GAME_PLUS);
    sender.dispatchEvent(plus);
    EXPECT_TRUE(heard.empty()) << "a prefix is not a match";

    // The class that carries a type does not matter, only the string.
    GameEvent waveFromAnotherClass(EnemyEvent::WAVE_START);
    sender.dispatchEvent(waveFromAnotherClass);
    GameEvent newGame(GameEvent::NEW_GAME);
    sender.dispatchEvent(newGame);
    // Listeners record in dispatch order, and the recorded text shows the string
    // EnemyEvent::WAVE_START carries.
    EXPECT_EQ(heard, (std::vector<std::string>{"wave:gameevent_wave_start", "new:gameevent_new_game"}));

    // No listener is registered for SELECTED_CHANGE, so heard must keep its two entries.
    BuildEvent unheard(BuildEvent::SELECTED_CHANGE);
    sender.dispatchEvent(unheard);
    EXPECT_EQ(heard.size(), 2u);
    // A BuildEvent built from only its type is expected not to bubble.
    EXPECT_FALSE(unheard.bubbles());
}

}  // namespace
}  // namespace bh
