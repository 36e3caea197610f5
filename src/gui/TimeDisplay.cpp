/*
 * Slides one grey text field in from the left. Each show rebuilds the line from the time and wave
 * fields and the current game mode, so values written between shows appear only at the next show.
 */
#include "gui/TimeDisplay.h"

#include <algorithm>
#include <cmath>

#include "core/Settings.h"
#include "gui/FontSettings.h"
#include "gui/GUIContext.h"

namespace bh {
namespace {

// Pads to at least two digits: 5 becomes "05" and 123 stays "123".
std::string twoDigits(double value) {
    std::string digits = std::to_string(static_cast<long long>(value));
    return digits.size() < 2 ? "0" + digits : digits;
}

}  // namespace

TimeDisplay::TimeDisplay(GUIContext& context) : GUIBase(context) {
    textfield = FontSettings::getDefaultTextField(context_.fonts, 16, 0x898A8C, 200);
    textfield->setName("label");
    setX(SHOWN_X);
    setY(1);
    addChild(*textfield);
    show(true);
}

void TimeDisplay::show(bool instant) {
    GUIBase::show(instant);
    // An animated show starts at x -50 and moves to the show value of 20.
    if (!instant) setX(SLIDE_FROM_X);
    textfield->set_text(format(time, Settings::GAME_MODE, wave));
}

std::string TimeDisplay::format(double seconds, int gameMode, int wave) {
    // The negated comparison also returns nothing for NaN.
    if (!(seconds > MIN_TIME)) return "";
    // Whole seconds only; the cap keeps a corrupt age from overflowing the conversion.
    const double whole = std::floor(std::min(seconds, 1e12));
    // For example, 125.7 s gives whole 125, minutes 2 and rest 5, shown as "02:05".
    const double minutes = std::floor(whole / 60);
    const double rest = std::floor(whole - 60 * minutes);
    std::string text = "\n" + Settings::getGameModeName(gameMode) + ", time played: " + twoDigits(minutes) + ":" +
                       twoDigits(rest) + " ";
    // Waves count from 0 but are shown from 1, so wave 0 reads "(wave: 1)".
    if (wave >= 0) text += "(wave: " + std::to_string(static_cast<long long>(wave) + 1) + ") ";
    return text;
}

}  // namespace bh
