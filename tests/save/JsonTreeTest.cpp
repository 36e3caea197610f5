// The flat document a load reads a saved table from: it must read every text as the JSON library
// reads it (the same values, the same refusals), and find a record's keys in any order.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/JsonText.h"
#include "save/JsonTree.h"

namespace bh {
namespace {

// A dump limit of 1,048,576 characters, far above any text here, so every dump is compared whole.
constexpr std::size_t kWhole = 1 << 20;

TEST(JsonTree, ReadsEveryTextAsTheJsonLibraryDoes) {
    // Covers empty containers, surrounding spaces, negative zero, exponents, 64-bit extremes
    // including one past the largest unsigned value, escapes and deep nesting. The tree's dump
    // must match the library's byte for byte.
    const char* texts[] = {
        "[]",
        "{}",
        "  [1, -2, 3.5, 0, -0.0, 1e3, 2.5e-3]  ",
        "[9223372036854775807, -9223372036854775808, 18446744073709551615, 18446744073709551616]",
        R"({"t":"com.x.Cell","data":{"x":-3,"links":[1,0,1,1],"name":"a\"b\\c\u00e9\n","ok":true,"no":null}})",
        R"([{"a":{"b":{"c":[[],[{}],{"d":[false]}]}}},"",0.1])",
        R"({"same":1,"other":[1,2],"last":{"x":"y"}})",
    };
    for (const char* text : texts) {
        const std::optional<JsonTree> tree = JsonTree::parse(text, pf::JsonText::kMaxDepth);
        ASSERT_TRUE(tree) << text;
        const std::optional<nlohmann::ordered_json> library = pf::JsonText::parseOrdered(text);
        ASSERT_TRUE(library) << text;
        EXPECT_EQ(tree->root().dump(kWhole), pf::JsonText::write(*library)) << text;
        // fromJson builds the tree from a value the library has already parsed, and it must dump
        // the same as parsing the text.
        EXPECT_EQ(JsonTree::fromJson(*library).root().dump(kWhole), pf::JsonText::write(*library)) << text;
    }
}

TEST(JsonTree, NumbersKeepTheirKind) {
    const std::optional<JsonTree> tree =
        JsonTree::parse("[-7, 18446744073709551615, 2.5, 1e2, 9223372036854775808]", pf::JsonText::kMaxDepth);
    ASSERT_TRUE(tree);
    std::vector<JsonTree::Value> items;
    for (const JsonTree::Value item : tree->root().items()) items.push_back(item);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].kind(), JsonTree::Kind::integer);
    EXPECT_EQ(items[0].integer(), -7);
    EXPECT_EQ(items[1].kind(), JsonTree::Kind::unsignedInteger);
    EXPECT_EQ(items[1].unsignedInteger(), 18446744073709551615u);
    EXPECT_EQ(items[2].kind(), JsonTree::Kind::floating);
    EXPECT_EQ(items[2].number(), 2.5);
    EXPECT_EQ(items[3].kind(), JsonTree::Kind::floating);
    EXPECT_EQ(items[4].kind(), JsonTree::Kind::unsignedInteger);
}

TEST(JsonTree, RefusesWhatTheJsonLibraryRefuses) {
    // One bracket pair past kMaxDepth must be refused, while exactly kMaxDepth must still parse,
    // which pins the limit from both sides.
    const std::string tooDeep =
        std::string(pf::JsonText::kMaxDepth + 1, '[') + std::string(pf::JsonText::kMaxDepth + 1, ']');
    const std::string deepest = std::string(pf::JsonText::kMaxDepth, '[') + std::string(pf::JsonText::kMaxDepth, ']');
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"nothing", ""},
        {"a table cut short", R"([{"t":"a","data":{)"},
        {"text after the value", "[] []"},
        {"a number beyond any double", "[1e400]"},
        {"a leading zero", "[01]"},
        {"a key without quotes", "{t:1}"},
        {"a control character in a text", "[\"a\tb\"]"},
        {"bytes that are not UTF-8", "[\"\xff\xfe\"]"},
        {"a lone surrogate", R"(["\ud800"])"},
        {"a trailing comma", "[1,]"},
        {"nesting beyond the limit", tooDeep},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(JsonTree::parse(c.text, pf::JsonText::kMaxDepth)) << c.what;
        EXPECT_FALSE(pf::JsonText::parseOrdered(c.text)) << c.what;
    }
    EXPECT_TRUE(JsonTree::parse(deepest, pf::JsonText::kMaxDepth));
}

TEST(JsonTree, FindsARecordsKeysInAnyOrder) {
    const std::optional<JsonTree> tree =
        JsonTree::parse(R"({"a":1,"b":{"a":9,"c":8},"c":[3],"d":null})", pf::JsonText::kMaxDepth);
    ASSERT_TRUE(tree);
    const JsonTree::Value record = tree->root();
    // The same cursor is passed to every find. Lookups in saved order, and then out of it, all run
    // through this one piece of state.
    std::uint32_t cursor = 0;
    // In the saved order, then back to an earlier key, then a key of a record inside.
    for (const char* key : {"a", "b", "c", "d", "b", "a", "d", "c"}) {
        const std::optional<JsonTree::Value> found = record.find(key, &cursor);
        ASSERT_TRUE(found) << key;
        EXPECT_EQ(found->key(), key);
    }
    EXPECT_EQ(record.find("a", &cursor)->integer(), 1) << "the key of a record inside is not the record's own";
    EXPECT_FALSE(record.find("e", &cursor));
    // find also works without a cursor, and the empty key matches nothing.
    EXPECT_FALSE(record.find(""));
    EXPECT_EQ(record.find("b")->find("c")->integer(), 8);
    EXPECT_FALSE(record.find("c")->find("a")) << "a list has no keys";
    // size counts a record's members and a list's items.
    EXPECT_EQ(record.size(), 4u);
    EXPECT_EQ(record.find("c")->size(), 1u);
}

TEST(JsonTree, ShortQuotesAreCutAtTheirLimit) {
    // A nesting limit of 8 is enough for this two-level text.
    const std::optional<JsonTree> tree = JsonTree::parse(R"({"long":[1,2,3,4,5,6,7,8,9,10,11,12]})", 8);
    ASSERT_TRUE(tree);
    // dump(10) stops after ten characters, partway into the list, and {"long":[1 is exactly ten
    // characters.
    EXPECT_EQ(tree->root().dump(10), R"({"long":[1)");
    EXPECT_EQ(tree->root().dump(kWhole), R"({"long":[1,2,3,4,5,6,7,8,9,10,11,12]})");
}

}  // namespace
}  // namespace bh
