#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/CellType.h"
#include "platform/JsonText.h"
#include "save/ClassRegistry.h"
#include "save/Deserializer.h"
#include "save/LoadError.h"
#include "save/Serializer.h"

namespace bh {
namespace {

// An embedded record (not written by reference).
class Spot : public Serializable {
public:
    double x = 0;
    double y = 0;
    Json _serialize() override { return {{"x", x}, {"y", y}}; }
    void deserialize(const Json& data) override {
        x = Deserializer::getFloat(data, "x");
        y = Deserializer::getFloat(data, "y");
    }
};

// A saved class written by reference, with every kind of field.
class Node : public Serializable {
public:
    static constexpr const char* kPath = "test.shell.Node";
    Node() { serializecomplex = true; }
    explicit Node(Blank blank) : Serializable(blank) {}
    std::string_view classPath() const override { return kPath; }

    std::string name;
    double weight = 0;
    int count = 0;
    bool open = false;
    CellType kind = CellType::none;
    Node* next = nullptr;
    std::vector<Node*> children;
    std::vector<bool> flags;
    std::vector<CellType> kinds;
    std::vector<double> samples;
    Spot spot;

    Json _serialize() override {
        return {{"name", name},
                {"weight", weight},
                {"count", count},
                {"open", open},
                {"kind", Serializer::serializeEnum(kind)},
                {"next", Serializer::serializeRef(next)},
                {"children", Serializer::serializeList(children)},
                {"flags", Serializer::serializeBoolArray(flags)},
                {"kinds", Serializer::serializeEnumArray(kinds)},
                {"samples", Serializer::serializePODArray(samples)},
                {"spot", spot.serialize()}};
    }
    void deserialize(const Json& data) override {
        name = Deserializer::getString(data, "name");
        weight = Deserializer::getFloat(data, "weight");
        count = Deserializer::getInt(data, "count");
        open = Deserializer::getBool(data, "open");
        kind = Deserializer::getEnum<CellType>(Deserializer::getField(data, "kind"), kCellTypeCount);
        next = Deserializer::fetchAs<Node>(Deserializer::getField(data, "next"));
        Deserializer::deserializeList(children, Deserializer::getField(data, "children"));
        Deserializer::deserializeBoolArray(flags, Deserializer::getField(data, "flags"));
        Deserializer::deserializeEnumList(kinds, Deserializer::getField(data, "kinds"), kCellTypeCount);
        for (const Json& sample : Deserializer::getField(data, "samples")) samples.push_back(sample.get<double>());
        spot.deserialize(Deserializer::getField(data, "spot"));
    }
};

// A subclass that adds a reference which must be another Leaf.
class Leaf : public Node {
public:
    static constexpr const char* kPath = "test.shell.Leaf";
    Leaf() = default;
    explicit Leaf(Blank blank) : Node(blank) {}
    std::string_view classPath() const override { return kPath; }

    Leaf* partner = nullptr;

    Json _serialize() override {
        return serializeMerge(Node::_serialize(), {{"partner", Serializer::serializeRef(partner)}});
    }
    void deserialize(const Json& data) override {
        Node::deserialize(data);
        partner = Deserializer::fetchAs<Leaf>(Deserializer::getField(data, "partner"));
    }
};

class SavedObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClassRegistry::add<Node>(Node::kPath);
        ClassRegistry::add<Leaf>(Leaf::kPath);
        Serializer::reset();
        Deserializer::reset();
    }
    void TearDown() override {
        Serializer::reset();
        Deserializer::reset();
    }

    // root -> a, b (children); a <-> b partners; a.next = root (a cycle); b.next = b (itself);
    // root.next = tail, met only while the last entry is written.
    void buildGraph() {
        root.name = "root";
        root.weight = 1.0 / 60.0;
        root.count = -3;
        root.open = true;
        root.kind = CellType::monolith;
        root.flags = {true, false, true};
        root.kinds = {CellType::weapon, CellType::none, CellType::_null};
        root.samples = {0.5, 2, -1e-7};
        root.spot.x = 1.25;
        root.spot.y = -7;
        root.children = {&a, &b};
        a.name = "a";
        a.next = &root;
        a.partner = &b;
        b.name = "b";
        b.next = &b;
        b.partner = &a;
        b.kind = CellType::_null;
        b.children = {&tail};
        tail.name = "tail";
    }

    static std::string save(Node& rootObject) {
        Serializer::reset();
        EXPECT_EQ(rootObject.serialize(), Json(0)) << "the root registers first";
        std::string text = Serializer::serializeObjectsText();
        Serializer::reset();
        return text;
    }

    Node root;
    Leaf a;
    Leaf b;
    Node tail;
};

TEST_F(SavedObjectTest, TableHoldsEachReachableObjectOnceInOrderOfFirstRegistration) {
    buildGraph();
    Serializer::reset();
    root.serialize();
    const Json table = Serializer::serializeObjects();

    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0]["t"], Node::kPath);
    EXPECT_EQ(table[1]["t"], Leaf::kPath);
    EXPECT_EQ(table[2]["t"], Leaf::kPath);
    EXPECT_EQ(table[3]["t"], Node::kPath);
    EXPECT_EQ(table[3]["data"]["name"], "tail") << "registered while the table was being written";
    EXPECT_EQ(table[0]["data"]["children"], Json({1, 2}));
    EXPECT_EQ(table[1]["data"]["next"], 0) << "a reference back to the root";
    EXPECT_EQ(table[2]["data"]["next"], 2) << "a reference to itself";
    EXPECT_EQ(table[1]["data"]["partner"], 2);
    EXPECT_EQ(table[0]["data"]["next"], -1);
    EXPECT_EQ(table[0]["data"]["kind"], 11);
    EXPECT_EQ(table[2]["data"]["kind"], 0);
    EXPECT_EQ(table[1]["data"]["kind"], -1);
    EXPECT_EQ(table[0]["data"]["flags"], Json({1, 0, 1}));
    EXPECT_EQ(table[0]["data"]["kinds"], Json({1, -1, 0}));
    EXPECT_EQ(table[0]["data"]["spot"], Json({{"x", 1.25}, {"y", -7.0}})) << "embedded, not in the table";
    for (std::size_t i = 0; i < Serializer::objects().size(); ++i) {
        EXPECT_EQ(Serializer::objects()[i]->serializerid, static_cast<int>(i));
    }
}

TEST_F(SavedObjectTest, SaveLoadSaveGivesIdenticalTextAndTheSameGraph) {
    buildGraph();
    const std::string first = save(root);
    EXPECT_NE(first.find("0.01666666667"), std::string::npos) << "numbers as %.10g: " << first;

    Deserializer::deserializeText(first);
    Node* loaded = Deserializer::fetchAs<Node>(0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Deserializer::objects().size(), 4u);

    ASSERT_EQ(loaded->children.size(), 2u);
    auto* la = dynamic_cast<Leaf*>(loaded->children[0]);
    auto* lb = dynamic_cast<Leaf*>(loaded->children[1]);
    ASSERT_NE(la, nullptr);
    ASSERT_NE(lb, nullptr);
    EXPECT_EQ(la->next, loaded);
    EXPECT_EQ(lb->next, lb);
    EXPECT_EQ(la->partner, lb);
    EXPECT_EQ(lb->partner, la);
    EXPECT_EQ(loaded->next, nullptr);
    EXPECT_EQ(loaded->kind, CellType::monolith);
    EXPECT_EQ(la->kind, CellType::none);
    EXPECT_EQ(loaded->flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(loaded->kinds, (std::vector<CellType>{CellType::weapon, CellType::none, CellType::_null}));
    EXPECT_EQ(loaded->count, -3);
    EXPECT_TRUE(loaded->open);
    EXPECT_DOUBLE_EQ(loaded->spot.y, -7);
    EXPECT_TRUE(loaded->serializecomplex);
    EXPECT_EQ(lb->serializerid, 2);

    EXPECT_EQ(save(*loaded), first);
}

TEST_F(SavedObjectTest, ReleasedObjectsOutliveTheNextLoad) {
    buildGraph();
    Deserializer::deserializeText(save(root));
    Node* loaded = Deserializer::fetchAs<Node>(0);
    std::vector<std::unique_ptr<Serializable>> world = Deserializer::releaseObjects();
    EXPECT_EQ(world.size(), 4u);
    Deserializer::deserializeText("[]");
    EXPECT_EQ(loaded->children[1]->children[0]->name, "tail");
}

TEST_F(SavedObjectTest, NonFiniteNumbersAreWrittenAsZero) {
    root.weight = std::numeric_limits<double>::quiet_NaN();
    root.samples = {std::numeric_limits<double>::infinity(), 1};
    Serializer::reset();
    root.serialize();
    const Json table = Serializer::serializeObjects();
    EXPECT_EQ(table[0]["data"]["weight"], 0);
    EXPECT_EQ(table[0]["data"]["samples"], Json({0, 1}));
}

TEST_F(SavedObjectTest, ReadersOfSavedLists) {
    Deserializer::deserializeObjects(Json::array());
    std::vector<bool> flags;
    Deserializer::deserializeBoolArray(flags, Json::parse(R"([1, 0, "1", true, "true", 2, null])"));
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true, false, false, false, false}));

    std::vector<bool> longer(5, true);
    Deserializer::deserializeBoolArray(longer, Json({0, 1}));
    EXPECT_EQ(longer, (std::vector<bool>{false, true, true, true, true})) << "only the saved positions change";

    std::array<bool, 4> links{};
    Deserializer::deserializeBoolArray(links, Json({1, 1}));
    EXPECT_EQ(links, (std::array<bool, 4>{true, true, false, false}));
    Deserializer::deserializeBoolArray(links, Json({0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(links, (std::array<bool, 4>{false, false, false, true})) << "extra flags are ignored";

    EXPECT_EQ(Deserializer::getEnum<CellType>(Json(11), kCellTypeCount), CellType::monolith);
    EXPECT_EQ(Deserializer::getEnum<CellType>(Json(-1), kCellTypeCount), CellType::none);
    std::vector<Node*> none;
    Deserializer::deserializeList(none, Json());
    EXPECT_TRUE(none.empty()) << "an absent list appends nothing";
}

TEST_F(SavedObjectTest, NothingToLoadGivesNone) {
    EXPECT_EQ(Deserializer::fetch(-1), nullptr);
    EXPECT_FALSE(Deserializer::loading());
    EXPECT_EQ(Deserializer::getEnum<CellType>(Json(3), kCellTypeCount), CellType::none);
    EXPECT_THROW(Deserializer::fetch(0), LoadError);
}

TEST_F(SavedObjectTest, ARegistrationUnderAnotherClassPathIsAProgrammingError) {
    ClassRegistry::add("test.shell.Mislabelled", [] { return std::make_unique<Node>(); });
    EXPECT_THROW(ClassRegistry::create("test.shell.Mislabelled"), std::logic_error);
    EXPECT_THROW(ClassRegistry::create("test.shell.NeverRegistered"), LoadError);
}

struct BadTableCase {
    const char* what;
    std::function<void(Json&)> spoil;  // applied to a good table
    const char* message;               // a part of the load error's message
};

TEST_F(SavedObjectTest, EveryBadTableFailsWithALoadError) {
    buildGraph();
    Serializer::reset();
    root.serialize();
    const Json good = Serializer::serializeObjects();
    const double nan = std::numeric_limits<double>::quiet_NaN();

    const BadTableCase cases[] = {
        {"unknown class path", [](Json& t) { t[1]["t"] = "test.shell.Nowhere"; }, "unknown saved class"},
        {"index beyond the table", [](Json& t) { t[1]["data"]["next"] = 4; }, "out of range"},
        {"index below -1", [](Json& t) { t[0]["data"]["next"] = -2; }, "out of range"},
        {"wrong class at a reference", [](Json& t) { t[1]["data"]["partner"] = 0; }, "wrong class"},
        {"enum out of range", [](Json& t) { t[0]["data"]["kind"] = 12; }, "12 is not a valid enum constructor index"},
        {"enum in a list out of range", [](Json& t) { t[0]["data"]["kinds"][0] = -5; },
         "-5 is not a valid enum constructor index"},
        {"non-finite number", [nan](Json& t) { t[0]["data"]["weight"] = nan; }, "not a finite number"},
        {"fractional index", [](Json& t) { t[1]["data"]["next"] = 0.5; }, "not a whole number"},
        {"index as text", [](Json& t) { t[1]["data"]["next"] = "0"; }, "not a number"},
        {"count beyond the int range", [](Json& t) { t[0]["data"]["count"] = 1e12; }, "out of range"},
        {"truth value as a number", [](Json& t) { t[0]["data"]["open"] = 1; }, "not true or false"},
        {"text as a number", [](Json& t) { t[0]["data"]["name"] = 5; }, "not a text"},
        {"list as a record", [](Json& t) { t[0]["data"]["children"] = Json::object(); }, "not a list"},
        {"no object in a list", [](Json& t) { t[0]["data"]["children"][0] = -1; }, "holds no object"},
        {"missing key", [](Json& t) { t[2]["data"].erase("partner"); }, "lacks \"partner\""},
        {"record not a record", [](Json& t) { t[3]["data"] = 7; }, "not a record"},
        {"entry without its class", [](Json& t) { t[3].erase("t"); }, "lacks its"},
        {"entry not a record", [](Json& t) { t[3] = Json::array(); }, "not a record"},
        {"malformed record read unchecked", [](Json& t) { t[0]["data"]["samples"] = Json({"x"}); }, "malformed record"},
    };
    for (const BadTableCase& c : cases) {
        Json table = good;
        c.spoil(table);
        try {
            Deserializer::deserializeObjects(table);
            Deserializer::fetch(0);
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const LoadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.what << ": " << error.what();
        }
    }
}

TEST_F(SavedObjectTest, BadTextOrTableShapeFailsWithALoadError) {
    buildGraph();
    const std::string text = save(root);
    EXPECT_THROW(Deserializer::deserializeText(text.substr(0, text.size() / 2)), LoadError);
    EXPECT_FALSE(Deserializer::loading());
    EXPECT_THROW(Deserializer::deserializeText(""), LoadError);
    EXPECT_THROW(Deserializer::deserializeText(R"({"t": "test.shell.Node"})"), LoadError);
    EXPECT_THROW(Deserializer::deserializeText("[1e999]"), LoadError);
}

// A chain of entries, each referring to the next.
Json chain(int length) {
    Json table = Json::array();
    Node node;
    for (int i = 0; i < length; ++i) {
        Json data = node._serialize();
        data["next"] = i + 1 < length ? i + 1 : -1;
        table.push_back({{"t", Node::kPath}, {"data", data}});
    }
    return table;
}

TEST_F(SavedObjectTest, ReferenceChainsAreLimitedInDepthNotByTheStack) {
    Deserializer::deserializeObjects(chain(Deserializer::kMaxFetchDepth));
    EXPECT_NE(Deserializer::fetch(0), nullptr);

    Deserializer::deserializeObjects(chain(Deserializer::kMaxFetchDepth + 1));
    EXPECT_THROW(Deserializer::fetch(0), LoadError);
    // The failed load leaves the reader usable.
    Deserializer::deserializeObjects(chain(3));
    EXPECT_EQ(Deserializer::fetchAs<Node>(0)->next->next->next, nullptr);
}

}  // namespace
}  // namespace bh
