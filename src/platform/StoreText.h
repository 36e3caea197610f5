#pragma once
// Reads the text of a store file: one JSON object whose members are the store's keys, in the file's
// order (a key given twice keeps its first place and takes its last value).
//
// A member's value is kept as it is when it is a text, a number, a truth or null. A list or an
// object is kept as its compact JSON text, written out as the parse goes, never as a tree: the
// store's own values are all texts and numbers, and a tree of millions of tiny lists (a file
// written by something else) would hold dozens of bytes for every byte of the file. So a file of
// any shape opens in time and memory in proportion to its length. A caller that reads such a value
// parses its text, as it parses the JSON texts the store holds. Parsing never throws.

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace pf {

class StoreText {
public:
    StoreText() = delete;

    // The store object of the text, or nothing when the text is not a JSON object (or nests deeper
    // than JsonText::kMaxDepth).
    static std::optional<nlohmann::ordered_json> parse(std::string_view text);
};

}  // namespace pf
