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

std::map<std::string, ClassRegistry::Factory, std::less<>>& ClassRegistry::factories() {
    static std::map<std::string, Factory, std::less<>> registered;
    return registered;
}

void ClassRegistry::add(const std::string& path, Factory factory) { factories()[path] = std::move(factory); }

bool ClassRegistry::contains(std::string_view path) { return factories().find(path) != factories().end(); }

bool ClassRegistry::empty() { return factories().empty(); }

void ClassRegistry::clear() { factories().clear(); }

std::unique_ptr<Serializable> ClassRegistry::create(std::string_view path) {
    const auto found = factories().find(path);
    if (found == factories().end()) throw LoadError("unknown saved class \"" + std::string(path) + "\"");
    std::unique_ptr<Serializable> object = found->second();
    if (object == nullptr || object->classPath() != path) {
        throw std::logic_error("class registered as \"" + std::string(path) + "\" reports another class path");
    }
    return object;
}

}  // namespace bh
