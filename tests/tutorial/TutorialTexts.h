#pragma once
// The tutorial's messages as the message bar is given them, each written once here for the tests
// that follow the script, by the name of its step (W1 the welcome, T10.1 the corridor lesson's first
// line, T13.5.1 the first line of the reactor lesson's placing part, and so on).

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace bh::test {

struct TutorialText {
    std::string_view step;
    std::string_view text;
};

inline constexpr TutorialText kTutorialTexts[] = {
    {"W1", "welcome."},
    {"Z1", "you are playing in zen mode."},
    {"Z2", "there will be no enemies to bother you."},
    {"Z3", "however, achievements are not available in this mode."},
    {"P1", "you are playing new game+."},
    {"P2", "the tutorial is not available in this game mode"},
    {"U1", "the monolith trembles. your weapons reach further."},
    {"T1.1", "that sound means attack is imminent."},
    {"T1.2", "hurry up and build a weapons room to defend yourself."},
    {"T1.3", "drag minions from their current tasks to defense to protect yourself."},
    {"T2.1", "you are about to deplete your materials."},
    {"T2.2", "build another extractor adjacent to a fresh particle field immediately."},
    {"T4.1", "you have run out of material."},
    {"T4.2", "make sure you build an extractor early on."},
    {"T4.3", "you can regain resources by tapping a room and selecting disassemble/cancel in the upper left."},
    {"T10.1", "a good corridor network is the backbone of every station."},
    {"T10.2", "rooms can only connect to corridors, not other rooms."},
    {"T10.3", "drag a corridor from the menu above onto your station."},
    // "brown" marked in the corridor colour (8480091); the marking takes the blanks around the word.
    {"T10.4",
     "place it adjacent to the<font color=\"08480091\">brown</font>tile. the outline turns white when in a valid "
     "position."},
    {"T10.5", "once you are satisfied, tap the room to confirm."},
    {"T11.1", "to start building, assign some minions to do construction."},
    {"T11.2", "your minions are the white things jumping around on your station."},
    {"T11.3", "drag them from their current idle task to construction at the bottom of the screen."},
    {"T11.4", "good job, now do the same for the remaining minion."},
    {"T12", "remember: if you start feeling cramped, expand your station with more corridors."},
    {"T13.2", "your station will need a steady supply of resources."},
    {"T13.3", "we have some emergency rations, but these won't last long."},
    {"T13.4", "start by building a reactor to generate energy."},
    {"T13.5.1", "drag a reactor from the menu above and connect it to your station."},
    {"T13.5.2", "place the reactor adjacent but not overlapping. tap it to confirm."},
    {"T13.6", "your minions will carry resources to rooms to build them."},
    {"T13.7", "the counters in the lower right decrease as things are used for the build."},
    {"T14.2", "as well as energy you will need materials."},
    {"T14.3.1", "place an extractor adjacent to your station and a particle field."},
    {"T14.3.2", "the particle fields are the strange undulating pink things."},
    {"T14.3.3", "to rotate a room, use the right mouse button."},
    {"T16.1", "as their tasks are completed you will see your minions lie down."},
};

// The message of the step; a test failure and "" for a step not written here.
inline std::string tutorialText(std::string_view step) {
    for (const TutorialText& entry : kTutorialTexts) {
        if (entry.step == step) return std::string(entry.text);
    }
    ADD_FAILURE() << "no text written for the step " << step;
    return "";
}

// The messages of the steps, in the order given.
inline std::vector<std::string> tutorialTexts(std::initializer_list<std::string_view> steps) {
    std::vector<std::string> texts;
    for (std::string_view step : steps) texts.push_back(tutorialText(step));
    return texts;
}

}  // namespace bh::test
