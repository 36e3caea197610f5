#pragma once
// The credits: one of the main menu's sub-panels. Two entries, each a role line and a person line,
// slide in one line after another; a click on a person line opens that person's web page in the
// system browser. Who is credited and the pages opened are fixed here, at build time: no address
// comes from outside the program.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/GUIBase.h"
#include "gui/RTextField.h"

namespace pf {
class Event;
}

namespace bh {

class Credits : public GUIBase {
public:
    // One credited person: the name shown and the web page a click opens.
    struct Entry {
        std::string_view person;
        std::string_view address;
    };
    static constexpr std::string_view PROJECT_PAGE = "https://brenhavlin.example.org";
    static constexpr std::string_view TEAM = "the brenhavlin team";
    static constexpr Entry DESIGNER{TEAM, PROJECT_PAGE};
    static constexpr Entry COMPOSER{TEAM, PROJECT_PAGE};

    static constexpr std::size_t SLOTS = 5;  // role, person, a blank line, role, person
    static constexpr double LINE_HEIGHT = 25;
    static constexpr int TEXT_SIZE = 24;
    static constexpr double LABEL_WIDTH = 400;
    static constexpr std::uint32_t ROLE_COLOR = 0xA1B3CA;
    static constexpr std::uint32_t PERSON_COLOR = 0xCBE2FF;
    static constexpr double SLIDE_FROM_X = -200;
    static constexpr double REST_X = -142;
    static constexpr double FIRST_DELAY = 0.5;
    static constexpr double STAGGER = 0.5;  // seconds per slot
    static constexpr double SLIDE_SECONDS = 2;
    static constexpr double CLICK_MARGIN = 5;  // around a person line's text

    // The host part of an https address ("brenhavlin.example.org" of "https://brenhavlin.example.org/a").
    static constexpr std::string_view hostOf(std::string_view address) {
        constexpr std::string_view scheme = "https://";
        if (!address.starts_with(scheme)) return {};
        const std::string_view rest = address.substr(scheme.size());
        return rest.substr(0, rest.find_first_of("/?#"));
    }
    // Six blanks, the name, " - ", the host of the page and one blank.
    static std::string personLine(const Entry& entry);

    explicit Credits(GUIContext& context);
    ~Credits() override;

    // One line of the panel: the holder slides in and, on a person line, takes the clicks.
    struct Line {
        std::unique_ptr<Renderable> holder;
        std::unique_ptr<RTextField> label;
    };
    // In display order; slot 2 stays empty.
    std::array<Line, SLOTS> _texts;

    // Shows at once and slides the lines in one after another (an instant show leaves them in place).
    void show(bool instant = false) override;
    void handleResize() override;
    void handleClickDesigner(pf::Event* event);
    void handleClickComposer(pf::Event* event);

private:
    void addLine(std::size_t slot, const std::string& text, std::uint32_t color);
    void makeLink(std::size_t slot, void (Credits::*handler)(pf::Event*));
};

static_assert(!Credits::hostOf(Credits::DESIGNER.address).empty(), "the designer's page must be an https address");
static_assert(!Credits::hostOf(Credits::COMPOSER.address).empty(), "the composer's page must be an https address");

}  // namespace bh
