#include "save/Serializer.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/JsonText.h"

namespace bh {
namespace {

std::vector<Serializable*>& table() {
    static std::vector<Serializable*> registered;
    return registered;
}

// A record must always read back, and JSON has no text for NaN or infinities.
void replaceNonFinite(Json& value) {
    if (value.is_number_float()) {
        if (!std::isfinite(value.get<double>())) value = 0;
    } else if (value.is_structured()) {
        for (Json& child : value) replaceNonFinite(child);
    }
}

}  // namespace

void Serializer::reset() { table().clear(); }

int Serializer::registerObject(Serializable& object) { return find(object).serializerid; }

Serializable& Serializer::find(Serializable& object) {
    // An object keeps the index it got when it was appended, so one look tells whether it is in.
    const int id = object.serializerid;
    if (id >= 0 && id < static_cast<int>(table().size()) && table()[static_cast<std::size_t>(id)] == &object) {
        return object;
    }
    table().push_back(&object);
    object.serializerid = static_cast<int>(table().size()) - 1;
    return object;
}

Json Serializer::serializeRef(Serializable* object) {
    if (object == nullptr) return -1;
    return object->serialize();
}

Json Serializer::serializeObjects() {
    Json result = Json::array();
    // The length is read again at every step: writing a record registers the objects it refers to.
    for (std::size_t position = 0; position < table().size(); ++position) {
        Serializable& object = *table()[position];
        const std::string_view path = object.classPath();
        if (path.empty()) throw std::logic_error("a saved object written by reference has no class path");
        Json data = object._serialize();
        replaceNonFinite(data);
        result.push_back(Json{{"t", std::string(path)}, {"data", std::move(data)}});
    }
    return result;
}

std::string Serializer::serializeObjectsText() { return pf::JsonText::write(serializeObjects()); }

const std::vector<Serializable*>& Serializer::objects() { return table(); }

}  // namespace bh
