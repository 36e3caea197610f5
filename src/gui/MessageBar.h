#pragma once
// The band across the upper part of the game screen that shows the tutorial's message as one line,
// with the names of jobs, rooms and resources in their own colours. It fades in while its text
// slides 30 units right into place, fades out while the text slides on, and announces each show and
// hide ("messagebarevent_show", "messagebarevent_hide") so that the selected-room panel can make
// room. It never takes pointer input.
//
// Keywords are marked in the text as <font color="NNNNNNNN">word</font> (the colour in decimal,
// eight digits) between colorize and split; the labels never see the markup.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/GUIBase.h"
#include "gui/RTextField.h"
#include "platform/Sprite.h"

namespace bh {

class MessageBar : public GUIBase {
public:
    static constexpr std::uint32_t PLAIN_COLOR = 0xD1DADD;
    static constexpr std::uint32_t BAND_COLOR = 0x202735;
    static constexpr double BAND_ALPHA = 0.7;
    static constexpr double SLIDE = 30;
    static constexpr double SMALL_CENTRE_SHIFT = 70;  // clear of the band's slanted left end

    explicit MessageBar(GUIContext& context);
    ~MessageBar() override;

    // Lays the text out as coloured labels; the same text again does nothing.
    void setMessage(const std::string& message);
    const std::string& get_message() const { return _message; }
    // A label in the layout's size.
    std::unique_ptr<RTextField> getTextfield(const std::string& text, std::uint32_t color) const;
    // Lays a marked-up text out as a row of labels from x; returns the x after the row.
    double split(const std::string& text, double x);

    void show(bool instant = false) override;
    void hide(bool instant = false) override;
    void handleResize() override;

    // Every occurrence of `word` after a blank and before a blank or punctuation, marked in colour.
    // The characters around a match are dropped with it.
    static std::string colorize(const std::string& text, const std::string& word, std::uint32_t color);
    // The plural (word + "s") first, then the word.
    static std::string colorizePlural(const std::string& text, const std::string& word, std::uint32_t color);

    std::unique_ptr<pf::Sprite> _text;  // the labels; slides on show and hide
    std::string _message;
    double _textWidth = 0;
    double _spacepad = 0;
    std::vector<std::unique_ptr<RTextField>> labels_;  // in _text, left to right

private:
    // Where the text stands while shown.
    double shownX() const;
    void dispatchBarEvent(const char* type);
};

}  // namespace bh
