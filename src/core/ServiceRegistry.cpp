/*
 * Keeps the registered services in a map keyed by name, held in a function-local static, and walks
 * it in key order for each bulk reset and query.
 */
#include "core/ServiceRegistry.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace bh {

namespace {

// Built on first use: registrations run during static initialisation, in no set order.
std::map<std::string, Service>& services() {
    static std::map<std::string, Service> registered;
    return registered;
}

}  // namespace

void ServiceRegistry::add(Service service) {
    // newGame may be empty, but reset and atStart are required because resetAll and notAtStart
    // call them without checking.
    if (service.name.empty() || !service.reset || !service.atStart) {
        throw std::logic_error("a service needs a name, a reset and a start-state check");
    }
    // The name is copied first because the service is moved into the map and the error message
    // still needs it.
    const std::string name = service.name;
    // On a duplicate name emplace leaves the map as it was, so the first registration stays.
    if (!services().emplace(name, std::move(service)).second) {
        throw std::logic_error("the service \"" + name + "\" is registered twice");
    }
}

void ServiceRegistry::resetAll() {
    // Runs in alphabetical name order, not in registration order.
    for (auto& [name, service] : services()) service.reset();
}

void ServiceRegistry::resetForNewGame() {
    for (auto& [name, service] : services()) {
        if (service.newGame) service.newGame();
    }
}

std::vector<std::string> ServiceRegistry::names() {
    std::vector<std::string> all;
    for (const auto& [name, service] : services()) all.push_back(name);
    return all;
}

std::vector<std::string> ServiceRegistry::notAtStart() {
    std::vector<std::string> changed;
    for (const auto& [name, service] : services()) {
        if (!service.atStart()) changed.push_back(name);
    }
    return changed;
}

}  // namespace bh
