#pragma once
// Writes a graph of saved objects as one flat table (see Serializable.h for the entry format).
//
// One writer per save:
//     Serializer writer;
//     writer.registerObject(station);        // the root registers first: index 0
//     Json table = writer.serializeObjects();
// Writing a record registers every object it refers to; the walk re-reads the table's length at
// every step, so those are written in the same pass, in order of first registration.

#include <string>
#include <unordered_map>
#include <vector>

#include "save/Serializable.h"

namespace bh {

class Serializer {
public:
    Serializer() = default;
    Serializer(const Serializer&) = delete;
    Serializer& operator=(const Serializer&) = delete;

    // Adds the object to the table unless it is there already; returns its index (and sets its
    // `serializerid` to it). Throws std::logic_error for an object not written by reference.
    // (The operation the saved-object model calls `register`, a reserved word in C++.)
    int registerObject(Serializable& object);

    // The table: one entry {"t", "data"} per registered object, in order of first registration,
    // including the objects registered while it is written. Numbers that are not finite are
    // written as 0, so the table always reads back.
    Json serializeObjects();
    // The same table as compact JSON text, numbers in the shortest form that reads back exactly.
    std::string serializeObjectsText();

    // The keyed record of an object embedded rather than written by reference (an object kept
    // under a key of its own in the save store). The objects it refers to are registered.
    Json record(Serializable& object);

    // The objects registered so far; an object's index is its position.
    const std::vector<Serializable*>& objects() const { return table_; }

private:
    // The table entry {"t", "data"} of the object at `position`.
    Json entry(std::size_t position);

    std::vector<Serializable*> table_;
    std::unordered_map<const Serializable*, int> indexes_;
};

}  // namespace bh
