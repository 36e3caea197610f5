/*
 * Fills the static atlas table from the sprite-sheet description. init gets the text through a
 * loader and parses it as JSON, throwing SheetLoadError when it is missing or is not an object.
 * loadDescription then walks the "frames" list, and defineEntry checks each entry, joins its
 * rectangle with the metrics kMetrics holds for its name, and stores it through defineSprite. The
 * table and the sheet size are process-wide statics; only reset empties them, and entries with bad
 * data are logged and skipped instead of stopping the load.
 */
#include "renderers/TextureManager.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/ServiceRegistry.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "renderers/SheetLoadError.h"

namespace bh {

// These statics are shared by every caller and are only filled by defineSprite or emptied by
// reset.
TextureManager::SpriteTable TextureManager::sprites_;
int TextureManager::sheetW_ = 0;
int TextureManager::sheetH_ = 0;

namespace {

// The atlas is read once at start: a new game keeps it.
const ServiceRegistration kRegistration({
    .name = "TextureManager",
    .reset = &TextureManager::reset,
    .atStart =
        [] {
            // True exactly in the state that reset leaves: no sprites and a zero sheet size.
            return TextureManager::sprites().empty() && TextureManager::sheetW() == 0 && TextureManager::sheetH() == 0;
        },
});

// One row of kMetrics: a sprite name and its frame size, anchor offsets and doubled flag.
struct MetricsRow {
    std::string_view name;
    SpriteMetrics metrics;
};

// Display units: frame size, the frame's corner relative to the anchor, and whether the sheet holds
// the sprite at twice its shown size.
constexpr std::array<MetricsRow, 24> kMetrics{{
    {"enemy-scout", {8, 9, -4, -5, false}},          {"enemy-scout-shadow", {8, 5, -4, -2, false}},
    {"enemy-pyramid", {31, 23, -15, -17, true}},     {"enemy-pyramid-shadow", {30, 16, -15, -8, true}},
    {"enemy-explosion", {11, 55, -6, -28, false}},   {"enemy-offscreen", {11, 11, -10, -6, false}},
    {"enemy-trails", {21, 71, -10, -6, false}},      {"explosion-tiny", {21, 11, -11, -6, false}},
    {"minion-explosion", {11, 31, -6, -28, false}},  {"minions", {12, 11, -6, -6, false}},
    {"instabuilder", {6, 12, -3, -11, false}},       {"radio-ping", {28, 31, -14, -18, false}},
    {"resource-material", {20, 22, -10, -14, true}}, {"resource-energy", {20, 28, -10, -20, true}},
    {"resource-food", {20, 28, -10, -20, true}},     {"resource-rawfood", {20, 14, -10, -6, true}},
    {"resource-various", {13, 15, -6, -12, true}},   {"monolith", {30, 55, -14, -46, true}},
    {"monolith-fade", {28, 102, -13, -127, false}},  {"spawn-material", {8, 8, -4, -4, true}},
    {"spawn-energy", {8, 8, -4, -4, true}},          {"spawn-food", {8, 8, -4, -4, true}},
    {"spawn-rawfood", {8, 8, -4, -4, true}},         {"spawn-minion", {8, 8, -4, -4, true}},
}};

// A whole number from parent[key], truncated like the integer reads of the description; nothing
// when the key is missing, not a number or outside the int range.
std::optional<int> readInt(const nlohmann::json& parent, const char* key) {
    // A non-object parent, including the null that child returns for a missing key, yields
    // nothing.
    if (!parent.is_object()) return std::nullopt;
    const auto found = parent.find(key);
    if (found == parent.end() || !found->is_number()) return std::nullopt;
    const double value = found->get<double>();
    // The bounds are exclusive so that any value that truncates into int is kept: -2147483648.7
    // becomes INT_MIN and 2147483647.9 becomes INT_MAX, while 2147483648 is refused.
    if (!std::isfinite(value) || value <= -2147483649.0 || value >= 2147483648.0) return std::nullopt;
    return static_cast<int>(value);
}

// Returns a shared null value for a missing key or a non-object parent, so lookups chain without
// checks, as in child(child(d, "meta"), "size").
const nlohmann::json& child(const nlohmann::json& parent, const char* key) {
    static const nlohmann::json none;
    if (!parent.is_object()) return none;
    const auto found = parent.find(key);
    return found == parent.end() ? none : *found;
}

void defineEntry(const nlohmann::json& entry, std::size_t index, const nlohmann::json& size) {
    const std::string where = "Skipping sprite sheet entry " + std::to_string(index);
    const nlohmann::json& fileName = child(entry, "filename");
    // More than four characters are needed so the name left after the extension is cut is not
    // empty; "a.png" becomes "a".
    if (!fileName.is_string() || fileName.get_ref<const std::string&>().size() <= 4) {
        PF_LOG(where + ": no file name with an extension");
        return;
    }
    const std::string& file = fileName.get_ref<const std::string&>();
    // Exactly four characters are removed whatever they are, so "minions.png" becomes "minions".
    const std::string name = file.substr(0, file.size() - 4);
    const nlohmann::json& frame = child(entry, "frame");
    // The sheet size comes from the shared meta.size and is checked first, so a bad meta.size
    // skips every entry.
    const auto sheetW = readInt(size, "w");
    const auto sheetH = readInt(size, "h");
    const auto x = readInt(frame, "x");
    const auto y = readInt(frame, "y");
    const auto w = readInt(frame, "w");
    const auto h = readInt(frame, "h");
    if (!sheetW || !sheetH) {
        PF_LOG(where + " (" + file + "): missing or bad meta.size");
        return;
    }
    if (!x || !y || !w || !h) {
        PF_LOG(where + " (" + file + "): missing or bad frame rectangle");
        return;
    }
    // A name missing from kMetrics gets frameW -1, so it is drawn whole.
    const SpriteMetrics m = TextureManager::metricsFor(name);
    TextureManager::defineSprite(name, *x, *y, *w, *h, m.frameW, m.frameH, m.offsetX, m.offsetY, *sheetW, *sheetH,
                                 m.doubled);
}

}  // namespace

void TextureManager::init(const pf::Assets& assets) {
    // This loader throws with the full asset path itself, so the path-only message in the other
    // init is never reached from here.
    init([&assets](const std::string& path) -> std::optional<std::string> {
        auto text = assets.text(path);
        if (!text) throw SheetLoadError("Cannot read the sprite sheet description " + assets.fullPath(path));
        return text;
    });
}

void TextureManager::init(const TextLoader& load) {
    const std::string path = DESCRIPTION_PATH;
    const auto text = load(path);
    if (!text) throw SheetLoadError("Cannot read the sprite sheet description " + path);
    // Passing false for exceptions makes a syntax error return a discarded value, which is turned
    // into a SheetLoadError below.
    const auto description = nlohmann::json::parse(*text, nullptr, false);
    if (description.is_discarded() || !description.is_object()) {
        throw SheetLoadError("The sprite sheet description " + path + " is not a JSON object");
    }
    loadDescription(description);
}

void TextureManager::loadDescription(const nlohmann::json& description) {
    // A missing frame list is logged and leaves the table as it was, without throwing.
    const nlohmann::json& frames = child(description, "frames");
    if (!frames.is_array()) {
        PF_LOG("The sprite sheet description has no frame list");
        return;
    }
    const nlohmann::json& size = child(child(description, "meta"), "size");
    // The index is passed only so the log lines can name the entry that was skipped.
    for (std::size_t i = 0; i < frames.size(); ++i) defineEntry(frames[i], i, size);
}

void TextureManager::defineSprite(const std::string& name, int x, int y, int w, int h, int frameW, int frameH,
                                  int offsetX, int offsetY, int sheetW, int sheetH, bool doubled) {
    // Every sprite overwrites the sheet size; all entries read the same meta.size, so the stored
    // value does not change between them.
    sheetW_ = sheetW;
    sheetH_ = sheetH;
    // A name that appears twice keeps the later entry.
    sprites_.insert_or_assign(name, SpriteRecord{x, y, w, h, frameW, frameH, offsetX, offsetY, doubled});
}

// The transparent NameHash and equal_to<> let a string_view be looked up without building a
// std::string; the pointer is invalidated once reset clears the table.
const SpriteRecord* TextureManager::find(std::string_view name) {
    const auto found = sprites_.find(name);
    return found == sprites_.end() ? nullptr : &found->second;
}

SpriteMetrics TextureManager::metricsFor(std::string_view name) {
    // A linear scan over the 24 rows; the first row with the name wins.
    for (const MetricsRow& row : kMetrics) {
        if (row.name == name) return row.metrics;
    }
    return SpriteMetrics{};
}

void TextureManager::reset() {
    sprites_.clear();
    sheetW_ = 0;
    sheetH_ = 0;
}

}  // namespace bh
