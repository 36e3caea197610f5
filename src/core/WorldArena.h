#pragma once
// Owner of a game's world objects (cells, rooms, inventories, the station, ...).
//
// Game code refers to world objects by plain pointers and never frees one while its game runs:
// removing a room only takes it out of the live lists, so stale readers (a job's old room, a
// shooter's dead target) stay safe and no address is reused. A new game or a loaded one starts a
// new generation; the objects of the generation before the previous one are released then, so the
// previous game's objects live on until the frame after the new world has replaced them.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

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
        if (raw != nullptr) current().push_back(std::shared_ptr<void>(std::move(object)));
        return raw;
    }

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
};

}  // namespace bh
