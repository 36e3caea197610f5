#include "save/Deserializer.h"

#include <cmath>
#include <limits>
#include <optional>

#include "platform/JsonText.h"
#include "platform/NumberFormat.h"
#include "save/ClassRegistry.h"

namespace bh {
namespace {

struct LoadState {
    std::optional<Json> data;                          // the table being read
    std::vector<Serializable*> byIndex;                // recreated object per table index
    std::vector<Serializable*> objects;                // in creation order
    std::vector<std::unique_ptr<Serializable>> owned;  // not yet released to the caller
    int depth = 0;                                     // nesting of fetch calls
};

LoadState& state() {
    static LoadState current;
    return current;
}

std::string describe(const Json& value) {
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    return text;
}

class DepthGuard {
public:
    DepthGuard() {
        if (state().depth >= Deserializer::kMaxFetchDepth) throw LoadError("saved objects nest too deeply");
        ++state().depth;
    }
    ~DepthGuard() { --state().depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

double finiteNumber(const Json& value, std::string_view what) {
    if (!value.is_number()) throw LoadError(std::string(what) + " is not a number: " + describe(value));
    const double number = value.get<double>();
    if (!std::isfinite(number)) throw LoadError(std::string(what) + " is not a finite number");
    return number;
}

int wholeNumberInIntRange(double number, std::string_view what) {
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        throw LoadError(std::string(what) + " is out of range: " + pf::formatNumber(number));
    }
    return static_cast<int>(number);
}

}  // namespace

void Deserializer::deserializeObjects(Json table) {
    reset();
    if (!table.is_array()) throw LoadError("the saved-object table is not a list");
    state().byIndex.assign(table.size(), nullptr);
    state().data = std::move(table);
}

void Deserializer::deserializeText(std::string_view text) {
    std::optional<Json> table = pf::JsonText::parse(text);
    if (!table) {
        reset();
        throw LoadError("the saved-object table is not valid JSON text");
    }
    deserializeObjects(std::move(*table));
}

void Deserializer::reset() {
    LoadState& current = state();
    current.data.reset();
    current.byIndex.clear();
    current.objects.clear();
    current.owned.clear();
    current.depth = 0;
}

Serializable* Deserializer::fetch(const Json& index) { return fetch(toIndex(index)); }

Serializable* Deserializer::fetch(int index) {
    if (index == -1) return nullptr;
    LoadState& current = state();
    if (!current.data) throw LoadError("no saved-object table is being loaded");
    const int size = static_cast<int>(current.byIndex.size());
    if (index < -1 || index >= size) {
        throw LoadError("saved object index " + std::to_string(index) + " is out of range (table of " +
                        std::to_string(size) + ")");
    }
    const auto slot = static_cast<std::size_t>(index);
    if (current.byIndex[slot] != nullptr) return current.byIndex[slot];

    const Json& entry = (*current.data)[slot];
    if (!entry.is_object()) throw LoadError("saved object " + std::to_string(index) + " is not a record");
    const auto path = entry.find("t");
    const auto record = entry.find("data");
    if (path == entry.end() || !path->is_string() || record == entry.end()) {
        throw LoadError("saved object " + std::to_string(index) + " lacks its \"t\" or \"data\"");
    }
    DepthGuard guard;
    std::unique_ptr<Serializable> created = ClassRegistry::create(path->get<std::string>());
    Serializable* object = created.get();
    object->serializerid = index;
    object->serializecomplex = true;
    // Registered before its record is read, so references back to it resolve to this object.
    current.owned.push_back(std::move(created));
    current.objects.push_back(object);
    current.byIndex[slot] = object;
    try {
        object->deserialize(*record);
    } catch (const Json::exception& error) {
        throw LoadError("saved object " + std::to_string(index) + " has a malformed record: " + error.what());
    }
    return object;
}

void Deserializer::deserializeBoolArray(std::vector<bool>& target, const Json& values) {
    if (values.is_null()) return;
    requireList(values);
    if (target.size() < values.size()) target.resize(values.size(), false);
    for (std::size_t k = 0; k < values.size(); ++k) target[k] = isSavedTrue(values[k]);
}

const Json& Deserializer::getField(const Json& record, std::string_view key) {
    if (!record.is_object()) throw LoadError("a saved record is not a record: " + describe(record));
    const auto found = record.find(key);
    if (found == record.end()) throw LoadError("a saved record lacks \"" + std::string(key) + "\"");
    return *found;
}

double Deserializer::getFloat(const Json& record, std::string_view key) {
    return finiteNumber(getField(record, key), "saved \"" + std::string(key) + "\"");
}

int Deserializer::getInt(const Json& record, std::string_view key) {
    const std::string what = "saved \"" + std::string(key) + "\"";
    return wholeNumberInIntRange(std::trunc(finiteNumber(getField(record, key), what)), what);
}

bool Deserializer::getBool(const Json& record, std::string_view key) {
    const Json& value = getField(record, key);
    if (!value.is_boolean()) throw LoadError("saved \"" + std::string(key) + "\" is not true or false");
    return value.get<bool>();
}

std::string Deserializer::getString(const Json& record, std::string_view key) {
    const Json& value = getField(record, key);
    if (!value.is_string()) throw LoadError("saved \"" + std::string(key) + "\" is not a text");
    return value.get<std::string>();
}

int Deserializer::toIndex(const Json& value) {
    const double number = finiteNumber(value, "a saved index");
    if (std::trunc(number) != number) throw LoadError("a saved index is not a whole number: " + describe(value));
    return wholeNumberInIntRange(number, "a saved index");
}

bool Deserializer::loading() { return state().data.has_value(); }

const std::vector<Serializable*>& Deserializer::objects() { return state().objects; }

std::vector<std::unique_ptr<Serializable>> Deserializer::releaseObjects() {
    std::vector<std::unique_ptr<Serializable>> released;
    released.swap(state().owned);
    return released;
}

void Deserializer::requireList(const Json& value) {
    if (!value.is_array()) throw LoadError("a saved list is not a list: " + describe(value));
}

bool Deserializer::isSavedTrue(const Json& value) {
    if (value.is_number()) return value.get<double>() == 1.0;
    return value.is_string() && value.get<std::string>() == "1";
}

int Deserializer::checkedEnumIndex(const Json& index, int count) {
    const int value = toIndex(index);
    if (value == -1) return -1;
    if (value < 0 || value >= count) throw LoadError(std::to_string(value) + " is not a valid enum constructor index");
    return value;
}

LoadError Deserializer::wrongClass(const Serializable* object) {
    return LoadError("saved object " + std::to_string(object->serializerid) + " (" + std::string(object->classPath()) +
                     ") is of the wrong class for this reference");
}

}  // namespace bh
