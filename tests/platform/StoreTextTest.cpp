#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/JsonText.h"
#include "platform/StoreText.h"

namespace pf {
namespace {

using Json = nlohmann::ordered_json;

// A list nested `depth` levels deep: [[[...]]].
std::string nestedLists(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(StoreText, PlainValuesAreKeptAsTheyAreInTheFilesOrder) {
    const std::optional<Json> store = StoreText::parse(
        R"({"version":"11","station":0,"zeta":1.5,"alpha":true,"none":null,"big":18446744073709551615})");
    ASSERT_TRUE(store);
    EXPECT_EQ(JsonText::write(*store),
              R"({"version":"11","station":0,"zeta":1.5,"alpha":true,"none":null,"big":18446744073709551615})");
}

TEST(StoreText, ARepeatedKeyKeepsItsFirstPlaceAndTakesItsLastValue) {
    std::string text = "{";
    for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += R"("k3":"again","k39":[1]})";
    const std::optional<Json> store = StoreText::parse(text);
    ASSERT_TRUE(store);
    ASSERT_EQ(store->size(), 40u);
    EXPECT_EQ(store->begin().key(), "k0");
    EXPECT_EQ((*store)["k3"], "again");
    EXPECT_EQ(std::next(store->begin(), 3).key(), "k3");
    EXPECT_EQ((*store)["k39"], "[1]");
}

// A member that is a list or an object is kept as its compact text, which reads back as the value
// the file held (numbers as the file writes them, texts escaped, keys in order, repeated keys too).
TEST(StoreText, AListOrObjectMemberIsKeptAsItsTextWhichReadsBackAsTheSameValue) {
    struct Case {
        const char* member;
        const char* text;
    };
    const std::vector<Case> cases = {
        {R"([])", R"([])"},
        {R"({})", R"({})"},
        {R"([ 1 , -2 , 2.50 , 1e3 , "a\"b\\c\u00e9" , true , false , null ])",
         R"([1,-2,2.50,1e3,"a\"b\\cé",true,false,null])"},
        {R"({ "b" : { "c" : [ [ ] , { } ] } , "a" : 1 , "b" : 2 })", R"({"b":{"c":[[],{}]},"a":1,"b":2})"},
        {R"([{"x":[{"y":{}}]},[[1],[2,[3]]]])", R"([{"x":[{"y":{}}]},[[1],[2,[3]]]])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const std::optional<Json> store = StoreText::parse(std::string(R"({"before":1,"m":)") + c.member + "}");
        ASSERT_TRUE(store);
        ASSERT_TRUE((*store)["m"].is_string());
        EXPECT_EQ((*store)["m"], c.text);
        EXPECT_EQ(JsonText::parseOrdered((*store)["m"].get<std::string>()), JsonText::parseOrdered(c.member));
        EXPECT_EQ((*store)["before"], 1);
    }
}

TEST(StoreText, OnlyAJsonObjectWithinTheDepthLimitIsAStore) {
    const int limit = JsonText::kMaxDepth;
    struct Case {
        std::string text;
        bool store;
    };
    const std::vector<Case> cases = {
        {"{}", true},
        {R"({"a":)" + nestedLists(limit - 1) + "}", true},
        {R"({"a":)" + nestedLists(limit) + "}", false},
        {"[]", false},
        {R"([{"a":1}])", false},
        {R"("text")", false},
        {"12", false},
        {"", false},
        {R"({"a":1)", false},
        {R"({"a":[1,]})", false},
        {R"({"a":1} {})", false},
        {R"({"a":[1]]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(StoreText::parse(c.text).has_value(), c.store);
    }
}

// Lists nested to the limit, again and again: the store holds each member as one text no longer
// than its part of the file, not millions of lists.
TEST(StoreText, NestedListsAreHeldInNoMoreThanTheirTextsLength) {
    std::string text = "{";
    for (int i = 0; i < 200; ++i) text += (i ? "," : "") + std::string("\"k\":") + nestedLists(JsonText::kMaxDepth - 1);
    text += R"(,"wide":[)";
    for (int i = 0; i < 20000; ++i) text += i ? ",[]" : "[]";
    text += "]}";
    const std::optional<Json> store = StoreText::parse(text);
    ASSERT_TRUE(store);
    std::size_t held = 0;
    for (const auto& [key, value] : store->items()) {
        ASSERT_TRUE(value.is_string()) << key;
        held += value.get_ref<const std::string&>().size();
    }
    EXPECT_LE(held, text.size());
    EXPECT_EQ(store->size(), 2u);
}

}  // namespace
}  // namespace pf
