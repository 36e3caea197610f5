/*
 * Tests JsonText's compact writer and its two readers over nlohmann json values. write gives each
 * double in the shortest text that reads back to the same value and turns non-finite numbers into
 * 0. Its string escaping matches the library's dump, replacing invalid UTF-8. parse and
 * parseOrdered return an empty optional instead of throwing on malformed text or nesting deeper
 * than kMaxDepth. parse yields key-sorted objects, while parseOrdered keeps document order, and a
 * repeated key keeps its first position with its last value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/JsonText.h"

namespace {

using Json = nlohmann::json;

struct NumberCase {
    Json value;
    const char* text;
};

// When both forms exist, the shorter one wins. 1.7e9 becomes "1.7e+09" (7 characters) rather than
// "1700000000" (10). 1765432100000 stays plain because "1.7654321e+12" is also 13 characters, so
// on a tie the plain form is kept. Negative zero is written as "0".
TEST(JsonText, NumbersAreWrittenInTheShortestFormThatReadsBack) {
    const double inf = std::numeric_limits<double>::infinity();
    const NumberCase cases[] = {
        {3.0, "3"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1e+21"},
        {1e-300, "1e-300"},
        {1.7e9, "1.7e+09"},  // whichever of the two forms is shorter
        {1765432100000.0, "1765432100000"},
        {-0.0, "0"},
        {std::nan(""), "0"},  // never a non-finite number: the text must parse back
        {inf, "0"},
        {-inf, "0"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},  // integers keep every digit
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        {-17, "-17"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pf::JsonText::write(c.value), c.text) << "value " << c.value.dump();
    }
}

// Writing and then parsing each value must give back exactly the same double. The list covers the
// smallest subnormal and the extremes, and literals such as 2^53 + 1 and 21 - 24 * 0.8 that are
// not the values they appear to be.
TEST(JsonText, EveryFiniteDoubleReadsBackAsTheSameDouble) {
    const double values[] = {0.1,
                             1.0 / 3.0,
                             2.0 / 3.0,
                             1e-300,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max(),
                             123456789012.0,
                             9007199254740993.0,  // 2^53 + 1 rounds to an even neighbour
                             12345678901234567000.0,
                             3e19,
                             21 - 24 * 0.8,
                             -1.7999999999999998};
    for (const double value : values) {
        const auto back = pf::JsonText::parse(pf::JsonText::write(Json(value)));
        // parse returns an optional, so a missing value shows the written text was rejected.
        ASSERT_TRUE(back) << value;
        EXPECT_EQ(back->get<double>(), value) << pf::JsonText::write(Json(value));
    }
}

// ordered_json keeps insertion order, so "z" is written before "a", and parseOrdered followed by
// write reproduces the text exactly.
TEST(JsonText, OrderedDocumentsKeepTheirKeyOrderBothWays) {
    nlohmann::ordered_json record;
    record["z"] = 1;
    record["a"] = {{"y", true}, {"b", nullptr}};
    const std::string text = pf::JsonText::write(record);
    EXPECT_EQ(text, R"({"z":1,"a":{"y":true,"b":null}})");
    const auto back = pf::JsonText::parseOrdered(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(pf::JsonText::write(*back), text);
}

// A plain json object writes its keys in sorted order, giving data, empty, flags, t. The -0.0 and
// NaN in cells both come out as 0.
TEST(JsonText, WholeDocumentsAreCompactAndParseBack) {
    Json save = {{"t", "grid.Station"},
                 {"data", {{"cells", {1, 2.5, -0.0, std::nan("")}}, {"name", "a \"quoted\"\nline"}}},
                 {"flags", {true, false, nullptr}},
                 {"empty", Json::object()}};
    const std::string text = pf::JsonText::write(save);
    EXPECT_EQ(text, R"({"data":{"cells":[1,2.5,0,0],"name":"a \"quoted\"\nline"},"empty":{},)"
                    R"("flags":[true,false,null],"t":"grid.Station"})");
    const auto back = pf::JsonText::parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)["data"]["name"], "a \"quoted\"\nline");
    EXPECT_EQ((*back)["data"]["cells"][1], 2.5);
}

// Texts of every kind a string escape must handle, long ones with escapes around the places where
// the writer goes on in another block.
std::vector<std::string> awkwardTexts() {
    // Repeats a record with escaped quotes and a backslash until the text holds at least 20000
    // bytes.
    std::string tableLike;
    while (tableLike.size() < 20000) tableLike += R"({"t":"grid.Cell","data":{"name":"a \"b\" c\\d"}},)";
    // The string lengths 4095, 4096 and 8191 place characters that need escaping right at or
    // beside offsets 4096 and 8192. The nul case passes an explicit length of 13, so the embedded
    // zero byte is kept.
    std::vector<std::string> texts = {
        "",
        "plain words",
        "a \"quoted\" back\\slash \\\"",
        "\n\t\r\b\f\x01\x1f and \x7f",
        "Gr\xc3\xb6\xc3\x9f"
        "e \xe2\x9c\x93 \"after\" \xf0\x9f\x9a\x80",
        std::string("nul \0 inside", 13),
        tableLike,
        tableLike + "\xc3\xa9\n" + tableLike,
        std::string(4095, 'a') + "\"\\" + std::string(4095, 'b') + "\\",
        std::string(4096, '"') + std::string(4096, '\\'),
        std::string(8191, 'c') + "\x02",
    };
    return texts;
}

// The written text must match the library's dump byte for byte and parse back to the identical
// bytes, embedded nul included.
TEST(JsonText, TextsAreEscapedAsJsonWantsAndReadBackByteForByte) {
    for (const std::string& text : awkwardTexts()) {
        const std::string written = pf::JsonText::write(Json(text));
        EXPECT_EQ(written, Json(text).dump()) << "the standard escaping, for " << text.substr(0, 40);
        const auto back = pf::JsonText::parse(written);
        ASSERT_TRUE(back && back->is_string()) << text.substr(0, 40);
        EXPECT_TRUE(back->get_ref<const std::string&>() == text) << text.substr(0, 40);
    }
}

// The output must equal dump with the replace error handler, and the result must still parse. The
// last case follows 5000 quotes with a multi-byte sequence that stops early.
TEST(JsonText, InvalidUtf8IsReplacedInsteadOfThrowing) {
    const std::string texts[] = {
        std::string("ab\xff") + "c", "\"quoted\" \\ then \xfe\xff and \xc3",
        std::string(5000, '"') + "\xe2\x9c",  // cut short at the end
    };
    for (const std::string& text : texts) {
        const std::string written = pf::JsonText::write(Json(text));
        EXPECT_EQ(written, Json(text).dump(-1, ' ', false, Json::error_handler_t::replace)) << text.substr(0, 40);
        EXPECT_TRUE(pf::JsonText::parse(written)) << text.substr(0, 40);
    }
}

// Each text must yield an empty optional, and an exception escaping parse would fail the test. The
// 100000 brackets lie far beyond kMaxDepth.
TEST(JsonText, ParseGivesNothingForBadTextWithoutThrowing) {
    const std::string bad[] = {
        "",
        "{",
        "{\"a\":1,}",
        "nan",
        "[1, 2] trailing",
        "{\"a\": 0x10}",
        "\"unterminated",
        std::string(100000, '['),  // would exhaust the stack of a recursive reader
    };
    for (const auto& text : bad) {
        EXPECT_FALSE(pf::JsonText::parse(text)) << text.substr(0, 40);
    }
}

// Brackets inside a string do not add depth, and exactly kMaxDepth levels of nesting are still
// accepted.
TEST(JsonText, ParseAcceptsOrdinaryDocuments) {
    const auto value = pf::JsonText::parse(R"( {"frames": [{"frame": {"x": 0, "w": 12.5}}], "deep": [[["]]]"]]]} )");
    ASSERT_TRUE(value);
    EXPECT_EQ((*value)["frames"][0]["frame"]["w"], 12.5);
    EXPECT_EQ((*value)["deep"][0][0][0], "]]]");
    std::string nested = std::string(pf::JsonText::kMaxDepth, '[') + std::string(pf::JsonText::kMaxDepth, ']');
    EXPECT_TRUE(pf::JsonText::parse(nested));
}

// "k<first>":<first>, ... up to but without "k<end>".
std::string numberedMembers(int first, int end) {
    std::string text;
    for (int i = first; i < end; ++i)
        text += (i > first ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    return text;
}

TEST(JsonText, OrderedParseKeepsKeyOrderAndTakesARepeatedKeysLastValueInItsFirstPlace) {
    const std::string many = numberedMembers(0, 30);
    const std::string tenKeys = numberedMembers(0, 10);
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {R"({"z":1,"a":2,"m":3})", R"({"z":1,"a":2,"m":3})"},
        {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
        {R"({"a":{"x":1},"b":0,"a":[2]})", R"({"a":[2],"b":0})"},
        {R"({"":1,"":2})", R"({"":2})"},
        {R"({"a\u0062":1,"ab":2})", R"({"ab":2})"},  // the same key once its escape is read
        // Past the few keys an object finds by walking its members.
        {"{" + many + R"(,"k3":"again","k29":"last","k0":{"n":1}})",
         "{" + std::string(R"("k0":{"n":1},"k1":1,"k2":2,"k3":"again",)") + numberedMembers(4, 29) +
             R"(,"k29":"last"})"},
        // Objects side by side or inside one another each have their own keys.
        {"{\"o\":{" + many + "},\"p\":{" + many + "}}", "{\"o\":{" + many + "},\"p\":{" + many + "}}"},
        {"{" + tenKeys + R"(,"in":{"k1":7,"k1":8},"k2":"x"})",
         R"({"k0":0,"k1":1,"k2":"x",)" + numberedMembers(3, 10) + R"(,"in":{"k1":8}})"},
        {"[{" + many + "},{" + many + R"(,"k5":5.5}])",
         "[{" + many + "},{" + numberedMembers(0, 5) + R"(,"k5":5.5,)" + numberedMembers(6, 30) + "}]"},
        // Numbers as they were written.
        {R"({"i":-9223372036854775808,"u":18446744073709551615,"f":0.1,"g":1.7976931348623157e308})",
         R"({"i":-9223372036854775808,"u":18446744073709551615,"f":0.1,"g":1.7976931348623157e+308})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        const auto value = pf::JsonText::parseOrdered(c.text);
        ASSERT_TRUE(value);
        EXPECT_EQ(pf::JsonText::write(*value), c.expected);
        // The result must also equal what the library's own ordered reader builds from the same
        // text.
        EXPECT_EQ(*value, nlohmann::ordered_json::parse(c.text)) << "as the library's own reader reads it";
    }
    // parse sorts keys and still keeps the last value of a repeated key.
    const auto sorted = pf::JsonText::parse(R"({"b":1,"a":2,"b":3})");
    ASSERT_TRUE(sorted);
    EXPECT_EQ(pf::JsonText::write(*sorted), R"({"a":2,"b":3})");
}

// objects(depth) wraps "{}" in depth - 1 layers of {"a": ...}, so depth 3 gives {"a":{"a":{}}}.
// The limit applies to the deepest path, not to the total bracket count. Three sibling lists each
// reaching kMaxDepth are accepted, while a single one reaching kMaxDepth + 1 is refused.
TEST(JsonText, ParseRefusesNestingBeyondTheLimitInEitherForm) {
    const int limit = pf::JsonText::kMaxDepth;
    const auto lists = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const auto objects = [](int depth) {
        std::string text;
        for (int i = 1; i < depth; ++i) text += "{\"a\":";
        return text + "{}" + std::string(depth - 1, '}');
    };
    const struct {
        std::string text;
        bool accepted;
    } cases[] = {
        {lists(limit), true},
        {lists(limit + 1), false},
        {objects(limit), true},
        {objects(limit + 1), false},
        {"[" + lists(limit - 1) + "," + lists(limit - 1) + "," + lists(limit - 1) + "]", true},
        {"[" + lists(limit - 1) + "," + lists(limit) + "]", false},
        {"[\"" + std::string(2 * limit, '[') + "\"]", true},  // brackets in a text are no nesting
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        EXPECT_EQ(pf::JsonText::parse(c.text).has_value(), c.accepted);
        // Both readers must apply the same depth limit.
        EXPECT_EQ(pf::JsonText::parseOrdered(c.text).has_value(), c.accepted);
    }
}

}  // namespace
