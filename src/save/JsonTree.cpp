/*
 * Builds a flat JSON tree. Every value is one Node in nodes_, appended in document order, and
 * every string and key is appended to the single texts_ buffer and referred to by offset and
 * length. Builder receives the SAX events of nlohmann's parser for parse, and Converter feeds an
 * existing nlohmann value through the same Builder for fromJson. A node's end is the index just
 * past its last descendant, so find, items and dumpTo step through a container's children by
 * jumping from one child's end to the next.
 */
#include "save/JsonTree.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/JsonText.h"

namespace bh {

// Receives the JSON library's parse events and appends one node per value.
class JsonTree::Builder {
public:
    using Library = nlohmann::json;

    Builder(JsonTree& tree, int maxDepth) : tree_(tree), maxDepth_(maxDepth) {}

    // Each handler returns false when add or keep refused the value, which stops sax_parse and
    // makes parse return nothing.
    bool null() { return add(Kind::null) != nullptr; }
    bool boolean(bool value) {
        Node* node = add(Kind::boolean);
        if (node != nullptr) node->truth = value;
        return node != nullptr;
    }
    bool number_integer(Library::number_integer_t value) {
        Node* node = add(Kind::integer);
        if (node != nullptr) node->integer = value;
        return node != nullptr;
    }
    bool number_unsigned(Library::number_unsigned_t value) {
        Node* node = add(Kind::unsignedInteger);
        if (node != nullptr) node->unsignedInteger = value;
        return node != nullptr;
    }
    bool number_float(Library::number_float_t value, const std::string&) {
        Node* node = add(Kind::floating);
        if (node != nullptr) node->floating = value;
        return node != nullptr;
    }
    bool string(std::string& value) {
        Node* node = add(Kind::text);
        if (node == nullptr) return false;
        return keep(value, node->textAt, node->length);
    }
    // Returning false on a binary value or a parse error aborts the whole parse.
    bool binary(Library::binary_t&) { return false; }  // JSON text has none
    // A key is only remembered here; add attaches it to the node of the value that follows.
    bool key(std::string& value) { return keep(value, keyAt_, keyLength_); }

    bool start_object(std::size_t) { return open(Kind::record); }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Kind::list); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    // Node indexes and text offsets are 32-bit, so the tree stops growing just below the uint32
    // maximum instead of letting them wrap.
    static constexpr std::size_t kMaxIndex = std::numeric_limits<std::uint32_t>::max();

    Node* add(Kind kind) {
        std::vector<Node>& nodes = tree_.nodes_;
        if (nodes.size() >= kMaxIndex) return nullptr;
        if (!open_.empty()) {
            Node& parent = nodes[open_.back()];
            // length counts direct children only, because deeper values are added while their own
            // container is on top of open_.
            ++parent.length;
            // Inside a list the last record key must not carry over. For {"a":[1]} the list node
            // gets key "a", but the 1 gets an empty key.
            if (parent.kind != Kind::record) keyAt_ = keyLength_ = 0;
        }
        Node& node = nodes.emplace_back();
        node.kind = kind;
        // One past the node itself is the right end for a leaf; close later moves a container's
        // end past its last descendant.
        node.end = static_cast<std::uint32_t>(nodes.size());
        node.keyAt = keyAt_;
        node.keyLength = keyLength_;
        return &node;
    }
    bool keep(const std::string& text, std::uint32_t& at, std::uint32_t& length) {
        std::string& texts = tree_.texts_;
        // Using >= keeps every offset and end position below kMaxIndex.
        if (texts.size() + text.size() >= kMaxIndex) return false;
        at = static_cast<std::uint32_t>(texts.size());
        length = static_cast<std::uint32_t>(text.size());
        texts += text;
        return true;
    }
    bool open(Kind kind) {
        // With maxDepth 2, [[1]] parses, but [[[1]]] fails when the third container opens.
        if (static_cast<int>(open_.size()) >= maxDepth_) return false;
        if (add(kind) == nullptr) return false;
        // This is the index of the node add has just appended.
        open_.push_back(static_cast<std::uint32_t>(tree_.nodes_.size() - 1));
        return true;
    }
    bool close() {
        // For [1,2] stored at index 0, the two numbers become nodes 1 and 2, so close sets end to
        // 3.
        tree_.nodes_[open_.back()].end = static_cast<std::uint32_t>(tree_.nodes_.size());
        open_.pop_back();
        return true;
    }

    JsonTree& tree_;
    int maxDepth_;
    std::vector<std::uint32_t> open_;  // the lists and records not yet closed
    std::uint32_t keyAt_ = 0;          // the key of the next value within a record
    std::uint32_t keyLength_ = 0;
};

// Walks a JSON value and appends its nodes as the parse would.
class JsonTree::Converter {
public:
    // The value is already built in memory, so no nesting limit is applied.
    explicit Converter(JsonTree& tree) : builder_(tree, std::numeric_limits<int>::max()) {}

    void add(const Json& value) {
        switch (value.type()) {
            case Json::value_t::object:
                builder_.start_object(value.size());
                for (auto it = value.begin(); it != value.end(); ++it) {
                    // The key is copied because Builder::key takes a non-const reference.
                    std::string key = it.key();
                    builder_.key(key);
                    add(it.value());
                }
                builder_.end_object();
                return;
            case Json::value_t::array:
                builder_.start_array(value.size());
                for (const Json& item : value) add(item);
                builder_.end_array();
                return;
            case Json::value_t::string: {
                std::string text = value.get<std::string>();
                builder_.string(text);
                return;
            }
            case Json::value_t::boolean: builder_.boolean(value.get<bool>()); return;
            case Json::value_t::number_integer: builder_.number_integer(value.get<std::int64_t>()); return;
            case Json::value_t::number_unsigned: builder_.number_unsigned(value.get<std::uint64_t>()); return;
            case Json::value_t::number_float: builder_.number_float(value.get<double>(), {}); return;
            case Json::value_t::binary:
            case Json::value_t::null:
            // Binary and discarded values are stored as null, so the tree only ever holds JSON
            // kinds.
            case Json::value_t::discarded: builder_.null(); return;
        }
    }

private:
    Builder builder_;
};

std::optional<JsonTree> JsonTree::parse(std::string_view text, int maxDepth) {
    JsonTree tree;
    // Most values are small: about one node for every eight characters of a saved table.
    tree.nodes_.reserve(text.size() / 8 + 1);
    tree.texts_.reserve(text.size() / 4 + 1);
    Builder builder(tree, maxDepth);
    if (!Builder::Library::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
    return tree;
}

JsonTree JsonTree::fromJson(const Json& value) {
    JsonTree tree;
    Converter(tree).add(value);
    return tree;
}

double JsonTree::Value::number() const {
    switch (kind()) {
        // Integers beyond 2^53 lose precision when converted to double.
        case Kind::integer: return static_cast<double>(node().integer);
        case Kind::unsignedInteger: return static_cast<double>(node().unsignedInteger);
        case Kind::floating: return node().floating;
        // Values that are not numbers read as 0; toIndex checks isNumber before it calls this.
        default: return 0;
    }
}

std::optional<JsonTree::Value> JsonTree::Value::find(std::string_view key, std::uint32_t* from) const {
    if (!isRecord()) return std::nullopt;
    const auto& nodes = tree_->nodes_;
    const std::uint32_t first = index_ + 1;
    const std::uint32_t last = node().end;
    // A from that points inside this record starts the search at the node after it, and anything
    // else starts at the first child.
    std::uint32_t start = from != nullptr && *from > index_ && *from < last ? nodes[*from].end : first;
    const auto matches = [&](std::uint32_t at) {
        return nodes[at].keyLength == key.size() && tree_->textAt(nodes[at].keyAt, nodes[at].keyLength) == key;
    };
    // The first pass runs from start to the record's end, and the second from the first child up
    // to start. With keys a, b, c and from at a, the search checks b, c, then a.
    for (std::uint32_t pass = 0; pass < 2; ++pass) {
        const std::uint32_t stop = pass == 0 ? last : start;
        for (std::uint32_t at = pass == 0 ? start : first; at < stop; at = nodes[at].end) {
            if (!matches(at)) continue;
            // Remembering the match makes the next lookup begin right after it, which suits keys
            // read in the order they were written.
            if (from != nullptr) *from = at;
            return Value(tree_, at);
        }
        // When start is already the first child, the first pass has checked every child.
        if (start == first) break;
    }
    return std::nullopt;
}

std::string JsonTree::Value::dump(std::size_t limit) const {
    std::string out;
    dumpTo(out, limit);
    // dumpTo can overshoot by its last piece. For limit 10 and a 30-character string, the whole
    // string is appended and then cut to 10.
    if (out.size() > limit) out.resize(limit);
    return out;
}

void JsonTree::Value::dumpTo(std::string& out, std::size_t limit) const {
    // Containers also check the limit before each item, so a long list stops early without its
    // closing bracket, and that tail is trimmed by dump anyway.
    if (out.size() > limit) return;
    switch (kind()) {
        case Kind::null: out += "null"; return;
        case Kind::boolean: out += truth() ? "true" : "false"; return;
        case Kind::integer: out += std::to_string(integer()); return;
        case Kind::unsignedInteger: out += std::to_string(unsignedInteger()); return;
        case Kind::floating: pf::JsonText::appendNumber(node().floating, out); return;
        case Kind::text: pf::JsonText::appendString(text(), out); return;
        case Kind::list:
        case Kind::record: {
            out += isList() ? '[' : '{';
            bool firstItem = true;
            for (const Value item : items()) {
                if (out.size() > limit) return;
                if (!firstItem) out += ',';
                firstItem = false;
                if (isRecord()) {
                    pf::JsonText::appendString(item.key(), out);
                    out += ':';
                }
                item.dumpTo(out, limit);
            }
            out += isList() ? ']' : '}';
            return;
        }
    }
}

}  // namespace bh
