#pragma once
// One record of a save or a load, handed to `Serializable::archive` (see Serializable.h for how a
// saved class takes part). Every call names a key and a field: on a save it writes the field under
// the key, on a load it reads the field back from it. Keys come out in the order of the calls.
//
//     a.field("age", age);                           // number, truth value or text
//     a.field("wave", wave, -1);                     // ... reading -1 when the key is missing
//     a.enumField("type", type, kCellTypeCount);     // the value's index, -1 for none
//     a.ref("entrance", entrance);                   // an object's table index, -1 for none
//     a.list("rooms", rooms);                        // a list of table indexes
//     a.flags("links", links);                       // truth values as 1 and 0
//     a.numbers("max", max);                         // a list of plain numbers
//     a.enumList("kinds", kinds, kCellTypeCount);    // a list of indexes
//     a.record("price", price, archivePrice);        // an embedded record of its own keys
//     a.records("items", items);                     // a list of embedded records
//     a.require("name");                             // a load fails when the key is missing
//
// Loading: a missing key (or null) reads as the field's default: 0, false, none, "", an empty
// list, a record of defaults, or the `ifMissing` value the call names. A present key must hold a
// value of the right kind, or the load fails with LoadError: numbers must be finite, and within
// the field's range for an integer field (a saved fraction is cut toward zero); indexes must be
// whole; references must name an object of the field's class; enumeration indexes must lie in
// [-1, count); a list of objects never holds -1. Lists and records are replaced, not appended to
// (a list of flags only has its saved positions set, see below).
// Saving: numbers that are not finite are written as 0, so the table always reads back.
//
// Records of plain structs: `record` and `records` call `value.archive(a)` when the struct has
// that member, or the `fields(a, value)` function given as the last argument.
//
// The templates below only convert between a field's own type and the plain values (whole
// numbers, doubles, indexes, objects) that Archive.cpp writes and reads, so a saved class compiles
// without the JSON library.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "save/JsonTree.h"
#include "save/LoadError.h"
#include "save/Serializable.h"

namespace bh {

class Deserializer;
class Serializer;

// Numbers a record holds (truth values have their own field), and enumerations saved by index.
template <class T>
concept SavedInteger = std::integral<T> && !std::same_as<T, bool>;
template <class T>
concept SavedNumber = SavedInteger<T> || std::floating_point<T>;
template <class T>
concept SavedEnum = std::is_enum_v<T>;

class Archive {
public:
    // Writes into `record` (made an empty record first).
    Archive(Serializer& writer, Json& record);
    // Writes the record's keys straight to `text` as JSON ("key":value pairs, without the braces),
    // the same text as the record written by JsonText, without building it first.
    Archive(Serializer& writer, std::string& text);
    // Reads from `record`, which must be a record.
    Archive(Deserializer& reader, JsonTree::Value record);
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool loading() const { return reader_ != nullptr; }
    bool saving() const { return reader_ == nullptr; }

    // Loading fails unless the record holds `key`; saving does nothing.
    void require(std::string_view key) const;

    void field(std::string_view key, bool& value, bool ifMissing = false);
    void field(std::string_view key, std::string& value);

    template <SavedInteger I>
    void field(std::string_view key, I& value, std::type_identity_t<I> ifMissing = 0) {
        static_assert(sizeof(I) < sizeof(std::int64_t) || std::is_signed_v<I>, "64-bit unsigned fields are not saved");
        if (saving()) return putWhole(key, static_cast<std::int64_t>(value));
        const std::optional<std::int64_t> saved = readWhole(key, limitsOf<I>());
        value = saved ? static_cast<I>(*saved) : ifMissing;
    }

    template <std::floating_point F>
    void field(std::string_view key, F& value, std::type_identity_t<F> ifMissing = 0) {
        if (saving()) return putNumber(key, static_cast<double>(value));
        const std::optional<double> saved = readNumber(key);
        value = saved ? static_cast<F>(*saved) : ifMissing;
    }

    // E has `none` = -1 and `count` values from 0.
    template <SavedEnum E>
    void enumField(std::string_view key, E& value, int count, std::type_identity_t<E> ifMissing = static_cast<E>(-1)) {
        if (saving()) return putWhole(key, static_cast<int>(value));
        const std::optional<int> saved = readEnum(key, count);
        value = saved ? static_cast<E>(*saved) : ifMissing;
    }

    // A reference to an object written by reference; on load it must be a T.
    template <class T>
    void ref(std::string_view key, T*& object) {
        if (saving()) return putRef(key, object);
        object = as<T>(readRef(key));
    }

    template <class T>
    void list(std::string_view key, std::vector<T*>& objects) {
        if (saving()) return putRefs(key, std::vector<Serializable*>(objects.begin(), objects.end()));
        objects.clear();
        for (Serializable* object : readRefs(key)) objects.push_back(as<T>(object));
    }

    // Exactly values.size() flags (a missing key: all false); any other length fails the load.
    void flags(std::string_view key, std::span<bool> values);
    // Sets values[k] for every saved position k, growing the list as needed; positions beyond the
    // saved list keep their values. A flag is true when saved as 1 or "1", false for anything else.
    void flags(std::string_view key, std::vector<bool>& values);

    template <SavedNumber N>
    void numbers(std::string_view key, std::vector<N>& values) {
        if constexpr (std::is_integral_v<N>) {
            if (saving()) return putWholes(key, std::vector<std::int64_t>(values.begin(), values.end()));
            values.clear();
            for (const std::int64_t value : readWholes(key, limitsOf<N>())) values.push_back(static_cast<N>(value));
        } else {
            if (saving()) return putNumbers(key, std::vector<double>(values.begin(), values.end()));
            values.clear();
            for (const double value : readNumbers(key)) values.push_back(static_cast<N>(value));
        }
    }

    template <SavedEnum E>
    void enumList(std::string_view key, std::vector<E>& values, int count) {
        if (saving()) {
            std::vector<std::int64_t> indexes;
            for (const E value : values) indexes.push_back(static_cast<int>(value));
            return putWholes(key, indexes);
        }
        values.clear();
        for (const int index : readEnums(key, count)) values.push_back(static_cast<E>(index));
    }

    // An embedded record: `fields(archive, value)` writes or reads its keys.
    template <class R, class Fields>
    void record(std::string_view key, R& value, Fields&& fields) {
        nested(key, [&](Archive& inner) { fields(inner, value); });
    }
    template <class R>
    void record(std::string_view key, R& value) {
        record(key, value, [](Archive& a, R& item) { item.archive(a); });
    }

    // A list of embedded records; on load each item starts as R{}.
    template <class R, class Fields>
    void records(std::string_view key, std::vector<R>& values, Fields&& fields) {
        if (saving())
            return putRecords(key, values.size(), [&](Archive& inner, std::size_t k) { fields(inner, values[k]); });
        values.clear();
        readRecords(key, [&](Archive& inner) {
            R value{};
            fields(inner, value);
            values.push_back(std::move(value));
        });
    }
    template <class R>
    void records(std::string_view key, std::vector<R>& values) {
        records(key, values, [](Archive& a, R& item) { item.archive(a); });
    }

    // A saved value quoted shortly, for load errors.
    static std::string describe(JsonTree::Value value);

private:
    struct Limits {
        std::int64_t min;
        std::int64_t max;
    };
    template <class I>
    static constexpr Limits limitsOf() {
        return {static_cast<std::int64_t>(std::numeric_limits<I>::min()),
                static_cast<std::int64_t>(std::numeric_limits<I>::max())};
    }

    // The object as a T; null stays null, another class fails the load.
    template <class T>
    static T* as(Serializable* object) {
        if (object == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(object);
        if (typed == nullptr) throwWrongClass(*object);
        return typed;
    }
    [[noreturn]] static void throwWrongClass(const Serializable& object);

    // Saving, one key each.
    void putWhole(std::string_view key, std::int64_t value);
    void putNumber(std::string_view key, double value);
    void putRef(std::string_view key, Serializable* object);
    void putRefs(std::string_view key, const std::vector<Serializable*>& objects);
    void putWholes(std::string_view key, const std::vector<std::int64_t>& values);
    void putNumbers(std::string_view key, const std::vector<double>& values);
    void putRecords(std::string_view key, std::size_t count, const std::function<void(Archive&, std::size_t)>& item);

    // Loading, one key each: nothing (or an empty list) when the key is missing or null, and a
    // LoadError when the value is of the wrong kind.
    std::optional<std::int64_t> readWhole(std::string_view key, Limits limits) const;
    std::optional<double> readNumber(std::string_view key) const;
    std::optional<int> readEnum(std::string_view key, int count) const;
    Serializable* readRef(std::string_view key);
    // Every saved index names an object (-1 fails the load).
    std::vector<Serializable*> readRefs(std::string_view key);
    std::vector<std::int64_t> readWholes(std::string_view key, Limits limits) const;
    std::vector<double> readNumbers(std::string_view key) const;
    std::vector<int> readEnums(std::string_view key, int count) const;
    // Calls `item` with an archive of each saved record, in order.
    void readRecords(std::string_view key, const std::function<void(Archive&)>& item);

    // Both ways: the record under `key` (a missing one reads as an empty record).
    void nested(std::string_view key, const std::function<void(Archive&)>& fields);

    // Writing a record: the value under `key`.
    void put(std::string_view key, Json value);
    // Writing text: the key (after a comma unless it is the first) and its colon, then the text to
    // write the value to; writing a record: nothing.
    std::string* textAfterKey(std::string_view key);
    // Loading: the value under `key`, or nothing when it is missing or null.
    std::optional<JsonTree::Value> find(std::string_view key) const;
    // As find, and a present value must be a list.
    std::optional<JsonTree::Value> findList(std::string_view key) const;
    // As find, and a present value must be a record; nothing when it is missing.
    std::optional<JsonTree::Value> findRecord(std::string_view key) const;
    int writeRef(Serializable* object);

    Serializer* writer_ = nullptr;
    Deserializer* reader_ = nullptr;
    Json* out_ = nullptr;
    std::string* text_ = nullptr;
    bool firstKey_ = true;  // text: no comma before the next key
    std::optional<JsonTree::Value> in_;
    // The node of the key read last: records are read in the order they were written, so the next
    // key is looked for after it first.
    mutable std::uint32_t lastRead_ = 0;
};

}  // namespace bh
