#pragma once
// The actions and the description of the room the player deals with: the piece being placed, or the
// placed room selected. Four buttons, each shown only while its action applies (cancel or remove at
// the left below the top band; build, rotate and prioritise at the bottom right), and a
// right-aligned description of the room type at the top right, with the room's status once it has
// been built. It moves the cancel button (on small screens the description) out of the message
// bar's way while the bar is shown.

#include <cstdint>
#include <memory>
#include <string>

#include "gui/GUIBase.h"
#include "gui/RTextField.h"
#include "gui/TextButton.h"

namespace pf {
class Event;
}

namespace bh {

class BuildManager;
class Room;
class RoomTypePicker;

class SelectedBlockView : public GUIBase {
public:
    static constexpr double CANCEL_X = 20;
    static constexpr double CANCEL_Y = 154;
    static constexpr double CANCEL_Y_SMALL = 134;
    static constexpr double CANCEL_AVOID_Y = 219;
    static constexpr double DESCRIPTION_Y = 110;
    static constexpr double DESCRIPTION_Y_SMALL = 85;
    static constexpr double DESCRIPTION_AVOID_SHIFT = 35;
    static constexpr double DESCRIPTION_MARGIN_R = 20;
    static constexpr double AVOID_SECONDS = 0.5;
    static constexpr double RETURN_DELAY = 1.5;
    static constexpr std::uint32_t DESCRIPTION_PLAIN_COLOR = 0xC6B3AB;  // instead of the corridor brown
    static constexpr double RIGHT_MARGIN = 12;  // at least, between a right-hand button's label and the edge

    SelectedBlockView(GUIContext& context, BuildManager& build, RoomTypePicker& roomPicker);
    ~SelectedBlockView() override;

    void handleResize() override;

    void handleClickPriority(pf::Event* event);
    void handleRoomTypePick(pf::Event* event);
    void handleClickRotate(pf::Event* event);
    void handleClickConfirm(pf::Event* event);
    void handleClickCancel(pf::Event* event);
    void handleBuildUpdate(pf::Event* event);
    // Moves the cancel button (small screens: the description) out of the message bar's way, or back.
    void setAvoidBar(bool avoid);
    // The description ends DESCRIPTION_MARGIN_R from the stage's right edge.
    void alignDescription();
    // Rewrites the description: the selected room, else the piece, else the type pressed in the
    // picker.
    void updateDescription();

    // The cancel button's label for the present piece or selection; empty: no cancel button.
    std::string cancelLabel() const;
    // A right-hand button's x: the layout's, or further left when its label would reach the edge.
    static double fitRight(const TextButton& button, double x);

    double _descriptionHomeY = 0;
    std::uint32_t _lastDescriptionColor = 0;
    std::unique_ptr<TextButton> _cancel;
    std::unique_ptr<TextButton> _confirm;
    std::unique_ptr<TextButton> _rotate;
    std::unique_ptr<TextButton> _priority;
    std::unique_ptr<RTextField> _description;

private:
    std::unique_ptr<TextButton> makeButton(const char* name, const std::string& text, std::uint32_t color,
                                           const char* icon, int iconY, double gap, double padding,
                                           void (SelectedBlockView::*handler)(pf::Event*));
    bool priorityApplies() const;

    BuildManager& _build;
    RoomTypePicker& _roomPicker;
};

}  // namespace bh
