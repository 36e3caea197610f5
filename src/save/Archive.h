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

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "save/Deserializer.h"
#include "save/LoadError.h"
#include "save/Serializable.h"

namespace bh {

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
    Archive(Deserializer& reader, const Json& record);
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
        if (saving()) return put(key, Json(static_cast<std::int64_t>(value)));
        const Json* saved = find(key);
        value = saved == nullptr ? ifMissing : static_cast<I>(readWhole(*saved, key, limitsOf<I>()));
    }

    template <std::floating_point F>
    void field(std::string_view key, F& value, std::type_identity_t<F> ifMissing = 0) {
        if (saving()) return put(key, numberJson(static_cast<double>(value)));
        const Json* saved = find(key);
        value = saved == nullptr ? ifMissing : static_cast<F>(readNumber(*saved, key));
    }

    // E has `none` = -1 and `count` values from 0.
    template <SavedEnum E>
    void enumField(std::string_view key, E& value, int count, std::type_identity_t<E> ifMissing = static_cast<E>(-1)) {
        if (saving()) return put(key, Json(static_cast<int>(value)));
        const Json* saved = find(key);
        value = saved == nullptr ? ifMissing : static_cast<E>(readEnum(*saved, count));
    }

    // A reference to an object written by reference; on load it must be a T.
    template <class T>
    void ref(std::string_view key, T*& object) {
        if (saving()) return put(key, Json(writeRef(object)));
        const Json* saved = find(key);
        object = saved == nullptr ? nullptr : Deserializer::checkedCast<T>(readRef(*saved));
    }

    template <class T>
    void list(std::string_view key, std::vector<T*>& objects) {
        if (saving()) {
            Json indexes = Json::array();
            for (T* object : objects) indexes.push_back(writeRef(object));
            return put(key, std::move(indexes));
        }
        const Json* saved = findList(key);
        objects.clear();
        if (saved == nullptr) return;
        for (const Json& index : *saved) {
            T* object = Deserializer::checkedCast<T>(readRef(index));
            if (object == nullptr) throw LoadError("saved \"" + std::string(key) + "\" holds no object (-1)");
            objects.push_back(object);
        }
    }

    // Exactly N flags (a missing key: N times false); any other length fails the load.
    template <std::size_t N>
    void flags(std::string_view key, std::array<bool, N>& values) {
        if (saving()) return put(key, flagsJson(values));
        values.fill(false);
        const Json* saved = findList(key);
        if (saved == nullptr) return;
        if (saved->size() != N) {
            throw LoadError("\"" + std::string(key) + "\" must be a list of " + std::to_string(N) + " flags");
        }
        for (std::size_t k = 0; k < N; ++k) values[k] = isSavedTrue((*saved)[k]);
    }
    // Sets values[k] for every saved position k, growing the list as needed; positions beyond the
    // saved list keep their values. A flag is true when saved as 1 or "1", false for anything else.
    void flags(std::string_view key, std::vector<bool>& values);

    template <SavedNumber N>
    void numbers(std::string_view key, std::vector<N>& values) {
        if (saving()) {
            Json list = Json::array();
            for (const N value : values) {
                if constexpr (std::is_integral_v<N>) {
                    list.push_back(static_cast<std::int64_t>(value));
                } else {
                    list.push_back(numberJson(static_cast<double>(value)));
                }
            }
            return put(key, std::move(list));
        }
        const Json* saved = findList(key);
        values.clear();
        if (saved == nullptr) return;
        for (const Json& value : *saved) {
            if constexpr (std::is_integral_v<N>) {
                values.push_back(static_cast<N>(readWhole(value, key, limitsOf<N>())));
            } else {
                values.push_back(static_cast<N>(readNumber(value, key)));
            }
        }
    }

    template <SavedEnum E>
    void enumList(std::string_view key, std::vector<E>& values, int count) {
        if (saving()) {
            Json list = Json::array();
            for (const E value : values) list.push_back(static_cast<int>(value));
            return put(key, std::move(list));
        }
        const Json* saved = findList(key);
        values.clear();
        if (saved == nullptr) return;
        for (const Json& index : *saved) values.push_back(static_cast<E>(readEnum(index, count)));
    }

    // An embedded record: `fields(archive, value)` writes or reads its keys.
    template <class R, class Fields>
    void record(std::string_view key, R& value, Fields&& fields) {
        if (saving()) {
            Json inner = Json::object();
            Archive nested(*writer_, inner);
            fields(nested, value);
            return put(key, std::move(inner));
        }
        Archive nested(*reader_, findRecord(key));
        fields(nested, value);
    }
    template <class R>
    void record(std::string_view key, R& value) {
        record(key, value, [](Archive& a, R& item) { item.archive(a); });
    }

    // A list of embedded records; on load each item starts as R{}.
    template <class R, class Fields>
    void records(std::string_view key, std::vector<R>& values, Fields&& fields) {
        if (saving()) {
            Json list = Json::array();
            for (R& value : values) {
                Json inner = Json::object();
                Archive nested(*writer_, inner);
                fields(nested, value);
                list.push_back(std::move(inner));
            }
            return put(key, std::move(list));
        }
        const Json* saved = findList(key);
        values.clear();
        if (saved == nullptr) return;
        for (const Json& inner : *saved) {
            R value{};
            Archive nested(*reader_, inner);
            fields(nested, value);
            values.push_back(std::move(value));
        }
    }
    template <class R>
    void records(std::string_view key, std::vector<R>& values) {
        records(key, values, [](Archive& a, R& item) { item.archive(a); });
    }

    // A saved value quoted shortly, for load errors.
    static std::string describe(const Json& value);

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

    void put(std::string_view key, Json value);
    // Loading: the value under `key`, or null when it is missing or null.
    const Json* find(std::string_view key) const;
    // As find, and a present value must be a list.
    const Json* findList(std::string_view key) const;
    // As find, and a present value must be a record; a missing one reads as an empty record.
    const Json& findRecord(std::string_view key) const;

    int writeRef(Serializable* object);
    Serializable* readRef(const Json& index);
    static Json numberJson(double value);
    static double readNumber(const Json& value, std::string_view key);
    static std::int64_t readWhole(const Json& value, std::string_view key, Limits limits);
    static int readEnum(const Json& index, int count);
    static bool isSavedTrue(const Json& value);
    template <class Flags>
    static Json flagsJson(const Flags& values) {
        Json list = Json::array();
        for (const bool value : values) list.push_back(value ? 1 : 0);
        return list;
    }

    Serializer* writer_ = nullptr;
    Deserializer* reader_ = nullptr;
    Json* out_ = nullptr;
    std::string* text_ = nullptr;
    bool firstKey_ = true;  // text: no comma before the next key
    const Json* in_ = nullptr;
};

}  // namespace bh
