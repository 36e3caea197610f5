#pragma once
// Saved classes by their full class path, so a load can recreate each table entry as an empty
// object of the class it names. Only our own saved classes are ever registered; a path that is not
// registered fails the load.
//
// Each subsystem registers its saved classes once at start, before any load:
//     ClassRegistry::add<Room>("com.kelpardine.games.quadrevault.grid.Room");

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "save/Serializable.h"

namespace bh {

class ClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<Serializable>()>;

    // Registers T, created through its `Serializable::Blank` constructor, under a class path. The
    // same class may register again (every game set-up does); a second class under a path that is
    // taken throws std::logic_error, since a save naming that path could come back as either.
    template <class T>
    static void add(const std::string& path) {
        add(path, typeid(T), [] { return std::unique_ptr<Serializable>(new T(Serializable::Blank{})); });
    }

    static bool contains(std::string_view path);
    static bool empty();
    // Forgets every class (the service registry's reset).
    static void clear();

    // A new empty object of the class registered for `path`. Throws LoadError for an unknown path,
    // and std::logic_error when the created object does not report that path (a registration
    // mistake, which would make a reloaded save differ).
    static std::unique_ptr<Serializable> create(std::string_view path);

private:
    struct Entry {
        std::type_index type;
        Factory factory;
    };

    static void add(const std::string& path, std::type_index type, Factory factory);
    static std::map<std::string, Entry, std::less<>>& entries();
};

}  // namespace bh
