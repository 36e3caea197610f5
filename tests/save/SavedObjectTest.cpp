/*
 * Exercises the save system end to end: a Serializer turns a graph of Serializable objects reached
 * from a registered root into a JSON table of entries holding a class path under "t" and a record
 * under "data", with references written as table indexes. A Deserializer rebuilds the graph from
 * that table or its text. Each class describes its fields once in archive(), and the same Archive
 * calls serve both writing and reading. The fixture registers two test classes and builds a graph
 * with a cycle, a self-reference and an object first met while the table is being written. The
 * tests check order, exact round trips, defaults, isolation, and the LoadError raised for each
 * kind of bad input.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/CellType.h"
#include "platform/JsonText.h"
#include "save/Archive.h"
#include "save/ClassRegistry.h"
#include "save/Deserializer.h"
#include "save/LoadError.h"
#include "save/Serializer.h"
#include "support/FreshServices.h"

namespace bh {
namespace {

// A plain record embedded in its owner's record.
struct Spot {
    double x = 0;
    double y = 0;

    // The coordinates go through the same Archive as the owner's fields, so the owner's data holds
    // a Spot as a nested record rather than as a table entry.
    void archive(Archive& a) {
        a.field("x", x);
        a.field("y", y);
    }
    // The defaulted equality lets the tests compare loaded and original records member by member.
    bool operator==(const Spot&) const = default;
};

// A saved class written by reference, with every kind of field.
class Node : public Serializable {
public:
    // This path is written as each entry's "t" and looked up in the ClassRegistry on load, so Leaf
    // needs a path of its own to be recreated as a Leaf.
    static constexpr const char* kPath = "test.shell.Node";
    // Only this constructor sets serializecomplex, which the round-trip test expects on loaded
    // objects. A Node built with Blank leaves it unset, and referencing such a Node makes
    // serializeObjects throw a logic_error.
    Node() { serializecomplex = true; }
    explicit Node(Blank blank) : Serializable(blank) {}
    std::string_view classPath() const override { return kPath; }

    std::string name;
    double weight = 0;
    int count = 0;
    bool open = false;
    // Saved as an index: the tests expect monolith as 11, none as -1 and _null as 0.
    CellType kind = CellType::none;
    // Saved as the target's table index, or as -1 when null.
    Node* next = nullptr;
    std::vector<Node*> children;
    std::vector<bool> flags;
    // A fixed-size flag list, so a saved list of any other length fails to load.
    std::array<bool, 4> sides{};
    std::vector<CellType> kinds;
    std::vector<double> samples;
    std::vector<int> counts;
    Spot spot;
    std::vector<Spot> trail;

    void archive(Archive& a) override {
        a.field("name", name);
        a.field("weight", weight);
        // The third argument is the value read when the key is missing or null, which is why
        // loaded defaults show -1 here and not 0.
        a.field("count", count, -1);
        a.field("open", open);
        // kCellTypeCount is the bound that loaded indexes are checked against; the bad-table cases
        // expect 12 and -5 to be refused.
        a.enumField("kind", kind, kCellTypeCount);
        // Writing a reference registers its target, so objects reachable only through references
        // still get a table entry.
        a.ref("next", next);
        a.list("children", children);
        a.flags("flags", flags);
        a.flags("sides", sides);
        a.enumList("kinds", kinds, kCellTypeCount);
        a.numbers("samples", samples);
        a.numbers("counts", counts);
        // record() embeds the Spot's keys inside this object's data; records() does the same for
        // each item of a list.
        a.record("spot", spot);
        a.records("trail", trail);
    }
};

// A subclass with a reference that must be another Leaf and must be saved.
class Leaf : public Node {
public:
    static constexpr const char* kPath = "test.shell.Leaf";
    Leaf() = default;
    explicit Leaf(Blank blank) : Node(blank) {}
    std::string_view classPath() const override { return kPath; }

    Leaf* partner = nullptr;

    // The base class's keys come first and partner comes last, giving the key order that the order
    // test checks.
    void archive(Archive& a) override {
        Node::archive(a);
        // require marks partner as mandatory, so an entry without it fails with "lacks
        // \"partner\"". Node's own fields fall back to defaults instead.
        a.require("partner");
        a.ref("partner", partner);
    }
};

class SavedObjectTest : public ::testing::Test {
protected:
    // The fixture runs this for every test. Re-adding the same class under the same path is
    // accepted, as the one-path test shows.
    SavedObjectTest() {
        ClassRegistry::add<Node>(Node::kPath);
        ClassRegistry::add<Leaf>(Leaf::kPath);
    }

    // root -> a, b (children); a <-> b partners; a.next = root (a cycle); b.next = b (itself);
    // b -> tail, met only while the last entry but one is written.
    void buildGraph() {
        root_.name = "root";
        // 1/60 has no short decimal form, so the round-trip test can look for its shortest exact
        // text, 0.016666666666666666.
        root_.weight = 1.0 / 60.0;
        root_.count = -3;
        root_.open = true;
        root_.kind = CellType::monolith;
        root_.flags = {true, false, true};
        root_.sides = {false, true, false, true};
        // One real type plus none and _null, so the list writes as 1, -1, 0 and covers both
        // special values.
        root_.kinds = {CellType::weapon, CellType::none, CellType::_null};
        // 0.1 + 0.2 is not exactly 0.3 as a double, so any lossy number format would change this
        // value when it is read back.
        root_.samples = {0.5, 2, -1e-7, 0.1 + 0.2};
        root_.counts = {4, -2, 0};
        root_.spot = {1.25, -7};
        root_.trail = {{1, 2}, {1.0 / 3.0, 4}};
        root_.children = {&a_, &b_};
        a_.name = "a";
        a_.next = &root_;
        a_.partner = &b_;
        b_.name = "b";
        b_.next = &b_;
        b_.partner = &a_;
        b_.kind = CellType::_null;
        // tail is reached only through b's children, so it is registered while b is being written
        // and ends up last, at index 3.
        b_.children = {&tail_};
        tail_.name = "tail";
    }

    // Checks that the root takes index 0; every object reached from it is registered inside
    // serializeObjects.
    static Json table(Node& rootObject) {
        Serializer writer;
        EXPECT_EQ(writer.registerObject(rootObject), 0) << "the root registers first";
        return writer.serializeObjects();
    }
    static std::string save(Node& rootObject) { return pf::JsonText::write(table(rootObject)); }

    test::FreshServices fresh_;  // first: fresh before the constructor registers the classes above
    Node root_;
    Leaf a_;
    Leaf b_;
    Node tail_;
};

TEST_F(SavedObjectTest, TableHoldsEachReachableObjectOnceInOrderOfFirstRegistration) {
    buildGraph();
    Serializer writer;
    writer.registerObject(root_);
    const Json saved = writer.serializeObjects();

    // Order of first registration: the root at 0, its children a and b at 1 and 2, then tail,
    // found while writing b, at 3.
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[0]["t"], Node::kPath);
    EXPECT_EQ(saved[1]["t"], Leaf::kPath);
    EXPECT_EQ(saved[2]["t"], Leaf::kPath);
    EXPECT_EQ(saved[3]["t"], Node::kPath);
    EXPECT_EQ(saved[3]["data"]["name"], "tail") << "registered while the table was being written";
    EXPECT_EQ(saved[0]["data"]["children"], Json({1, 2}));
    EXPECT_EQ(saved[1]["data"]["next"], 0) << "a reference back to the root";
    EXPECT_EQ(saved[2]["data"]["next"], 2) << "a reference to itself";
    EXPECT_EQ(saved[1]["data"]["partner"], 2);
    // A null reference is written as -1.
    EXPECT_EQ(saved[0]["data"]["next"], -1);
    EXPECT_EQ(saved[0]["data"]["kind"], 11);
    EXPECT_EQ(saved[2]["data"]["kind"], 0);
    EXPECT_EQ(saved[1]["data"]["kind"], -1);
    EXPECT_EQ(saved[0]["data"]["flags"], Json({1, 0, 1}));
    EXPECT_EQ(saved[0]["data"]["sides"], Json({0, 1, 0, 1}));
    EXPECT_EQ(saved[0]["data"]["kinds"], Json({1, -1, 0}));
    EXPECT_EQ(saved[0]["data"]["spot"], Json({{"x", 1.25}, {"y", -7.0}})) << "embedded, not in the table";
    // Registration also stamps each object's serializerid with its table index.
    for (std::size_t i = 0; i < writer.objects().size(); ++i) {
        EXPECT_EQ(writer.objects()[i]->serializerid, static_cast<int>(i));
    }
}

TEST_F(SavedObjectTest, RecordsKeepTheirKeysInTheOrderWritten) {
    buildGraph();
    const Json saved = table(root_);
    std::vector<std::string> keys;
    // saved[1] is a, a Leaf, so its keys show partner appended after all of Node's keys.
    for (const auto& [key, value] : saved[1]["data"].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "weight", "count", "open", "kind", "next", "children", "flags",
                                              "sides", "kinds", "samples", "counts", "spot", "trail", "partner"}))
        << "the base class's keys first, each class's in the order of its calls";
    const std::string text = save(root_);
    // An rfind at position 0 checks that the text starts with this prefix: compact, with "t"
    // before "data".
    EXPECT_EQ(text.rfind(R"([{"t":"test.shell.Node","data":{"name":"root","weight":)", 0), 0u) << text;
    EXPECT_NE(text.find(R"("spot":{"x":1.25,"y":-7})"), std::string::npos) << text;

    // Reading the text keeps the order too, so a loaded and saved again table is the same text.
    Deserializer reader = Deserializer::fromText(text);
    // Writing the loaded root again reproduces the text only if the reader kept the key order and
    // every value.
    EXPECT_EQ(save(*reader.fetchAs<Node>(0)), text);
}

TEST_F(SavedObjectTest, SaveLoadSaveGivesIdenticalTextTheSameGraphAndExactNumbers) {
    buildGraph();
    const std::string first = save(root_);
    EXPECT_NE(first.find("0.016666666666666666"), std::string::npos) << "shortest exact form: " << first;

    Deserializer reader = Deserializer::fromText(first);
    Node* loaded = reader.fetchAs<Node>(0);
    ASSERT_NE(loaded, nullptr);
    // Fetching index 0 follows references, so all four entries are built by this one call.
    EXPECT_EQ(reader.objects().size(), 4u);

    ASSERT_EQ(loaded->children.size(), 2u);
    // The saved class path recreates a Leaf, not a plain Node, so the casts succeed.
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
    EXPECT_EQ(loaded->sides, root_.sides);
    EXPECT_EQ(loaded->kinds, (std::vector<CellType>{CellType::weapon, CellType::none, CellType::_null}));
    EXPECT_EQ(loaded->count, -3);
    EXPECT_EQ(loaded->counts, root_.counts);
    EXPECT_TRUE(loaded->open);
    EXPECT_TRUE(loaded->serializecomplex);
    // Loaded objects carry their table index, just as written objects do.
    EXPECT_EQ(lb->serializerid, 2);
    // Every number reads back as the very same double.
    EXPECT_EQ(loaded->weight, root_.weight);
    EXPECT_EQ(loaded->samples, root_.samples);
    EXPECT_EQ(loaded->spot, root_.spot);
    EXPECT_EQ(loaded->trail, root_.trail);

    EXPECT_EQ(save(*loaded), first);
}

TEST_F(SavedObjectTest, MissingOrNullKeysReadAsDefaults) {
    buildGraph();
    // Entry 0 has no keys at all. Entry 1 has explicit nulls, one of them for an embedded record.
    // Both must read as defaults.
    Deserializer reader(Json::array({{{"t", Node::kPath}, {"data", Json::object()}},
                                     {{"t", Node::kPath}, {"data", {{"name", nullptr}, {"spot", nullptr}}}}}));
    for (int index : {0, 1}) {
        Node* loaded = reader.fetchAs<Node>(index);
        EXPECT_EQ(loaded->name, "");
        EXPECT_EQ(loaded->weight, 0.0);
        EXPECT_EQ(loaded->count, -1) << "the default the field names";
        EXPECT_FALSE(loaded->open);
        EXPECT_EQ(loaded->kind, CellType::none);
        EXPECT_EQ(loaded->next, nullptr);
        EXPECT_TRUE(loaded->children.empty());
        EXPECT_TRUE(loaded->flags.empty());
        EXPECT_EQ(loaded->sides, (std::array<bool, 4>{}));
        EXPECT_EQ(loaded->spot, Spot{});
        EXPECT_TRUE(loaded->trail.empty());
    }
}

TEST_F(SavedObjectTest, WritersAndReadersShareNothing) {
    buildGraph();
    const std::string alone = save(root_);

    // A second save under way (rooted elsewhere) changes nothing in the first.
    Serializer first;
    Serializer second;
    // Each writer numbers its own objects: b is 0 in the second writer while root is 0 in the
    // first, and the interleaved calls leave the first writer's text unchanged.
    EXPECT_EQ(second.registerObject(b_), 0);
    EXPECT_EQ(first.registerObject(root_), 0);
    const Json other = second.serializeObjects();
    EXPECT_EQ(pf::JsonText::write(first.serializeObjects()), alone);
    EXPECT_EQ(other[0]["data"]["name"], "b");

    // Two loads of one text make two separate graphs.
    Deserializer one = Deserializer::fromText(alone);
    Deserializer two = Deserializer::fromText(alone);
    Node* fromOne = one.fetchAs<Node>(0);
    Node* fromTwo = two.fetchAs<Node>(0);
    // Each reader owns its own objects, so the two loaded roots and their cycles are distinct.
    EXPECT_NE(fromOne, fromTwo);
    EXPECT_EQ(fromOne->children[0]->next, fromOne);
    EXPECT_EQ(fromTwo->children[0]->next, fromTwo);
}

// An object kept under a key of its own beside the table, not written by reference.
class Tally : public Serializable {
public:
    int wave = 0;
    Node* favourite = nullptr;
    // A Tally gets no table entry. It is written with Serializer::record and read with
    // Deserializer::readRecord.
    void archive(Archive& a) override {
        a.field("wave", wave, -1);
        // Like a table object's reference, this registers its target in the writer's table.
        a.ref("favourite", favourite);
    }
};

TEST_F(SavedObjectTest, AnObjectKeptBesideTheTableIsARecordWhoseReferencesJoinTheTable) {
    buildGraph();
    Tally tally;
    tally.wave = 4;
    tally.favourite = &tail_;
    Serializer writer;
    writer.registerObject(root_);
    // record runs before serializeObjects, so tail is registered second and takes index 1, ahead
    // of a and b.
    const Json record = writer.record(tally);
    const Json saved = writer.serializeObjects();
    EXPECT_EQ(record, Json({{"wave", 4}, {"favourite", 1}})) << "registered right after the root";
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[1]["data"]["name"], "tail");

    Deserializer reader(saved);
    Node* loaded = reader.fetchAs<Node>(0);
    Tally back;
    // The record's indexes resolve against this reader's objects, so favourite becomes the loaded
    // tail, not a new copy.
    reader.readRecord(record, back);
    EXPECT_EQ(back.wave, 4);
    EXPECT_EQ(back.favourite, loaded->children[1]->children[0]) << "the same object the graph holds";
    // An empty record reads every field's default, so wave falls back to -1.
    reader.readRecord(Json::object(), back);
    EXPECT_EQ(back.wave, -1);
    EXPECT_THROW(reader.readRecord(Json::array(), back), LoadError);
}

TEST_F(SavedObjectTest, ReleasedObjectsOutliveTheReader) {
    buildGraph();
    Node* loaded = nullptr;
    std::vector<std::unique_ptr<Serializable>> world;
    {
        Deserializer reader = Deserializer::fromText(save(root_));
        loaded = reader.fetchAs<Node>(0);
        // releaseObjects transfers ownership of all four objects, so loaded stays valid after the
        // reader is destroyed.
        world = reader.releaseObjects();
    }
    EXPECT_EQ(world.size(), 4u);
    EXPECT_EQ(loaded->children[1]->children[0]->name, "tail");
}

TEST_F(SavedObjectTest, NonFiniteNumbersAreWrittenAsZero) {
    // NaN and both infinities are each written as 0, whether they sit in a plain field, a number
    // list or an embedded record.
    root_.weight = std::numeric_limits<double>::quiet_NaN();
    root_.samples = {std::numeric_limits<double>::infinity(), 1};
    root_.spot.x = -std::numeric_limits<double>::infinity();
    const Json saved = table(root_);
    EXPECT_EQ(saved[0]["data"]["weight"], 0);
    EXPECT_EQ(saved[0]["data"]["samples"], Json({0, 1}));
    EXPECT_EQ(saved[0]["data"]["spot"]["x"], 0);
}

TEST_F(SavedObjectTest, TheTableWrittenStraightToTextIsTheTableWrittenWhole) {
    buildGraph();
    // Quotes, a backslash, a newline, a control byte, multibyte text and an invalid byte exercise
    // the direct text writer's string escaping.
    root_.name =
        "a \"quoted\" back\\slash, a\nline, \x01, Gr\xc3\xb6\xc3\x9f"
        "e and bad \xff UTF-8";
    root_.weight = std::numeric_limits<double>::quiet_NaN();
    root_.samples.push_back(-std::numeric_limits<double>::infinity());
    // The most negative int checks that whole numbers are written exactly by both writers.
    root_.counts.push_back(std::numeric_limits<int>::min());
    root_.flags.clear();
    Serializer writer;
    writer.registerObject(root_);
    // serializeObjectsText writes text directly, registering objects as it meets them. It must
    // match writing the Json table and then converting it to text.
    const std::string text = writer.serializeObjectsText();
    EXPECT_EQ(text, save(root_)) << "every kind of field, nested records and lists of them included";
    EXPECT_EQ(writer.objects().size(), 4u) << "the objects met while writing are written too";
    // The direct output must also parse back as JSON.
    EXPECT_TRUE(pf::JsonText::parse(text));
}

TEST_F(SavedObjectTest, AReferenceToAnObjectNotWrittenByReferenceIsAProgrammingError) {
    // A Blank-built Node lacks serializecomplex, so pointing root's next at it is a writer-side
    // misuse, reported as logic_error rather than LoadError.
    Node embedded(Serializable::Blank{});
    root_.next = &embedded;
    Serializer writer;
    writer.registerObject(root_);
    EXPECT_THROW(writer.serializeObjects(), std::logic_error);
}

TEST_F(SavedObjectTest, SavedFlagListsReadOneAndQuotedOneAsTrue) {
    // An empty table is enough here, since flag lists hold no references.
    Deserializer reader(Json::array());
    const JsonTree record =
        JsonTree::fromJson(Json::parse(R"({"flags": [1, 0, "1", true, "true", 2, null], "short": [0, 1]})"));
    // An Archive built over a reader and a record node reads fields rather than writing them.
    Archive archive(reader, record.root());

    std::vector<bool> flags;
    archive.flags("flags", flags);
    // Only 1 and "1" read as true; true, "true", 2 and null all read as false.
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true, false, false, false, false}));

    std::vector<bool> longer(5, true);
    archive.flags("short", longer);
    EXPECT_EQ(longer, (std::vector<bool>{false, true, true, true, true})) << "only the saved positions change";

    std::vector<bool> untouched(2, true);
    // An absent key leaves the list exactly as it was.
    archive.flags("absent", untouched);
    EXPECT_EQ(untouched, (std::vector<bool>{true, true}));
}

TEST_F(SavedObjectTest, EnumIndexesReadTheirValueAndMinusOneReadsNone) {
    Deserializer reader(Json::array());
    const JsonTree record = JsonTree::fromJson({{"eleven", 11}, {"none", -1}, {"zero", 0}});
    Archive archive(reader, record.root());
    // Starting from floor makes each read visibly change the value.
    CellType kind = CellType::floor;
    archive.enumField("eleven", kind, kCellTypeCount);
    EXPECT_EQ(kind, CellType::monolith);
    archive.enumField("none", kind, kCellTypeCount);
    EXPECT_EQ(kind, CellType::none);
    archive.enumField("zero", kind, kCellTypeCount);
    EXPECT_EQ(kind, CellType::_null);
    // The fourth argument is used when the key is absent.
    archive.enumField("absent", kind, kCellTypeCount, CellType::_null);
    EXPECT_EQ(kind, CellType::_null);
}

TEST_F(SavedObjectTest, AnEmptyTableHasNothingToFetch) {
    Deserializer reader(Json::array());
    // -1 is the null index and yields nullptr even in an empty table, while 0 is out of range.
    EXPECT_EQ(reader.fetch(-1), nullptr);
    EXPECT_THROW(reader.fetch(0), LoadError);
}

TEST_F(SavedObjectTest, ARegistrationUnderAnotherClassPathIsAProgrammingError) {
    // add accepts a path that the class's classPath does not return; the mismatch is only caught
    // when create builds the object.
    ClassRegistry::add<Node>("test.shell.Mislabelled");
    EXPECT_THROW(ClassRegistry::create("test.shell.Mislabelled"), std::logic_error);
    // An unknown path is a load-side failure, so it is a LoadError rather than a logic_error.
    EXPECT_THROW(ClassRegistry::create("test.shell.NeverRegistered"), LoadError);
}

TEST_F(SavedObjectTest, OneSavedPathNamesOneClass) {
    EXPECT_NO_THROW(ClassRegistry::add<Node>(Node::kPath)) << "the same class again: a second game set-up";
    // Re-adding the same class is accepted, but a different class under a taken path throws.
    EXPECT_THROW(ClassRegistry::add<Leaf>(Node::kPath), std::logic_error);
    EXPECT_EQ(ClassRegistry::create(Node::kPath)->classPath(), Node::kPath) << "the first class keeps the path";
}

// One malformed-table case: a label, a mutation and the message fragment the resulting LoadError
// must contain.
struct BadTableCase {
    const char* what;
    std::function<void(Json&)> spoil;  // applied to a good table
    const char* message;               // a part of the load error's message
};

TEST_F(SavedObjectTest, EveryBadTableFailsWithALoadError) {
    buildGraph();
    const Json good = table(root_);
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
        {"whole count beyond the int range", [](Json& t) { t[0]["data"]["count"] = 1LL << 40; }, "out of range"},
        {"count in a list beyond the int range", [](Json& t) { t[0]["data"]["counts"][1] = -1e10; }, "out of range"},
        {"truth value as a number", [](Json& t) { t[0]["data"]["open"] = 1; }, "not true or false"},
        {"text as a number", [](Json& t) { t[0]["data"]["name"] = 5; }, "not a text"},
        {"list as a record", [](Json& t) { t[0]["data"]["children"] = Json::object(); }, "not a list"},
        {"no object in a list", [](Json& t) { t[0]["data"]["children"][0] = -1; }, "holds no object"},
        {"text in a number list", [](Json& t) { t[0]["data"]["samples"] = Json({"x"}); }, "not a number"},
        {"three of four side flags",
         [](Json& t) {
             // Three flags where the fixed array needs exactly four.
             t[0]["data"]["sides"] = Json({1, 0, 1});
         },
         "list of 4 flags"},
        {"embedded record as a number", [](Json& t) { t[0]["data"]["spot"] = 5; }, "not a record"},
        {"record list item as a list", [](Json& t) { t[0]["data"]["trail"][1] = Json::array(); }, "not a record"},
        {"missing required key", [](Json& t) { t[2]["data"].erase("partner"); }, "lacks \"partner\""},
        {"record not a record", [](Json& t) { t[3]["data"] = 7; }, "not a record"},
        {"entry without its class", [](Json& t) { t[3].erase("t"); }, "lacks its"},
        {"entry not a record", [](Json& t) { t[3] = Json::array(); }, "not a record"},
    };
    // Each case spoils a fresh copy of the good table. Fetching 0 follows references into entries
    // 1 to 3, so a fault in any entry surfaces.
    for (const BadTableCase& c : cases) {
        Json spoilt = good;
        c.spoil(spoilt);
        try {
            Deserializer reader(spoilt);
            reader.fetch(0);
            // Reaching this line means the spoiled table loaded, which fails the case.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const LoadError& error) {
            // The message must contain the case's fragment, so each fault is reported as its own
            // kind.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.what << ": " << error.what();
        }
    }
}

TEST_F(SavedObjectTest, BadTextOrTableShapeFailsWithALoadError) {
    buildGraph();
    const std::string text = save(root_);
    // Half of valid text is truncated JSON.
    EXPECT_THROW(Deserializer::fromText(text.substr(0, text.size() / 2)), LoadError);
    EXPECT_THROW(Deserializer::fromText(""), LoadError);
    // A single entry object, not an array of entries, is refused as a table.
    EXPECT_THROW(Deserializer::fromText(R"({"t": "test.shell.Node"})"), LoadError);
    // 1e999 is beyond the double range, and is refused as a number.
    EXPECT_THROW(Deserializer::fromText("[1e999]"), LoadError);
}

// A chain of entries, each referring to the next.
Json chain(int length) {
    // Each entry's data comes from record() on a default Node, whose null next writes -1; the loop
    // then points next at the following entry.
    Json entries = Json::array();
    Node node;
    Serializer writer;
    for (int i = 0; i < length; ++i) {
        Json data = writer.record(node);
        // The last entry's -1 ends the chain, so the reference depth equals the chain length.
        data["next"] = i + 1 < length ? i + 1 : -1;
        entries.push_back({{"t", Node::kPath}, {"data", data}});
    }
    return entries;
}

TEST_F(SavedObjectTest, ReferenceChainsAreLimitedInDepthNotByTheStack) {
    // A chain of exactly kMaxFetchDepth loads; one entry more raises LoadError because fetch depth
    // is counted and capped.
    Deserializer deepest(chain(Deserializer::kMaxFetchDepth));
    EXPECT_NE(deepest.fetch(0), nullptr);

    Deserializer tooDeep(chain(Deserializer::kMaxFetchDepth + 1));
    EXPECT_THROW(tooDeep.fetch(0), LoadError);
}

}  // namespace
}  // namespace bh
