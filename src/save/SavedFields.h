#pragma once
// Readers for saved records whose keys may be missing: a missing key reads as the default
// (0 or false), as the station model's saved classes specify. A key that is present must hold a
// value of the right kind, or the load fails with LoadError.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "save/Deserializer.h"
#include "save/LoadError.h"

namespace bh::saved {

inline bool has(const Json& record, std::string_view key) {
    return record.is_object() && record.contains(key) && !record.at(std::string(key)).is_null();
}

inline int intOr(const Json& record, std::string_view key, int fallback = 0) {
    return has(record, key) ? Deserializer::getInt(record, key) : fallback;
}

inline double floatOr(const Json& record, std::string_view key, double fallback = 0.0) {
    return has(record, key) ? Deserializer::getFloat(record, key) : fallback;
}

inline bool boolOr(const Json& record, std::string_view key, bool fallback = false) {
    return has(record, key) ? Deserializer::getBool(record, key) : fallback;
}

// The field's value, or null when the key is missing.
inline const Json& fieldOrNull(const Json& record, std::string_view key) {
    static const Json null;
    return has(record, key) ? Deserializer::getField(record, key) : null;
}

// The referenced object (checked to be a T); none when the key is missing.
template <class T>
T* refOr(const Json& record, std::string_view key) {
    return has(record, key) ? Deserializer::fetchAs<T>(Deserializer::getField(record, key)) : nullptr;
}

template <class E>
E enumOr(const Json& record, std::string_view key, int count, E fallback) {
    return has(record, key) ? Deserializer::getEnum<E>(Deserializer::getField(record, key), count) : fallback;
}

// A list of exactly four flags, one per direction; a missing list is four times false.
inline std::array<bool, 4> directionFlags(const Json& record, std::string_view key) {
    std::array<bool, 4> flags{};
    if (!has(record, key)) return flags;
    const Json& list = Deserializer::getField(record, key);
    if (!list.is_array() || list.size() != flags.size()) {
        throw LoadError("\"" + std::string(key) + "\" must be a list of 4 flags");
    }
    Deserializer::deserializeBoolArray(flags, list);
    return flags;
}

}  // namespace bh::saved
