#pragma once
// The interface typeface. Its bytes are built into the program and every text engine opens them, so
// registering it only names it for the text formats.

#include <string>

namespace bh {

class EmbedFont {
public:
    EmbedFont() = delete;

    static constexpr const char* NAME = "helvetica";

    // Logs "EmbedFont init" and returns the font's name.
    static std::string init();
};

}  // namespace bh
