#pragma once
// The band across the top of the game screen: the seven room types with their names and prices.
// A press picks a type (the piece being placed takes it at once); pressing and dragging down out of
// the band brings the next piece out under the pointer as that type and starts moving it. The band
// marks the chosen type and can pulse one type for the tutorial.

#include <functional>
#include <memory>
#include <vector>

#include "core/CellType.h"
#include "gui/GUIBase.h"
#include "gui/RTextField.h"

namespace pf {
class Event;
class Stage;
}  // namespace pf

namespace bh {

class BuildManager;

class RoomTypePicker : public GUIBase {
public:
    static constexpr double HIDDEN_Y = -135;
    static constexpr int BASE_OFFSET = 185;
    static constexpr double SELECTED_ALPHA = 0.3;
    static constexpr double UNSELECTED_ALPHA = 0.01;

    // startPieceDrag: the pointer input starts moving the piece being placed, its origin snapped
    // under the pointer.
    RoomTypePicker(GUIContext& context, BuildManager& build, std::function<void()> startPieceDrag);
    ~RoomTypePicker() override;

    Values getShowValues() const override { return {{"y", 0}}; }
    Values getHideValues() const override { return {{"y", HIDDEN_Y}}; }
    void handleResize() override;

    // The parallelogram of slot `index` into the target's drawing.
    void drawSelection(Renderable& target, int index, std::uint32_t color, double alpha);
    // The tutorial's pulse on the slot of `type` at `time` seconds; none clears it.
    void drawHighlight(CellType type, double time);
    // Redraws the selection shapes.
    void render();
    void handleRoomChange(pf::Event* event);
    void handleTouchUp(pf::Event* event);
    void handleMouseMove(pf::Event* event);
    void handleTouch(pf::Event* event);

    // Slot i spans (slotLeft(i), slotLeft(i + 1)).
    double slotLeft(int index) const { return index * _item_offset + _base_offset; }

    CellType roomType = CellType::none;  // picked by the last press in the band
    bool pointerInMenu = false;          // a press that began in the band has not left it downwards
    bool needsHighlightClear = false;
    std::unique_ptr<Renderable> _text;
    std::unique_ptr<Renderable> highlight;
    std::unique_ptr<Renderable> selections;
    int _item_offset = 0;
    int _base_offset = 0;

private:
    bool stationAlive() const;
    void removeStageListeners();

    BuildManager& _build;
    std::function<void()> startPieceDrag_;
    std::vector<std::unique_ptr<RTextField>> labels_;  // the names and prices in _text
    pf::Stage* listeningStage_ = nullptr;              // from a press to its release
};

}  // namespace bh
