/*
 * Creates one bar button per item, numbers them, and on resize spreads them across a width clamped
 * between the labels' total text width and the stage width, centred on the stage. show passes on
 * to every button; getIndex and get find buttons by position or by label.
 */
#include "gui/MenuBar.h"

#include <utility>

#include "core/Settings.h"

namespace bh {

MenuBar::MenuBar(GUIContext& context, std::vector<Item> itemList, double total, double offset) : GUIBase(context) {
    pf::DisplayObject::setVisible(true);
    totalWidth = total;
    items = std::move(itemList);
    offsetX = offset;
    for (std::size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        auto button =
            std::make_unique<BarTextButton>(context_, item.label, item.color, BUTTON_TEXT_SIZE, item.iconName, ICON_Y);
        // Named for finding it: the label without trailing blanks ("quit ").
        button->setName(item.label.substr(0, item.label.find_last_not_of(' ') + 1));
        button->index = static_cast<int>(i);
        item.button = button.get();
        addChild(*button);
        // Summed once here; handleResize relies on it and does not measure the labels again.
        buttonWidth += button->textfield->get_textWidth();
        buttons_.push_back(std::move(button));
    }
}

void MenuBar::show(bool instant) {
    GUIBase::show(instant);
    for (const Item& item : items) item.button->show(instant);
}

// Spread over the bar's width, but never wider than the stage, and never narrower than the labels.
void MenuBar::handleResize() {
    const double stageW = Settings::STAGE_W;
    double w = totalWidth;
    if (w > stageW) w = stageW;
    if (w < buttonWidth) w = buttonWidth;
    // With a stage 1000 wide, totalWidth 600, labels summing to 400 and five items, w is 600 and
    // each of the four gaps is 50 units.
    const double gap = (w - buttonWidth) / (static_cast<double>(items.size()) - 1);
    double offset = 0;
    for (const Item& item : items) {
        item.button->setX(stageW / 2 - w / 2 + offset + offsetX);
        offset += item.button->textfield->get_textWidth() + gap;
    }
    GUIBase::handleResize();
}

BarTextButton* MenuBar::getIndex(int i) const {
    if (i < 0 || i >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<std::size_t>(i)].button;
}

BarTextButton* MenuBar::get(const std::string& label) const {
    for (const Item& item : items) {
        // An empty label never matches, even when the search is for an empty string.
        if (!item.label.empty() && item.label == label) return item.button;
    }
    return nullptr;
}

}  // namespace bh
