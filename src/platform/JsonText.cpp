#include "platform/JsonText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

#include "platform/JsonBuilder.h"

namespace pf {

namespace {

// How a byte goes into a JSON string: as it is, after a backslash (the quote and the backslash), or
// through nlohmann's escaping (control characters, and every byte beyond ASCII: nlohmann checks the
// UTF-8 they are part of). The first two are the number of backslashes before the byte.
enum ByteKind : std::uint8_t { kPlain = 0, kBackslashed = 1, kOther = 2 };

constexpr std::array<ByteKind, 256> kByteKinds = [] {
    std::array<ByteKind, 256> kinds{};
    for (std::size_t byte = 0; byte < kinds.size(); ++byte) {
        if (byte < 0x20 || byte >= 0x7F) {
            kinds[byte] = kOther;
        } else if (byte == '"' || byte == '\\') {
            kinds[byte] = kBackslashed;
        }
    }
    return kinds;
}();

ByteKind kindOf(char byte) { return kByteKinds[static_cast<unsigned char>(byte)]; }

// Texts are escaped into a buffer on the stack, a block at a time: one append per block rather than
// one per escape, which counts in a saved-object table of megabytes full of quotes, and one append
// for a short text with its quotes.
constexpr std::size_t kEscapeBlock = 4096;

void writeString(std::string_view text, std::string& out) {
    // Room for the text, its quotes and a backslash in every fourth byte, made at once: growing a
    // text of megabytes part-way would copy all of it.
    out.reserve(out.size() + text.size() + text.size() / 4 + 2);
    char block[2 * kEscapeBlock + 2];
    char* to = block;
    *to++ = '"';
    const char* from = text.data();
    const char* const end = text.data() + text.size();
    while (true) {
        const char* const blockEnd = from + std::min(static_cast<std::size_t>(end - from), kEscapeBlock);
        for (; from < blockEnd; ++from) {
            const ByteKind kind = kindOf(*from);
            if (kind == kOther) break;
            *to = '\\';  // overwritten by the byte itself when it needs none
            to[kind] = *from;
            to += kind + 1u;
        }
        if (from == end) {
            *to++ = '"';
            out.append(block, static_cast<std::size_t>(to - block));
            return;
        }
        out.append(block, static_cast<std::size_t>(to - block));
        to = block;
        if (from < blockEnd) break;
    }
    // nlohmann escapes exactly as JSON wants; bad UTF-8 becomes U+FFFD instead of throwing.
    // Everything before is ASCII, so the rest starts on a character of its own.
    const std::string rest =
        nlohmann::json(std::string(from, end)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out.append(rest, 1, std::string::npos);  // the opening quote is written; the closing one ends it
}

void writeInteger(std::int64_t number, std::string& out) {
    char text[24];  // room for every digit of the longest, and its sign
    out.append(text, std::to_chars(text, text + sizeof text, number).ptr);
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
        case Json::value_t::number_integer: writeInteger(value.template get<std::int64_t>(), out); return;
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

template <class Json>
std::optional<Json> parseAs(std::string_view text) {
    try {
        JsonBuilder<Json> builder(JsonText::kMaxDepth);
        if (!Json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
        return std::move(builder.result());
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

void JsonText::appendString(std::string_view text, std::string& out) { writeString(text, out); }

void JsonText::appendInteger(std::int64_t number, std::string& out) { writeInteger(number, out); }

void JsonText::appendNumber(double number, std::string& out) { writeFloat(number, out); }

std::optional<nlohmann::json> JsonText::parse(std::string_view text) { return parseAs<nlohmann::json>(text); }

std::optional<nlohmann::ordered_json> JsonText::parseOrdered(std::string_view text) {
    return parseAs<nlohmann::ordered_json>(text);
}

}  // namespace pf
