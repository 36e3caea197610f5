/*
 * Turns a parsed saved-object table into live objects, each created lazily by fetch. The
 * constructor keeps views of the table's entries in entries_ and sizes byIndex_ to match. fetch
 * checks an index and returns the cached object, or builds one through ClassRegistry from the
 * entry's "t" and runs its archive over "data". That archive call may re-enter fetch for
 * references, DepthGuard bounds that recursion, and owned_ keeps every object alive until
 * releaseObjects.
 */
#include "save/Deserializer.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/JsonText.h"
#include "save/Archive.h"
#include "save/ClassRegistry.h"

namespace bh {
namespace {

// Counts one level of nested fetch for its lifetime. A constructor that throws has not yet
// incremented depth_, and its destructor does not run, so depth_ stays balanced.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) {
        if (depth_ >= Deserializer::kMaxFetchDepth) throw LoadError("saved objects nest too deeply");
        ++depth_;
    }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

}  // namespace

Deserializer::Deserializer(const Json& table) : Deserializer(JsonTree::fromJson(table)) {}

Deserializer::Deserializer(JsonTree table) {
    table_ = std::make_unique<const JsonTree>(std::move(table));
    const JsonTree::Value root = table_->root();
    if (!root.isList()) throw LoadError("the saved-object table is not a list");
    entries_.reserve(root.size());
    for (const JsonTree::Value entry : root.items()) entries_.push_back(entry);
    byIndex_.assign(entries_.size(), nullptr);
}

Deserializer::Deserializer(Deserializer&&) noexcept = default;
Deserializer& Deserializer::operator=(Deserializer&&) noexcept = default;
Deserializer::~Deserializer() = default;

Deserializer Deserializer::fromText(std::string_view text) {
    std::optional<JsonTree> table = JsonTree::parse(text, pf::JsonText::kMaxDepth);
    if (!table) throw LoadError("the saved-object table is not valid JSON text");
    return Deserializer(std::move(*table));
}

Serializable* Deserializer::fetch(JsonTree::Value index) { return fetch(toIndex(index)); }

Serializable* Deserializer::fetch(int index) {
    // -1 is the null reference and never touches the table, so it is accepted even for an empty
    // table.
    if (index == -1) return nullptr;
    const int size = static_cast<int>(byIndex_.size());
    if (index < -1 || index >= size) {
        throw LoadError("saved object index " + std::to_string(index) + " is out of range (table of " +
                        std::to_string(size) + ")");
    }
    const auto slot = static_cast<std::size_t>(index);
    // Every later request for this index returns the same pointer, so references shared by several
    // records load as one object.
    if (byIndex_[slot] != nullptr) return byIndex_[slot];

    const JsonTree::Value entry = entries_[slot];
    if (!entry.isRecord()) throw LoadError("saved object " + std::to_string(index) + " is not a record");
    const std::optional<JsonTree::Value> path = entry.find("t");
    const std::optional<JsonTree::Value> record = entry.find("data");
    if (!path || !path->isText() || !record) {
        throw LoadError("saved object " + std::to_string(index) + " lacks its \"t\" or \"data\"");
    }
    if (!record->isRecord()) {
        throw LoadError("saved object " + std::to_string(index) + "'s \"data\" is not a record");
    }
    // The guard follows the cheap checks and a cached object returns before it, so only real
    // nesting counts. With kMaxFetchDepth 1000, a chain where each object refers to the next fails
    // at the 1001st nested fetch, which sees depth_ 1000.
    DepthGuard guard(depth_);
    std::unique_ptr<Serializable> created = ClassRegistry::create(path->text());
    Serializable* object = created.get();
    // The object keeps its table index, which wrongClass quotes in its message.
    object->serializerid = index;
    object->serializecomplex = true;
    // Registered before its record is read, so references back to it resolve to this object.
    owned_.push_back(std::move(created));
    objects_.push_back(object);
    byIndex_[slot] = object;
    Archive archive(*this, *record);
    object->archive(archive);
    return object;
}

void Deserializer::readRecord(const Json& record, Serializable& object) {
    if (!record.is_object()) throw LoadError("a saved record is not a record");
    // The Json record becomes a tree of its own that lives only for this call, separate from the
    // table's tree.
    const JsonTree tree = JsonTree::fromJson(record);
    Archive archive(*this, tree.root());
    object.archive(archive);
}

// Swapping leaves owned_ empty, so the reader's destructor no longer frees them. byIndex_ and
// objects_ still hold the pointers, so a later fetch of those indexes returns them.
std::vector<std::unique_ptr<Serializable>> Deserializer::releaseObjects() {
    std::vector<std::unique_ptr<Serializable>> released;
    released.swap(owned_);
    return released;
}

int Deserializer::toIndex(JsonTree::Value value) {
    if (!value.isNumber()) throw LoadError("a saved index is not a number: " + Archive::describe(value));
    const double number = value.number();
    if (!std::isfinite(number)) throw LoadError("a saved index is not a finite number");
    // 3.0 passes, and 3.5 fails because trunc gives 3. The range check compares doubles, so
    // 2147483648.0 fails while -2147483648.0 passes.
    if (std::trunc(number) != number)
        throw LoadError("a saved index is not a whole number: " + Archive::describe(value));
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        throw LoadError("a saved index is out of range: " + Archive::describe(value));
    }
    return static_cast<int>(number);
}

LoadError Deserializer::wrongClass(const Serializable& object) {
    return LoadError("saved object " + std::to_string(object.serializerid) + " (" + std::string(object.classPath()) +
                     ") is of the wrong class for this reference");
}

}  // namespace bh
