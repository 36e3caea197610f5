/*
 * Turns a message string into a row of coloured labels and slides that row in and out. setMessage
 * marks each keyword with a font tag by regex replacement, then split walks the marked text,
 * making one plain label for the text before each tag and one coloured label for the tagged word,
 * and returns the row's width. show and hide tween the row's x and dispatch a bar event;
 * handleResize redraws the band for the screen size and rebuilds the labels.
 */
#include "gui/MessageBar.h"

#include <cmath>
#include <cstdio>
#include <regex>

#include "core/MessageBarEvent.h"
#include "core/Settings.h"
#include "core/TaskType.h"
#include "core/WorldRandom.h"
#include "gui/FontSettings.h"
#include "gui/GUIContext.h"
#include "platform/DisplayTweens.h"
#include "world/grid/BuildManager.h"

namespace bh {
namespace {

constexpr const char* kOpenTag = "<font color=\"";  // then eight digits, a quote and ">"
// The length of kOpenTag, which split skips to reach the colour digits.
constexpr std::size_t kOpenTagLength = 13;
constexpr std::size_t kColorDigits = 8;
constexpr const char* kTagEnd = "\">";
constexpr const char* kCloseTag = "</font>";
constexpr std::size_t kCloseTagLength = 7;

std::string openTag(std::uint32_t color) {
    char digits[16];
    // Zero-padded decimal, so a colour of 255 becomes "00000255"; any 24-bit colour fits in eight
    // digits, which split's fixed digit count depends on.
    std::snprintf(digits, sizeof digits, "%08u", static_cast<unsigned>(color));
    return kOpenTag + std::string(digits) + kTagEnd;
}

// One character before the word (a blank, or a caret), one after it (a blank or punctuation).
std::regex wordPattern(const std::string& word) {
    // Matching ignores case, but the replacement writes the word as given, so "Energy" in a
    // message is shown as "energy".
    return std::regex("([\\s^])(" + word + ")([,\\s.$\\r\\n?!])", std::regex::ECMAScript | std::regex::icase);
}

struct Keyword {
    std::regex pattern;
    std::string replacement;
};

// The words every message colours, in the order they are tried (a plural before its word). Made
// once: compiling them is most of the cost of a new message.
const std::vector<Keyword>& keywords() {
    static const std::vector<Keyword> list = [] {
        std::vector<Keyword> made;
        auto add = [&made](const std::string& word, std::uint32_t color) {
            made.push_back({wordPattern(word), openTag(color) + word + kCloseTag});
        };
        auto addPlural = [&add](const std::string& word, std::uint32_t color) {
            add(word + "s", color);
            add(word, color);
        };
        for (const TaskType type : kTaskTypes) add(Settings::getTaskName(type), Settings::getTaskColor(type));
        for (const CellType type : BuildManager::cellTypes) {
            addPlural(Settings::getRoomName(type), Settings::getCellColor(type, WorldRandom::presentation()));
        }
        const std::uint32_t material = Settings::getResourceColor(Resource::material);
        add("pink", material);
        addPlural("particle field", material);
        add("energy", Settings::getResourceColor(Resource::energy));
        add("food", Settings::getResourceColor(Resource::food));
        addPlural("material", material);
        add("sludge", Settings::getResourceColor(Resource::rawfood));
        return made;
    }();
    return list;
}

}  // namespace

MessageBar::MessageBar(GUIContext& context) : GUIBase(context) {
    _text = std::make_unique<pf::Sprite>();
    _text->setName("text");
    addChild(*_text);
    setAlpha(0);
    setMessage("");
    hide(true);
    setMouseEnabled(false);
    setMouseChildren(false);
}

MessageBar::~MessageBar() { context_.tweens.stop(_text.get()); }

std::string MessageBar::colorize(const std::string& text, const std::string& word, std::uint32_t color) {
    return std::regex_replace(text, wordPattern(word), openTag(color) + word + kCloseTag);
}

std::string MessageBar::colorizePlural(const std::string& text, const std::string& word, std::uint32_t color) {
    return colorize(colorize(text, word + "s", color), word, color);
}

void MessageBar::setMessage(const std::string& message) {
    if (message == _message) return;
    _message = message;
    // The job names, the room names and the resource words, as colorize and colorizePlural mark them.
    std::string t = message;
    // Each keyword rewrites the whole text in turn; a word already inside a tag is not preceded by
    // a blank, so a later pattern does not mark it again.
    for (const Keyword& keyword : keywords()) t = std::regex_replace(t, keyword.pattern, keyword.replacement);
    _text->removeChildren();
    labels_.clear();
    // For "eat food now" the regex drops the blanks around "food", leaving "eat", the tag and
    // "now"; split then makes the labels "eat ", "food " and "now ", with the blanks restored as
    // label text.
    _textWidth = split(t, 0);
}

std::unique_ptr<RTextField> MessageBar::getTextfield(const std::string& text, std::uint32_t color) const {
    auto label =
        FontSettings::getDefaultTextField(context_.fonts, Settings::SCREEN_SMALL ? 22 : 27, color, Settings::STAGE_W);
    label->set_text(text);
    return label;
}

double MessageBar::split(const std::string& text, double x) {
    if (text.empty()) return x;
    const std::size_t p1 = text.find(std::string(kOpenTag));
    const std::size_t p2 = text.find(kTagEnd);
    const std::size_t p3 = text.find(kCloseTag);
    // Without an open tag, a closing quote and a close tag in that order, plus room for eight
    // digits, the rest of the text becomes one plain label.
    const bool tagged = p1 != std::string::npos && p2 != std::string::npos && p3 != std::string::npos && p1 < p2 &&
                        p2 < p3 && p1 + kOpenTagLength + kColorDigits <= text.size();
    auto add = [this](std::unique_ptr<RTextField> label, double at) -> RTextField& {
        label->setX(at);
        _text->addChild(*label);
        labels_.push_back(std::move(label));
        return *labels_.back();
    };
    const RTextField& plain = add(getTextfield((tagged ? text.substr(0, p1) : text) + " ", PLAIN_COLOR), x);
    const double afterPlain = plain.x() + plain.get_textWidth() + _spacepad;
    if (!tagged) return afterPlain;
    const std::string digits = text.substr(p1 + kOpenTagLength, kColorDigits);
    const auto color = static_cast<std::uint32_t>(std::strtoul(digits.c_str(), nullptr, 10));
    // p2 + 2 skips the two characters of kTagEnd.
    const std::string word = text.substr(p2 + 2, p3 - (p2 + 2));
    const RTextField& marked = add(getTextfield(word + " ", color), afterPlain);
    // Recurses once per marked word; the x returned is the end of the last label, which setMessage
    // keeps as the row's width because the row starts at 0.
    return split(text.substr(p3 + kCloseTagLength), marked.x() + marked.get_textWidth() + _spacepad);
}

double MessageBar::shownX() const {
    // On a stage 1000 wide with text 400 wide this is 300, or 370 on a small screen.
    return std::round((Settings::STAGE_W - _textWidth) * 0.5) + (Settings::SCREEN_SMALL ? SMALL_CENTRE_SHIFT : 0);
}

void MessageBar::show(bool instant) {
    GUIBase::show(instant);
    const double target = shownX();
    // Starts SLIDE units left of its place so that the tween slides it right into position.
    _text->setX(target - SLIDE);
    pf::DisplayTweens::to(context_.tweens, *_text, instant ? INSTANT_DURATION : durationShow, {{"x", target}})
        .ease(pf::Ease::QuadOut);
    dispatchBarEvent(MessageBarEvent::SHOW);
}

void MessageBar::hide(bool instant) {
    GUIBase::hide(instant);
    // Slides on from wherever the text is now, so a hide during a show's slide still moves it
    // SLIDE further right.
    pf::DisplayTweens::to(context_.tweens, *_text, instant ? INSTANT_DURATION : durationHide,
                          {{"x", _text->x() + SLIDE}})
        .ease(pf::Ease::QuadIn);
    dispatchBarEvent(MessageBarEvent::HIDE);
}

void MessageBar::dispatchBarEvent(const char* type) {
    MessageBarEvent event(type);
    dispatchEvent(event);
}

// The panel base's re-show is left out on purpose: a resize must not announce the bar again.
void MessageBar::handleResize() {
    const double w = Settings::STAGE_W;
    renderer.clearGraphics();
    if (Settings::SCREEN_SMALL) {
        setY(76);
        const double band[] = {158, 0, w, 0, 121, 37, w, 37};
        renderer.drawPolygon(BAND_COLOR, BAND_ALPHA, band);
        _text->setY(9);
        // The gap between labels depends on the layout, so the relayout below must come after it.
        _spacepad = 2;
    } else {
        setY(140);
        renderer.drawFilledRect(BAND_COLOR, BAND_ALPHA, -30, 0, w + 60, 60);
        _text->setY(17);
        _spacepad = 3;
    }
    // The labels take the layout's size, and a shown message stays centred for the new width.
    if (!labels_.empty()) {
        const std::string message = _message;
        // Clearing _message defeats setMessage's same-text check, which forces new labels in the
        // new size.
        _message.clear();
        setMessage(message);
    }
    if (state == SHOWING || state == SHOWTRANSITION) {
        // A running show tween would otherwise carry the text to the old centre.
        context_.tweens.stopProperties(_text.get(), {"x"});
        _text->setX(shownX());
    }
}

}  // namespace bh
