#pragma once
// The music tracks, in their own order (not the game mode order: map modes explicitly).

#include <string_view>

namespace bh {

enum class Music { normal, zen, plus };

constexpr std::string_view musicName(Music music) {
    switch (music) {
        case Music::normal: return "normal";
        case Music::zen: return "zen";
        case Music::plus: return "plus";
    }
    return "";
}

}  // namespace bh
