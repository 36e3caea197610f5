#pragma once
// A row of bar buttons centred on the logical stage, the free width shared equally between
// neighbours. The bar itself is visible from the start; its buttons appear with its first show.
// Its owner places it vertically.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/BarTextButton.h"
#include "gui/GUIBase.h"

namespace bh {

class MenuBar : public GUIBase {
public:
    struct Item {
        Item(std::string text, std::uint32_t textColor, std::string icon = "")
            : label(std::move(text)), color(textColor), iconName(std::move(icon)) {}
        std::string label;
        std::uint32_t color = 0;
        std::string iconName;             // "" for none
        BarTextButton* button = nullptr;  // made by the bar
    };

    static constexpr int BUTTON_TEXT_SIZE = 28;
    static constexpr int ICON_Y = 3;

    MenuBar(GUIContext& context, std::vector<Item> items, double totalWidth, double offsetX = 0);

    double offsetX = 0;
    std::vector<Item> items;
    double totalWidth = 0;
    double buttonWidth = 0;  // the labels' text widths together

    void show(bool instant = false) override;
    void handleResize() override;
    // The button of item i; none outside the list.
    BarTextButton* getIndex(int i) const;
    // The button of the first item with that label (the label as given, without the trailing blank).
    BarTextButton* get(const std::string& label) const;

private:
    std::vector<std::unique_ptr<BarTextButton>> buttons_;
};

}  // namespace bh
