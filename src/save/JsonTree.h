#pragma once
// A read-only JSON document held as one flat list of nodes, for reading a saved game.
//
// A saved-object table is megabytes of JSON text; as a tree of JSON values (one allocation per
// value and per key) it takes longer to build and to free than to read. Here every value is one
// node in a single vector, in document order, and every text (keys included) lies in one buffer,
// so a document is made in a few allocations and freed at once.
//
//     std::optional<JsonTree> tree = JsonTree::parse(text);   // nothing when the text is not JSON
//     JsonTree::Value root = tree->root();
//     for (JsonTree::Value item : root.items()) ...           // a list's items or a record's values
//     std::optional<JsonTree::Value> age = record.find("age");
//
// Numbers read as the JSON library reads them: whole numbers as signed or unsigned 64-bit integers
// when they fit, everything else as a double; a number beyond the double range fails the parse.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "save/Serializable.h"

namespace bh {

class JsonTree {
public:
    enum class Kind : std::uint8_t { null, boolean, integer, unsignedInteger, floating, text, list, record };

private:
    struct Node {
        Kind kind = Kind::null;
        bool truth = false;
        std::uint32_t length = 0;  // a text's length; the items of a list or record
        std::uint32_t end = 0;     // the node after this value and everything inside it
        std::uint32_t keyAt = 0;   // the key within the enclosing record, in texts_
        std::uint32_t keyLength = 0;
        union {
            std::int64_t integer;
            std::uint64_t unsignedInteger;
            double floating;
            std::uint32_t textAt;  // in texts_
        };
        Node() : integer(0) {}
    };

public:
    // The text of a whole JSON document, or nothing when it is not valid JSON or nests deeper than
    // `maxDepth` lists and records. Never throws but for lack of memory.
    static std::optional<JsonTree> parse(std::string_view text, int maxDepth);
    // The same document made from a JSON value (tests, and records held as values).
    static JsonTree fromJson(const Json& value);

    class Value;
    // The items of a list or the values of a record, in order.
    class Items {
    public:
        class Iterator {
        public:
            Value operator*() const { return Value(tree_, node_); }
            Iterator& operator++() {
                node_ = tree_->nodes_[node_].end;
                return *this;
            }
            bool operator==(const Iterator& other) const { return node_ == other.node_; }

        private:
            friend class Items;
            Iterator(const JsonTree* tree, std::uint32_t node) : tree_(tree), node_(node) {}
            const JsonTree* tree_;
            std::uint32_t node_;
        };
        Iterator begin() const { return Iterator(tree_, first_); }
        Iterator end() const { return Iterator(tree_, end_); }

    private:
        friend class Value;
        Items(const JsonTree* tree, std::uint32_t first, std::uint32_t end) : tree_(tree), first_(first), end_(end) {}
        const JsonTree* tree_;
        std::uint32_t first_;
        std::uint32_t end_;
    };

    // One value of the document; valid while the document lives.
    class Value {
    public:
        Kind kind() const { return node().kind; }
        bool isNull() const { return kind() == Kind::null; }
        bool isBoolean() const { return kind() == Kind::boolean; }
        bool isNumber() const { return kind() == Kind::integer || kind() == Kind::unsignedInteger || isFloating(); }
        bool isFloating() const { return kind() == Kind::floating; }
        bool isText() const { return kind() == Kind::text; }
        bool isList() const { return kind() == Kind::list; }
        bool isRecord() const { return kind() == Kind::record; }

        bool truth() const { return node().truth; }
        std::int64_t integer() const { return node().integer; }
        std::uint64_t unsignedInteger() const { return node().unsignedInteger; }
        // Any number as a double.
        double number() const;
        std::string_view text() const { return tree_->textAt(node().textAt, node().length); }
        // The key of this value within its record ("" for others).
        std::string_view key() const { return tree_->textAt(node().keyAt, node().keyLength); }

        // The count of a list's items or a record's values; 0 for others.
        std::size_t size() const { return isList() || isRecord() ? node().length : 0; }
        Items items() const { return Items(tree_, index_ + 1, isList() || isRecord() ? node().end : index_ + 1); }
        // A record's value under `key`, looked for from the value after `*from` on (then from the
        // start), so keys read in their saved order are found at once; `from` moves to the found
        // value's node. Nothing for a missing key or when this is no record.
        std::optional<Value> find(std::string_view key, std::uint32_t* from = nullptr) const;

        // The value as compact JSON text, cut after `limit` characters.
        std::string dump(std::size_t limit) const;

    private:
        friend class JsonTree;
        Value(const JsonTree* tree, std::uint32_t index) : tree_(tree), index_(index) {}
        const Node& node() const { return tree_->nodes_[index_]; }
        void dumpTo(std::string& out, std::size_t limit) const;

        const JsonTree* tree_;
        std::uint32_t index_;
    };

    Value root() const { return Value(this, 0); }
    // Nodes in the document (every value counts one).
    std::size_t nodeCount() const { return nodes_.size(); }

private:
    class Builder;
    class Converter;

    std::string_view textAt(std::uint32_t at, std::uint32_t length) const {
        return std::string_view(texts_).substr(at, length);
    }

    std::vector<Node> nodes_;
    std::string texts_;
};

}  // namespace bh
