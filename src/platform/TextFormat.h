/*
 * The one format a text field applies to all its text: font name, pixel size, RGB colour and
 * alignment.
 */
#pragma once

#include <cstdint>
#include <string>

namespace pf {

enum class TextAlign { Left, Right, Center };

struct TextFormat {
    std::string font;
    double size = 12;                // pixels at scale 1
    std::uint32_t color = 0x000000;  // 0xRRGGBB
    TextAlign align = TextAlign::Left;
};

bool operator==(const TextFormat& lhs, const TextFormat& rhs);

}  // namespace pf
