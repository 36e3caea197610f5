#pragma once
// Reads a saved-object table back into a graph of objects (see Serializable.h).
//
// One reader per load:
//     Deserializer reader(std::move(table));                 // or Deserializer::fromText(text)
//     Station* station = reader.fetchAs<Station>(0);         // recreates everything reachable
//     for (auto& object : reader.releaseObjects()) ...       // the caller keeps them alive
// Each entry is created once, as a blank object of the class its "t" names, and registered before
// its record is read, so references may form cycles. Everything read is checked, and anything
// malformed (unknown class, index out of range or not whole, wrong class at a reference, enum out
// of range, wrong JSON type, non-finite number, references nested too deeply) throws LoadError, so
// a broken save never crashes; the caller treats a LoadError as a failed load.
//
// Ownership: the reader owns the objects it recreates until releaseObjects(); the ones not taken
// are destroyed with the reader.

#include <memory>
#include <string_view>
#include <vector>

#include "save/JsonTree.h"
#include "save/LoadError.h"
#include "save/Serializable.h"

namespace bh {

class Deserializer {
public:
    // Starts a load of `table` (a list of {"t", "data"} entries). Throws LoadError when the table
    // is not a list.
    explicit Deserializer(const Json& table);
    explicit Deserializer(JsonTree table);
    // The same from the table's JSON text; text that does not parse (or nests deeper than any
    // save) fails with LoadError.
    static Deserializer fromText(std::string_view text);
    Deserializer(Deserializer&&) noexcept;
    Deserializer& operator=(Deserializer&&) noexcept;
    ~Deserializer();

    // The object with that index, recreated on first request; null for -1. `index` must be in
    // [-1, table size).
    Serializable* fetch(int index);
    // The same for a saved index value, which must be a whole number.
    Serializable* fetch(JsonTree::Value index);
    // As fetch, and the object must be a T (or null for -1).
    template <class T>
    T* fetchAs(int index) {
        return checkedCast<T>(fetch(index));
    }

    // Reads the record of an object embedded rather than written by reference (one kept under a
    // key of its own in the save store). The objects it refers to are fetched from the table.
    void readRecord(const Json& record, Serializable& object);

    // The entries of the table.
    std::size_t size() const { return entries_.size(); }

    // The objects recreated so far, in creation order.
    const std::vector<Serializable*>& objects() const { return objects_; }
    // Hands the recreated objects to the caller, who keeps them alive for the game's lifetime.
    std::vector<std::unique_ptr<Serializable>> releaseObjects();

    // A saved number as an index: whole, finite and in the int range.
    static int toIndex(JsonTree::Value value);

    // Reference chains deeper than this fail the load instead of exhausting the stack.
    static constexpr int kMaxFetchDepth = 1000;

    // The object as a T; null stays null, another class fails the load.
    template <class T>
    static T* checkedCast(Serializable* object) {
        if (object == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(object);
        if (typed == nullptr) throw wrongClass(*object);
        return typed;
    }

    // The load error of a reference to an object of another class than its field's.
    static LoadError wrongClass(const Serializable& object);

private:
    std::unique_ptr<const JsonTree> table_;             // held apart, so its entries stay where they are
    std::vector<JsonTree::Value> entries_;              // the table's entries, by index
    std::vector<Serializable*> byIndex_;                // recreated object per table index
    std::vector<Serializable*> objects_;                // in creation order
    std::vector<std::unique_ptr<Serializable>> owned_;  // not yet released to the caller
    int depth_ = 0;                                     // nesting of fetch calls
};

}  // namespace bh
