#include "platform/sdl/UrlPolicy.h"

#include <string_view>

namespace pf {

bool isOpenableUrl(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.compare(0, scheme.size(), scheme) != 0) return false;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F) return false;
        if (std::string_view("\"<>\\^`{|}").find(c) != std::string_view::npos) return false;
    }
    const auto hostEnd = url.find_first_of("/?#", scheme.size());
    return (hostEnd == std::string::npos ? url.size() : hostEnd) > scheme.size();
}

}  // namespace pf
