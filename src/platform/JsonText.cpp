#include "platform/JsonText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace pf {

namespace {

// Printable ASCII needs no more than its quotes and backslashes escaped; anything else (control
// characters, other encodings) goes through nlohmann's escaping.
bool printableAscii(const std::string& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F) return false;
    }
    return true;
}

void writeString(const std::string& text, std::string& out) {
    if (printableAscii(text)) {
        out.reserve(out.size() + text.size() + text.size() / 4 + 2);
        out += '"';
        std::size_t plain = 0;  // start of the run not yet appended
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (text[at] != '"' && text[at] != '\\') continue;
            out.append(text, plain, at - plain);
            out += '\\';
            out += text[at];
            plain = at + 1;
        }
        out.append(text, plain, std::string::npos);
        out += '"';
        return;
    }
    // nlohmann escapes exactly as JSON wants; bad UTF-8 becomes U+FFFD instead of throwing.
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void writeFloat(double number, std::string& out) {
    // Negative zero as 0: readers disagree on "-0", and it means nothing to the game.
    if (!std::isfinite(number) || number == 0) {
        out += '0';
        return;
    }
    // The shortest text that reads back as the very same double.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, number);
    if (error != std::errc()) {
        out += '0';
        return;
    }
    out.append(text, end);
}

template <class Json>
void writeValue(const Json& value, std::string& out) {
    switch (value.type()) {
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (!first) out += ',';
                first = false;
                writeString(it.key(), out);
                out += ':';
                writeValue(it.value(), out);
            }
            out += '}';
            return;
        }
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& element : value) {
                if (!first) out += ',';
                first = false;
                writeValue(element, out);
            }
            out += ']';
            return;
        }
        case Json::value_t::string: writeString(value.template get_ref<const std::string&>(), out); return;
        case Json::value_t::boolean: out += value.template get<bool>() ? "true" : "false"; return;
        case Json::value_t::number_integer: out += std::to_string(value.template get<std::int64_t>()); return;
        case Json::value_t::number_unsigned: out += std::to_string(value.template get<std::uint64_t>()); return;
        case Json::value_t::number_float: writeFloat(value.template get<double>(), out); return;
        case Json::value_t::binary: {
            // Never made by the game; written as its bytes so the text stays valid JSON.
            out += '[';
            bool first = true;
            for (const auto byte : value.get_binary()) {
                if (!first) out += ',';
                first = false;
                out += std::to_string(byte);
            }
            out += ']';
            return;
        }
        case Json::value_t::null:
        case Json::value_t::discarded: out += "null"; return;
    }
}

// Deepest nesting of arrays and objects, counting only brackets outside strings.
int nestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

template <class Json>
std::optional<Json> parseAs(std::string_view text) {
    if (nestingDepth(text) > JsonText::kMaxDepth) return std::nullopt;
    try {
        auto value = Json::parse(text.begin(), text.end(), nullptr, false);
        if (value.is_discarded()) return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;  // allocation failure and the like: still no exception escapes
    }
}

}  // namespace

std::string JsonText::write(const nlohmann::json& value) {
    std::string out;
    writeValue(value, out);
    return out;
}

std::string JsonText::write(const nlohmann::ordered_json& value) {
    std::string out;
    writeValue(value, out);
    return out;
}

void JsonText::append(const nlohmann::ordered_json& value, std::string& out) { writeValue(value, out); }

void JsonText::appendString(const std::string& text, std::string& out) { writeString(text, out); }

std::optional<nlohmann::json> JsonText::parse(std::string_view text) { return parseAs<nlohmann::json>(text); }

std::optional<nlohmann::ordered_json> JsonText::parseOrdered(std::string_view text) {
    return parseAs<nlohmann::ordered_json>(text);
}

}  // namespace pf
