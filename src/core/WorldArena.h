#pragma once
// Owner of a game's world objects (cells, rooms, inventories, the station, ...).
//
// Game code refers to world objects by plain pointers and never frees one while its game runs:
// removing a room only takes it out of the live lists, so stale readers (a job's old room, a
// shooter's dead target) stay safe and no address is reused. A new game or a loaded one starts a
// new generation; the objects of the generation before the previous one are released then, so the
// previous game's objects live on until the frame after the new world has replaced them.
//
// Whatever keeps world objects across a new game (process-wide totals, a loaded station handed
// over) checks with BH_ASSERT(WorldArena::holds(object), ...) that it names none of a freed world.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Assert.h"

namespace bh {

class WorldArena {
public:
    // Makes an object owned by the current generation.
    template <class T, class... Args>
    static T* make(Args&&... args) {
        return adopt(std::make_unique<T>(std::forward<Args>(args)...));
    }

    // Takes over an object made elsewhere (for instance by the saved-object class registry).
    template <class T>
    static T* adopt(std::unique_ptr<T> object) {
        T* raw = object.get();
        if (raw == nullptr) return raw;
        current().push_back(std::shared_ptr<void>(std::move(object)));
#if defined(BH_CHECKS) && BH_CHECKS
        noteAdopted(identityOf(raw));
#endif
        return raw;
    }

    // `object` is a world object of the current or the previous generation: not freed. It is
    // never read, so a freed one may be asked about; it is known by its own address (a world
    // class derives along one line of bases, each at the start of the object). Only the checked
    // builds (BH_CHECKS) keep the index this needs; the others answer true, so ask it in BH_ASSERT
    // only.
    static bool holds(const void* object) { return object != nullptr && holdsIdentity(object); }

    // A new world begins: the oldest generation is freed, the current one becomes the previous.
    static void nextGeneration();
    // Frees every generation (tests, shutdown). No world object may be used afterwards.
    static void releaseAll();

    static std::size_t currentCount();
    static std::size_t previousCount();

private:
    using Generation = std::vector<std::shared_ptr<void>>;
    static Generation& current();
    static Generation& previous();

    // The address of the whole object, whichever base `object` points at (read while it lives).
    template <class T>
    static const void* identityOf(const T* object) {
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const void*>(object);
        } else {
            return object;
        }
    }
    static void noteAdopted(const void* identity);
    static bool holdsIdentity(const void* identity);
};

}  // namespace bh
