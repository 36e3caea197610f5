#pragma once
// What every panel of the interface reaches outside the display tree: the tween engine that moves
// it, the fonts its labels measure with, the sound effects and music it plays, the system browser
// and the program's exit. The interface manager owns one; panels keep a reference to it.

#include <functional>
#include <string>

#include "core/Sfx.h"

namespace pf {
class FontEngine;
class Tweener;
}  // namespace pf

namespace bh {

struct GUIContext {
    pf::Tweener& tweens;
    pf::FontEngine& fonts;
    std::function<void(Sfx)> playSound;     // none: silent
    std::function<void()> quit;             // ends the program with status 0; none: nothing
    std::function<void(Sfx)> stopEffect{};  // stops an effect that is playing; none: nothing
    // The panels' one way to the music, which the game root alone starts and stops: true plays the
    // game mode's track (when music is on), false fades the music out. None: nothing.
    std::function<void(bool)> music{};
    // Opens an https address in the system browser (the platform refuses any other); none: nothing.
    std::function<bool(const std::string&)> openUrl{};

    void sound(Sfx sfx) const {
        if (playSound) playSound(sfx);
    }
    void stopSound(Sfx sfx) const {
        if (stopEffect) stopEffect(sfx);
    }
    void startMusic() const {
        if (music) music(true);
    }
    void stopMusic() const {
        if (music) music(false);
    }
    // True when the address was handed to the browser.
    bool browse(const std::string& url) const { return openUrl && openUrl(url); }
};

}  // namespace bh
