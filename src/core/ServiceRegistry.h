#pragma once
// The one list of the process-wide services kept in statics (settings, sound, the atlas,
// registries, caches, the world arena, ...) and the one way to put them back.
//
// A service registers in the .cpp file that defines its state, with a namespace-scope object:
//
//     const ServiceRegistration kRegistration({
//         .name = "GridManager",
//         .reset = [] { cache().reset(); },
//         .atStart = [] { return !cache().has_value(); },
//         .newGame = [] { cache().reset(); },  // leave out when a new game keeps the state
//     });
//
// Registering where the state is defined means that every program linking the state registers it
// too: a service cannot be linked in and missed by resetAll(). So keep service state in a .cpp
// file, never in a header (a header has no such place). `atStart` tells whether the state is as the
// program starts. The registry's test finds every registration in src/ and wants a change for each
// (tests/core/ServiceRegistryTest.cpp): it makes the change, expects `atStart` to see it and
// resetAll() to undo it.
//
// resetAll() puts every service back at its start state: every test fixture calls it before and
// after a test. resetForNewGame() runs only the `newGame` steps, what a new or loaded game starts
// afresh (the upgraded settings, caches, a new world generation); the game's reset calls it, and the
// player's stored settings, the atlas and the class registry stay.

#include <functional>
#include <string>
#include <vector>

namespace bh {

struct Service {
    std::string name;
    std::function<void()> reset;      // back to the state the program starts with
    std::function<bool()> atStart;    // whether the state is that one now
    std::function<void()> newGame{};  // what a new game starts afresh; empty: a new game keeps it
};

class ServiceRegistry {
public:
    ServiceRegistry() = delete;

    // Throws std::logic_error for a service without a name, reset or check, or a name taken.
    static void add(Service service);

    // Every service, in name order, back to its start state.
    static void resetAll();
    // The `newGame` step of every service that has one, in name order.
    static void resetForNewGame();

    // The registered names, in order.
    static std::vector<std::string> names();
    // The names of the services not at their start state now.
    static std::vector<std::string> notAtStart();
};

// Registers a service when the program starts (see above).
class ServiceRegistration {
public:
    explicit ServiceRegistration(Service service) { ServiceRegistry::add(std::move(service)); }
};

}  // namespace bh
