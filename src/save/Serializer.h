#pragma once
// Writes a graph of saved objects as one flat table (see Serializable.h for the entry format).
//
// A save: reset(); root->serialize() (the root registers first, so its index is 0);
// serializeObjects() for the table; reset() again once the save is done.
// Only one save runs at a time; the table being built is process-wide.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "save/Serializable.h"

namespace bh {

class Serializer {
public:
    // Starts a new table: no object is registered.
    static void reset();

    // Adds the object to the table unless it is there already; returns its index.
    // (The operation the saved-object model calls `register`, a reserved word in C++.)
    static int registerObject(Serializable& object);
    // The object itself, appended to the table with its index set when it is new.
    static Serializable& find(Serializable& object);

    // What a reference field is written as: the object's `serialize()`, -1 for none.
    static Json serializeRef(Serializable* object);

    // An enumeration value as its index; the `none` value (-1) gives -1.
    template <class E>
    static int serializeEnum(E value) {
        static_assert(std::is_enum_v<E>);
        return static_cast<int>(value);
    }

    // Each item's `serialize()` (raw or smart pointers; a null item gives -1), in order.
    template <class List>
    static Json serializeList(const List& list) {
        Json result = Json::array();
        for (const auto& item : list) result.push_back(serializeRef(pointerOf(item)));
        return result;
    }

    // A copy of a list of plain numbers or texts.
    template <class List>
    static Json serializePODArray(const List& list) {
        Json result = Json::array();
        for (const auto& item : list) result.push_back(item);
        return result;
    }

    // A list of truth values as 1 and 0.
    template <class List>
    static Json serializeBoolArray(const List& list) {
        Json result = Json::array();
        for (const bool item : list) result.push_back(item ? 1 : 0);
        return result;
    }

    // A list of enumeration values as indexes (-1 for none).
    template <class List>
    static Json serializeEnumArray(const List& list) {
        Json result = Json::array();
        for (const auto& item : list) result.push_back(serializeEnum(item));
        return result;
    }

    // The table: one entry {"t", "data"} per registered object, in order of first registration.
    // Objects registered while the table is being written are written in the same pass.
    // Non-finite numbers in records are written as 0, so the table always reads back.
    static Json serializeObjects();
    // The same table as compact JSON text, numbers as "%.10g".
    static std::string serializeObjectsText();

    // The objects registered since the last reset; an object's index is its position.
    static const std::vector<Serializable*>& objects();

private:
    template <class P>
    static Serializable* pointerOf(const P& item) {
        if constexpr (std::is_pointer_v<P>) {
            return item;
        } else {
            return item.get();
        }
    }
};

}  // namespace bh
