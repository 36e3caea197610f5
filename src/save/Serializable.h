#pragma once
// Base of every saved object.
//
// A saved game is one flat table: each object written by reference (`serializecomplex` true) gets
// one entry {"t": its class path, "data": its keyed record} and is referred to everywhere by its
// index in the table (-1 for none). Objects not written by reference are embedded as their record.
//
// How a saved class takes part:
//   - Its constructor sets `serializecomplex = true` (through its base) when it is written by
//     reference, and it overrides `classPath()` with its full class path.
//   - It has a constructor taking `Serializable::Blank` that only zero-initialises its fields and
//     runs no set-up; the loader creates objects with it and then calls `deserialize`. That
//     constructor is what `ClassRegistry::add<T>(path)` registers, before any load.
//   - `_serialize()` of a class directly below Serializable returns its own record; a subclass
//     returns its base's record merged with its own keys:
//         Json Room::_serialize() {
//             return serializeMerge(Grid::_serialize(), {
//                 {"entrance", Serializer::serializeRef(entrance)},          // index, -1 for none
//                 {"type", Serializer::serializeEnum(type)},                 // index, -1 for none
//                 {"cells", Serializer::serializeList(cells)},               // list of indexes
//                 {"links", Serializer::serializeBoolArray(links)},          // 1 and 0
//                 {"age", age}});
//         }
//     Numbers are written as "%.10g" when the table becomes text, and never as NaN or infinity.
//   - `deserialize(data)` calls its base's `deserialize` first, then reads its own keys through
//     the checked readers of `Deserializer`, which throw LoadError on anything malformed:
//         void Room::deserialize(const Json& data) {
//             Grid::deserialize(data);
//             entrance = Deserializer::fetchAs<Cell>(Deserializer::getField(data, "entrance"));
//             type = Deserializer::getEnum<CellType>(Deserializer::getField(data, "type"), kCellTypeCount);
//             age = Deserializer::getFloat(data, "age");
//         }
//     It must set every field its normal constructor would set, since that constructor never runs.

#include <nlohmann/json.hpp>
#include <string_view>

namespace bh {

using Json = nlohmann::json;

class Serializable {
public:
    // Tag of the constructor used when recreating a saved object.
    struct Blank {};

    Serializable() = default;
    explicit Serializable(Blank) {}
    virtual ~Serializable() = default;

    // Index in the table of the save or load in progress; 0 until first registered or recreated.
    int serializerid = 0;
    // Written by reference (one table entry) rather than embedded as a record.
    bool serializecomplex = false;

    // Full class path written as the entry's "t"; every class written by reference overrides it.
    virtual std::string_view classPath() const { return {}; }

    // Copies every field of `source` into `target` (source wins) and returns it; a null target
    // stays null.
    Json serializeMerge(Json target, const Json& source) const;

    // Registers this object with the Serializer and returns its index.
    virtual int _serializeComplex();
    // This object's keyed record; the base has none (null).
    virtual Json _serialize();
    // Reads this object's fields back from its record; the base reads nothing.
    virtual void deserialize(const Json& data);
    // What a field holding this object is written as: its index when written by reference,
    // else its record.
    virtual Json serialize();
};

}  // namespace bh
