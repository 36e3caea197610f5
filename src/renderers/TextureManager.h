#pragma once
// The atlas table: where each named sprite lies on the sprite sheet, and how it is anchored and
// cut into frames. Filled once at start-up from the sheet description, then only read.

#include <cstddef>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "renderers/SpriteRecord.h"

namespace pf {
class Assets;
}

namespace bh {

class TextureManager {
public:
    TextureManager() = delete;

    static constexpr const char* DESCRIPTION_PATH = "assets/brenhavlin.json";

    // Finds a text file by path; nothing when it is missing or unreadable.
    using TextLoader = std::function<std::optional<std::string>(const std::string& path)>;

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using SpriteTable = std::unordered_map<std::string, SpriteRecord, NameHash, std::equal_to<>>;

    // Reads the sheet description and defines every sprite in it. Throws SheetLoadError when the
    // description is missing or is not a JSON object.
    static void init(const pf::Assets& assets);
    static void init(const TextLoader& load);
    // Defines the sprites of an already parsed description. Entries with a short file name or a
    // missing or non-numeric field are skipped with a log line.
    static void loadDescription(const nlohmann::json& description);

    static void defineSprite(const std::string& name, int x, int y, int w, int h, int frameW, int frameH, int offsetX,
                             int offsetY, int sheetW, int sheetH, bool doubled);

    // The record of a name, or nullptr when the sheet has none.
    static const SpriteRecord* find(std::string_view name);
    static const SpriteTable& sprites() { return sprites_; }
    static int sheetW() { return sheetW_; }
    static int sheetH() { return sheetH_; }

    // The anchoring and framing of a name; names outside the table get no metrics.
    static SpriteMetrics metricsFor(std::string_view name);

    // Empties the table (tests start clean).
    static void reset();

private:
    static SpriteTable sprites_;
    static int sheetW_;
    static int sheetH_;
};

}  // namespace bh
