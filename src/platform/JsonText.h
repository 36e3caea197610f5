#pragma once
// JSON text the way the game's files expect it: floating-point numbers in the shortest form that
// reads back as the same double (3.0 -> 3, 0.1 -> 0.1), integers with all their digits, and never a
// non-finite number (written as 0), so every text we write parses back. Parsing never throws.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

class JsonText {
public:
    // Compact text (no spaces). Object keys come out in the value's own order.
    static std::string write(const nlohmann::json& value);
    static std::string write(const nlohmann::ordered_json& value);
    // The same text appended to `out`.
    static void append(const nlohmann::ordered_json& value, std::string& out);
    // One value's text appended to `out`, as `append` writes it: a text, a whole number, a number.
    static void appendString(std::string_view text, std::string& out);
    static void appendInteger(std::int64_t number, std::string& out);
    static void appendNumber(double number, std::string& out);

    // The value of a whole JSON text, or nothing when the text is not valid JSON (or nests deeper
    // than kMaxDepth, which no file of ours does and which would exhaust the stack of a recursive
    // reader). One pass over the text, whatever its shape: many keys, repeated keys, deep nesting.
    // A key given twice in one object keeps its first place and takes its last value.
    static std::optional<nlohmann::json> parse(std::string_view text);
    // The same, keeping the keys of every object in the text's order.
    static std::optional<nlohmann::ordered_json> parseOrdered(std::string_view text);

    static constexpr int kMaxDepth = 512;
};

}  // namespace pf
