/*
 * Puts a new root sprite on the platform's stage, points full screen at the platform's window and
 * starts Main inside that root. The destructor releases Main, then the root, then clears the
 * full-screen window. isoDate turns a compiler date into year-month-day text.
 */
#include "shell/ApplicationMain.h"

#include <array>
#include <cstdio>
#include <string>

#include "core/Fullscreen.h"
#include "platform/Platform.h"
#include "platform/Stage.h"

namespace bh {

ApplicationMain::ApplicationMain(pf::Platform& platform, Main::StartOptions options)
    : platform_(platform), _root(std::make_unique<pf::Sprite>()) {
    Fullscreen::setWindow(&platform.window());
    platform.stage().addChild(*_root);
    main_ = Main::main(platform, *_root, std::move(options));
}

ApplicationMain::~ApplicationMain() {
    // Main goes before the root sprite it was built inside.
    main_.reset();
    _root.reset();
    Fullscreen::setWindow(nullptr);
}

std::string ApplicationMain::isoDate(std::string_view compilerDate) {
    static constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int day = 0;
    int year = 0;
    char month[4] = {};
    const std::string text(compilerDate);
    if (std::sscanf(text.c_str(), "%3s %d %d", month, &day, &year) != 3) return text;
    for (std::size_t i = 0; i < kMonths.size(); ++i) {
        if (kMonths[i] != month) continue;
        char iso[48];
        // For "Jan 28 2014" the month matches at index 0, giving "2014-01-28".
        std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", year, static_cast<int>(i) + 1, day);
        return iso;
    }
    return text;
}

}  // namespace bh
