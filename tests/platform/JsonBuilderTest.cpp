#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "platform/JsonBuilder.h"
#include "platform/JsonText.h"

namespace {

using Ordered = nlohmann::ordered_json;

// An object of `keys` keys, each given `times` times over, in rounds: k0, k1, ..., k0, k1, ...
std::string roundsOfKeys(int keys, int times) {
    std::string text = "{";
    for (int round = 0; round < times; ++round) {
        for (int key = 0; key < keys; ++key) {
            if (text.size() > 1) text += ',';
            text += "\"k" + std::to_string(key) + "\":" + std::to_string(round);
        }
    }
    return text + "}";
}

// Many small objects side by side, each just too small for an index.
std::string smallObjects(int objects, int keys) {
    std::string text = "[";
    for (int object = 0; object < objects; ++object) {
        text += object > 0 ? ",{" : "{";
        for (int key = 0; key < keys; ++key) text += (key > 0 ? ",\"k" : "\"k") + std::to_string(key) + "\":0";
        text += '}';
    }
    return text + "]";
}

// Finding a member costs about the same whatever the object's size: a builder that walked every
// member before the new one would compare keys about keys^2 / 2 times (over a billion here).
TEST(JsonBuilder, KeysAreFoundWithAFewComparisonsEachWhateverTheObjectsSize) {
    const struct {
        const char* shape;
        std::string text;
        std::size_t keyEvents;
    } cases[] = {
        {"distinct keys", roundsOfKeys(50000, 1), 50000},
        {"every key three times", roundsOfKeys(20000, 3), 60000},
        {"small objects", smallObjects(5000, 7), 35000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        pf::JsonBuilder<Ordered> builder(pf::JsonText::kMaxDepth);
        ASSERT_TRUE(Ordered::sax_parse(c.text.begin(), c.text.end(), &builder));
        EXPECT_LE(builder.keyComparisons(), 4 * c.keyEvents);
    }
}

TEST(JsonBuilder, ARepeatedKeyInALargeObjectKeepsItsPlaceAndTakesTheLastValue) {
    pf::JsonBuilder<Ordered> builder(pf::JsonText::kMaxDepth);
    const std::string text = roundsOfKeys(20000, 3);
    ASSERT_TRUE(Ordered::sax_parse(text.begin(), text.end(), &builder));
    const Ordered& value = builder.result();
    ASSERT_EQ(value.size(), 20000u);
    int expected = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++expected) {
        ASSERT_EQ(it.key(), "k" + std::to_string(expected));
        ASSERT_EQ(it.value(), 2);
    }
}

}  // namespace
