#include "save/ClassRegistry.h"

#include <stdexcept>

#include "save/LoadError.h"

namespace bh {

std::map<std::string, ClassRegistry::Factory, std::less<>>& ClassRegistry::factories() {
    static std::map<std::string, Factory, std::less<>> registered;
    return registered;
}

void ClassRegistry::add(const std::string& path, Factory factory) { factories()[path] = std::move(factory); }

void ClassRegistry::clear() { factories().clear(); }

bool ClassRegistry::contains(std::string_view path) { return factories().find(path) != factories().end(); }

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
