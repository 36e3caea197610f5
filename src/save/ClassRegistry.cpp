/*
 * Keeps one map from class path to type and factory, built on first use inside entries(). add
 * inserts a path once and rejects a second type under a path already taken, while create builds a
 * blank object and checks that it reports the path it was made for. clear and empty let the
 * service registry reset the map and check it at start.
 */
#include "save/ClassRegistry.h"

#include <stdexcept>

#include "core/ServiceRegistry.h"
#include "save/LoadError.h"

namespace bh {

namespace {

// Nothing is registered before the game or a test registers its classes.
const ServiceRegistration kRegistration({
    .name = "ClassRegistry",
    .reset = &ClassRegistry::clear,
    .atStart = &ClassRegistry::empty,
});

}  // namespace

std::map<std::string, ClassRegistry::Entry, std::less<>>& ClassRegistry::entries() {
    static std::map<std::string, Entry, std::less<>> registered;
    return registered;
}

void ClassRegistry::add(const std::string& path, std::type_index type, Factory factory) {
    // try_emplace leaves an existing entry untouched, so registering the same type again changes
    // nothing and the first factory stays in use.
    const auto [found, added] = entries().try_emplace(path, Entry{type, std::move(factory)});
    if (!added && found->second.type != type) {
        throw std::logic_error("the saved class path \"" + path + "\" is registered for another class");
    }
}

bool ClassRegistry::contains(std::string_view path) { return entries().find(path) != entries().end(); }

bool ClassRegistry::empty() { return entries().empty(); }

void ClassRegistry::clear() { entries().clear(); }

std::unique_ptr<Serializable> ClassRegistry::create(std::string_view path) {
    const auto found = entries().find(path);
    if (found == entries().end()) throw LoadError("unknown saved class \"" + std::string(path) + "\"");
    std::unique_ptr<Serializable> object = found->second.factory();
    // This compares against the requested path: a factory whose object names a different path
    // fails here on every load.
    if (object == nullptr || object->classPath() != path) {
        throw std::logic_error("class registered as \"" + std::string(path) + "\" reports another class path");
    }
    return object;
}

}  // namespace bh
