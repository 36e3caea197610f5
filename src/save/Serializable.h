#pragma once
// Base of every saved object.
//
// A saved game is one flat table: each object written by reference (`serializecomplex` true) gets
// one entry {"t": its class path, "data": its keyed record} and is referred to everywhere by its
// index in the table (-1 for none). A save makes a Serializer, a load a Deserializer (see their
// headers); neither keeps anything between two saves or two loads.
//
// How a saved class takes part:
//   - Its constructor sets `serializecomplex = true` (through its base) and it overrides
//     `classPath()` with its full class path, which never changes once shipped.
//   - It has a constructor taking `Serializable::Blank` that only zero-initialises its fields and
//     runs no set-up (no random draws, no new sub-objects); a load creates the object with it,
//     registers it, then calls `archive`. `ClassRegistry::add<T>(path)` registers that
//     constructor once at start.
//   - It overrides `archive` with its one field list: the same call writes the field on a save and
//     reads it back on a load, so the two can never drift apart (Archive.h lists every kind of
//     field: enumerations, references, lists, flags, embedded records):
//         void Room::archive(Archive& a) {
//             Grid::archive(a);                          // the base class first
//             a.field("shape", shape);                   // a number, truth value or text
//             a.ref("entrance", entrance);               // a Cell's table index, -1 for none
//             a.record("price", price, archivePrice);    // an embedded record of its own keys
//             if (a.loading()) activity = 0.0;           // not saved: set on load
//         }
//     A key missing from a saved record reads as 0, false, none, "" or an empty list (or the
//     default the call names); a value of the wrong kind fails the load with LoadError.
//   - Work that only a save or only a load does goes under `if (a.saving())` / `if (a.loading())`.
//     A load must leave every field as the normal constructor would have set it (that
//     constructor never runs): fields that are not saved are set there, derived data rebuilt.

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace bh {

// Records keep their keys in the order the archive writes them. Only the forward declaration is
// here: the files that build or read JSON values include <nlohmann/json.hpp> themselves.
using Json = nlohmann::ordered_json;

class Archive;

class Serializable {
public:
    // Tag of the constructor used when recreating a saved object.
    struct Blank {};

    Serializable() = default;
    explicit Serializable(Blank) {}
    virtual ~Serializable() = default;

    // Index in the table of the last save or load this object took part in; 0 before any.
    int serializerid = 0;
    // Written by reference (one table entry) rather than embedded as a record.
    bool serializecomplex = false;

    // Full class path written as the entry's "t"; every class written by reference overrides it.
    virtual std::string_view classPath() const { return {}; }

    // Writes or reads every saved field (see above); the base has none.
    virtual void archive(Archive& archive);
};

}  // namespace bh
