/*
 * Reads a Windows version from a supplied text, lazily. The first call to major, minor or
 * isAtleast runs init. init marks the probe as done, and only when the system name is Windows and
 * a source is set does it take the first "Version <major>.<minor>" match. All state is static and
 * registered for reset. setSystem and setVersionSource therefore have to come before the first
 * query; later changes are not seen until reset.
 */
#include "shell/WindowsVersion.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "core/ServiceRegistry.h"
#include "platform/Backend.h"
#include "platform/NumberFormat.h"

namespace bh {
namespace {

std::size_t skipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i;
}

int wholeNumber(std::string_view digits) {
    // Digits that parseInt cannot read become 0, and values above INT_MAX are held at INT_MAX.
    const std::int64_t value = pf::parseInt(digits).value_or(0);
    return static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<int>::max()));
}

// The first "Version <major>.<minor>" of the text (the numbers are runs of decimal digits).
std::optional<std::pair<int, int>> findVersion(std::string_view text) {
    constexpr std::string_view word = "Version ";
    // Each search restarts one character past the last match, so a "Version " with no number after
    // it does not end the scan.
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const std::size_t majorStart = at + word.size();
        const std::size_t majorEnd = skipDigits(text, majorStart);
        // Example: "Version 6.1.7601" gives major 6 and minor 1; "Version 10" with no dot is
        // skipped, and so is "Version 6." with no digits after the dot.
        if (majorEnd == majorStart || majorEnd >= text.size() || text[majorEnd] != '.') continue;
        const std::size_t minorEnd = skipDigits(text, majorEnd + 1);
        if (minorEnd == majorEnd + 1) continue;
        return std::pair{wholeNumber(text.substr(majorStart, majorEnd - majorStart)),
                         wholeNumber(text.substr(majorEnd + 1, minorEnd - majorEnd - 1))};
    }
    return std::nullopt;
}

}  // namespace

int WindowsVersion::_major = 0;
int WindowsVersion::_minor = 0;
bool WindowsVersion::inited = false;
const pf::SystemServices* WindowsVersion::system_ = nullptr;
std::function<std::string()> WindowsVersion::versionSource_;

namespace {

const ServiceRegistration kRegistration({
    .name = "WindowsVersion",
    .reset = &WindowsVersion::reset,
    .atStart = &WindowsVersion::atStart,
});

}  // namespace

void WindowsVersion::setSystem(const pf::SystemServices* system) { system_ = system; }

void WindowsVersion::setVersionSource(std::function<std::string()> source) { versionSource_ = std::move(source); }

void WindowsVersion::reset() {
    _major = 0;
    _minor = 0;
    inited = false;
    system_ = nullptr;
    versionSource_ = nullptr;
}

bool WindowsVersion::atStart() {
    return _major == 0 && _minor == 0 && !inited && system_ == nullptr && !versionSource_;
}

void WindowsVersion::init() {
    inited = true;
    // inited is set even when nothing is read, so a system that is not Windows, or a missing
    // source, is never asked again and reports 0.0.
    if (!isWindows() || !versionSource_) return;
    const std::optional<std::pair<int, int>> version = findVersion(versionSource_());
    if (!version) return;
    _major = version->first;
    _minor = version->second;
}

int WindowsVersion::major() {
    if (!inited) init();
    return _major;
}

int WindowsVersion::minor() {
    if (!inited) init();
    return _minor;
}

bool WindowsVersion::isWindows() { return system_ != nullptr && system_->osName() == "Windows"; }

bool WindowsVersion::isAtleast(int major, int minor) {
    if (!inited) init();
    // Example: a probed 6.1 is at least 6.0 and 5.9, but not 6.2 or 7.0.
    return _major > major || (_major == major && _minor >= minor);
}

}  // namespace bh
