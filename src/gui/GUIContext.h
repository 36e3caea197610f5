#pragma once
// What every panel of the interface reaches outside the display tree: the tween engine that moves
// it, the fonts its labels measure with, the sound effects and music it plays and the program's
// exit. The interface manager owns one; panels keep a reference to it.

#include <functional>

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
    // true: the game mode's music track (when music is on); false: the music fades out. None: nothing.
    std::function<void(bool)> music{};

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
};

}  // namespace bh
