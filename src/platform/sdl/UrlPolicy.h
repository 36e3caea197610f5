#pragma once
// Which addresses the game may hand to the system browser.

#include <string>

namespace pf {

// Only https addresses with a host and no blanks, control characters or characters that URLs never
// contain unescaped (quotes, angle brackets, backslash, ...).
bool isOpenableUrl(const std::string& url);

}  // namespace pf
