#include "save/Serializer.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/JsonText.h"
#include "save/Archive.h"

namespace bh {

int Serializer::registerObject(Serializable& object) {
    const auto [found, added] = indexes_.try_emplace(&object, static_cast<int>(table_.size()));
    if (added) {
        if (!object.serializecomplex) {
            indexes_.erase(found);
            throw std::logic_error("an object not written by reference was referred to by index");
        }
        table_.push_back(&object);
    }
    object.serializerid = found->second;
    return found->second;
}

Json Serializer::serializeObjects() {
    Json result = Json::array();
    // The length is read again at every step: writing a record registers the objects it refers to.
    for (std::size_t position = 0; position < table_.size(); ++position) {
        Serializable& object = *table_[position];
        const std::string_view path = object.classPath();
        if (path.empty()) throw std::logic_error("a saved object written by reference has no class path");
        result.push_back(Json{{"t", std::string(path)}, {"data", record(object)}});
    }
    return result;
}

std::string Serializer::serializeObjectsText() { return pf::JsonText::write(serializeObjects()); }

Json Serializer::record(Serializable& object) {
    Json data = Json::object();
    Archive archive(*this, data);
    object.archive(archive);
    return data;
}

}  // namespace bh
