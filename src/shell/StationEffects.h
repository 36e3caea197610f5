#pragma once
// Carries the station model's sounds and particles to the presentation services. The game root
// installs one for the life of the game.

#include "grid/StationHooks.h"

namespace bh {

class StationEffects : public StationHooks::Effects {
public:
    void playSound(std::string_view sfx) override;
    // Positional sound joins with the audio work; until then the sound plays unplaced.
    void playSoundAt(std::string_view sfx, double gridX, double gridY) override;
    // Particles join with the rendering work.
    void risingRain(std::string_view particleType, double gridX, double gridY) override;
};

}  // namespace bh
