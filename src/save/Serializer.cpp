#include "save/Serializer.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>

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
    for (std::size_t position = 0; position < table_.size(); ++position) result.push_back(entry(position));
    return result;
}

std::string Serializer::serializeObjectsText() {
    // Each entry is written straight to the text, so the table never stands whole in memory.
    std::string text = "[";
    for (std::size_t position = 0; position < table_.size(); ++position) {
        Serializable& object = *table_[position];
        const std::string_view path = object.classPath();
        if (path.empty()) throw std::logic_error("a saved object written by reference has no class path");
        if (position > 0) text += ',';
        text += R"({"t":)";
        pf::JsonText::appendString(path, text);
        text += R"(,"data":{)";
        Archive archive(*this, text);
        object.archive(archive);
        text += "}}";
    }
    text += ']';
    return text;
}

Json Serializer::entry(std::size_t position) {
    Serializable& object = *table_[position];
    const std::string_view path = object.classPath();
    if (path.empty()) throw std::logic_error("a saved object written by reference has no class path");
    // Built key by key: a braced record would copy the whole data record once more.
    Json result = Json::object();
    result["t"] = std::string(path);
    result["data"] = record(object);
    return result;
}

Json Serializer::record(Serializable& object) {
    Json data = Json::object();
    Archive archive(*this, data);
    object.archive(archive);
    return data;
}

}  // namespace bh
