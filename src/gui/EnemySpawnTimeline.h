#pragma once
// The thin slanted bar just above the task picker that fills from left to right as the countdown to
// the next enemy wave runs out, and a banner announcing each wave, with its number and its enemy
// count, when it starts and when it is beaten. No bar in zen mode.

#include <cstdint>
#include <memory>
#include <string>

#include "gui/GUIBase.h"
#include "gui/RTextField.h"

namespace pf {
class Event;
}

namespace bh {

class EnemyManager;

class EnemySpawnTimeline : public GUIBase {
public:
    static constexpr std::uint32_t BANNER_COLOR = 0xBC1A1B;
    static constexpr std::uint32_t ELAPSED_COLOR = 0xD11C1C;
    static constexpr double ELAPSED_ALPHA = 0.9;
    static constexpr std::uint32_t REMAINING_COLOR = 0xD1DADD;
    static constexpr double REMAINING_ALPHA = 0.25;
    static constexpr double BANNER_FADE_SECONDS = 2;
    static constexpr double BANNER_STAND_SECONDS = 5;  // from the announcement to the fade-out

    EnemySpawnTimeline(GUIContext& context, EnemyManager& enemies);
    ~EnemySpawnTimeline() override;

    Values getShowValues() const override;
    Values getHideValues() const override;
    void handleResize() override;

    // The banner slides in, stands and fades out.
    void tweenText();
    void handleWaveComplete(pf::Event* event);
    void handleWaveStart(pf::Event* event);
    // Redraws the bar from the countdown; every frame.
    void render();

    static std::string waveStartText(int wave, int enemies);
    static std::string waveCompleteText(int wave, int enemies);

    std::unique_ptr<RTextField> _text;
    int _bar_h = 14;
    int _bar_w = 0;

private:
    EnemyManager& _enemies;
};

}  // namespace bh
