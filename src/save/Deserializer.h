#pragma once
// Reads a saved-object table back into a graph of objects (see Serializable.h).
//
// A load: deserializeObjects(table); fetch(rootIndex) recreates everything reachable from the
// root. Each entry is created once, as an empty object of the class its "t" names, and registered
// before its record is read, so references may form cycles. Every reader here checks what it
// reads and throws LoadError on anything malformed (unknown class, index out of range, wrong class
// at a reference, enum out of range, wrong JSON type, missing key, non-finite number), so a broken
// save never crashes; the caller treats a LoadError as a failed load.
//
// Ownership: the Deserializer owns the objects it recreates until the caller takes them with
// releaseObjects() (after a successful load, into the game's world). Objects not taken are
// destroyed by the next deserializeObjects() or reset().

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "save/LoadError.h"
#include "save/Serializable.h"

namespace bh {

class Deserializer {
public:
    // Starts a load of `table` (a list of {"t", "data"} entries). Throws LoadError when the table
    // is not a list.
    static void deserializeObjects(Json table);
    // The same from the table's JSON text; text that does not parse fails with LoadError.
    static void deserializeText(std::string_view text);
    // Drops the table and every recreated object not yet released; no load in progress.
    static void reset();

    // The object with that index, recreated on first request; null for -1. `index` must be a
    // whole number in [-1, table size).
    static Serializable* fetch(const Json& index);
    static Serializable* fetch(int index);
    // As fetch, and the object must be a T (or null for -1).
    template <class T>
    static T* fetchAs(const Json& index) {
        Serializable* object = fetch(index);
        if (object == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(object);
        if (typed == nullptr) throw wrongClass(object);
        return typed;
    }

    // Appends the object of every index in `indexes` to `target`. An absent list (null) appends
    // nothing; a member that is -1 (none) fails, since saved lists never hold gaps.
    template <class T>
    static void deserializeList(std::vector<T*>& target, const Json& indexes) {
        if (indexes.is_null()) return;
        requireList(indexes);
        for (const Json& index : indexes) {
            T* object = fetchAs<T>(index);
            if (object == nullptr) throw LoadError("a saved list holds no object (-1)");
            target.push_back(object);
        }
    }

    // target[k] = (saved[k] is 1 or "1") for every position of the saved list, growing the target
    // as needed; anything else (0, true, absent) is false. An absent list (null) sets nothing.
    static void deserializeBoolArray(std::vector<bool>& target, const Json& values);
    // A fixed-size list: exactly N flags, missing ones false, extra ones ignored.
    template <std::size_t N>
    static void deserializeBoolArray(std::array<bool, N>& target, const Json& values) {
        target.fill(false);
        if (values.is_null()) return;
        requireList(values);
        for (std::size_t k = 0; k < N && k < values.size(); ++k) target[k] = isSavedTrue(values[k]);
    }

    // The value of enumeration E at `index` (E has `none` = -1 and `count` values from 0).
    // -1, or no load in progress, gives none; any other index outside [0, count) fails with
    // "<index> is not a valid enum constructor index".
    template <class E>
    static E getEnum(const Json& index, int count) {
        static_assert(std::is_enum_v<E>);
        if (!loading()) return static_cast<E>(-1);
        return static_cast<E>(checkedEnumIndex(index, count));
    }
    template <class E>
    static void deserializeEnumList(std::vector<E>& target, const Json& indexes, int count) {
        if (indexes.is_null()) return;
        requireList(indexes);
        for (const Json& index : indexes) target.push_back(getEnum<E>(index, count));
    }

    // Checked field readers for records. A missing key, a value of another JSON type or a
    // non-finite number fails.
    static const Json& getField(const Json& record, std::string_view key);
    static double getFloat(const Json& record, std::string_view key);
    // A whole number in the int range (a saved fraction is cut off toward zero).
    static int getInt(const Json& record, std::string_view key);
    static bool getBool(const Json& record, std::string_view key);
    static std::string getString(const Json& record, std::string_view key);
    // A number value as an integer index: whole, finite, in the int range.
    static int toIndex(const Json& value);

    // Whether a load has begun (a table is held).
    static bool loading();
    // The objects recreated in the current load, in creation order.
    static const std::vector<Serializable*>& objects();
    // Hands the recreated objects to the caller, who keeps them alive for the game's lifetime.
    static std::vector<std::unique_ptr<Serializable>> releaseObjects();

    // Reference chains deeper than this fail the load instead of exhausting the stack.
    static constexpr int kMaxFetchDepth = 1000;

private:
    static void requireList(const Json& value);
    static bool isSavedTrue(const Json& value);
    static int checkedEnumIndex(const Json& index, int count);
    static LoadError wrongClass(const Serializable* object);
};

}  // namespace bh
