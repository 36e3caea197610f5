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

Deserializer::Deserializer(Json table) {
    if (!table.is_array()) throw LoadError("the saved-object table is not a list");
    byIndex_.assign(table.size(), nullptr);
    table_ = std::make_unique<const Json>(std::move(table));
}

Deserializer::Deserializer(Deserializer&&) noexcept = default;
Deserializer& Deserializer::operator=(Deserializer&&) noexcept = default;
Deserializer::~Deserializer() = default;

Deserializer Deserializer::fromText(std::string_view text) {
    std::optional<Json> table = pf::JsonText::parseOrdered(text);
    if (!table) throw LoadError("the saved-object table is not valid JSON text");
    return Deserializer(std::move(*table));
}

Serializable* Deserializer::fetch(const Json& index) { return fetch(toIndex(index)); }

Serializable* Deserializer::fetch(int index) {
    if (index == -1) return nullptr;
    const int size = static_cast<int>(byIndex_.size());
    if (index < -1 || index >= size) {
        throw LoadError("saved object index " + std::to_string(index) + " is out of range (table of " +
                        std::to_string(size) + ")");
    }
    const auto slot = static_cast<std::size_t>(index);
    if (byIndex_[slot] != nullptr) return byIndex_[slot];

    const Json& entry = (*table_)[slot];
    if (!entry.is_object()) throw LoadError("saved object " + std::to_string(index) + " is not a record");
    const auto path = entry.find("t");
    const auto record = entry.find("data");
    if (path == entry.end() || !path->is_string() || record == entry.end()) {
        throw LoadError("saved object " + std::to_string(index) + " lacks its \"t\" or \"data\"");
    }
    if (!record->is_object()) {
        throw LoadError("saved object " + std::to_string(index) + "'s \"data\" is not a record");
    }
    DepthGuard guard(depth_);
    std::unique_ptr<Serializable> created = ClassRegistry::create(path->get<std::string>());
    Serializable* object = created.get();
    object->serializerid = index;
    object->serializecomplex = true;
    // Registered before its record is read, so references back to it resolve to this object.
    owned_.push_back(std::move(created));
    objects_.push_back(object);
    byIndex_[slot] = object;
    try {
        Archive archive(*this, *record);
        object->archive(archive);
    } catch (const Json::exception& error) {
        throw LoadError("saved object " + std::to_string(index) + " has a malformed record: " + error.what());
    }
    return object;
}

void Deserializer::readRecord(const Json& record, Serializable& object) {
    if (!record.is_object()) throw LoadError("a saved record is not a record");
    try {
        Archive archive(*this, record);
        object.archive(archive);
    } catch (const Json::exception& error) {
        throw LoadError(std::string("a saved record is malformed: ") + error.what());
    }
}

std::vector<std::unique_ptr<Serializable>> Deserializer::releaseObjects() {
    std::vector<std::unique_ptr<Serializable>> released;
    released.swap(owned_);
    return released;
}

int Deserializer::toIndex(const Json& value) {
    if (!value.is_number()) throw LoadError("a saved index is not a number: " + Archive::describe(value));
    const double number = value.get<double>();
    if (!std::isfinite(number)) throw LoadError("a saved index is not a finite number");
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
