#include "save/Serializable.h"

#include "save/Serializer.h"

namespace bh {

Json Serializable::serializeMerge(Json target, const Json& source) const {
    if (target.is_null()) return target;
    if (source.is_object()) {
        for (const auto& [key, value] : source.items()) target[key] = value;
    }
    return target;
}

int Serializable::_serializeComplex() { return Serializer::registerObject(*this); }

Json Serializable::_serialize() { return nullptr; }

void Serializable::deserialize(const Json&) {}

Json Serializable::serialize() {
    if (serializecomplex) return _serializeComplex();
    return _serialize();
}

}  // namespace bh
