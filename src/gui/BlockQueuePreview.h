#pragma once
// The next three pieces of the queue in the top left corner: a slanted stack of grey outlines, the
// next piece largest and brightest in front. When the queue advances the stack moves forward one
// place and a new piece fades in at the back.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "gui/GUIBase.h"
#include "platform/Geometry.h"

namespace pf {
class Event;
}

namespace bh {

class BuildManager;

class BlockQueuePreview : public GUIBase {
public:
    static constexpr double HIDDEN_Y = -135;
    static constexpr std::array<double, 3> rotations = {45, -45, 45};
    static constexpr std::array<double, 3> scales = {0.2, 0.3, 0.7};
    static constexpr std::array<std::uint32_t, 3> colors = {0xDBDBDB, 0x8C8C8C, 0x6D6D6D};
    static constexpr double ADVANCE_SECONDS = 1;
    static constexpr double ADVANCE_STAGGER = 0.2;  // seconds between the holders' starts
    static constexpr double FADE_IN_SECONDS = 1;
    static constexpr double CELL_SIDE = 45;

    // The slot positions depend on the layout at this moment, for the preview's life.
    BlockQueuePreview(GUIContext& context, BuildManager& build);
    ~BlockQueuePreview() override;

    Values getShowValues() const override { return {{"y", 0}}; }
    Values getHideValues() const override { return {{"y", HIDDEN_Y}}; }

    void handleTweenComplete();
    void handleQueueReset(pf::Event* event);
    void handleQueueChange(pf::Event* event);
    // Places the holders at their slots, or moves them there (onComplete after the last).
    void setPositions(bool instant, std::function<void()> onComplete);
    // Redraws the three pieces from the queue.
    void render();

    std::array<pf::Point, 3> positions;
    int _offset = 0;  // 1 while the stack moves forward
    std::array<std::unique_ptr<Renderable>, 3> _blocksChild;
    std::array<std::unique_ptr<Renderable>, 3> _blocksParent;

private:
    BuildManager& _build;
};

}  // namespace bh
