/*
 * Opens a shared library by full path with dlopen and looks up its exported functions with dlsym.
 * Failures return null and leave a text reason in the caller's string instead of throwing.
 */
#include "platform/NativeLibrary.h"

#include <dlfcn.h>

namespace pf {
namespace {

// Reads and clears the dynamic loader's pending message. The fallback covers a failure that left
// none.
std::string lastError(const std::string& fallback) {
    const char* reason = ::dlerror();
    return reason != nullptr ? std::string(reason) : fallback;
}

}  // namespace

std::unique_ptr<NativeLibrary> NativeLibrary::open(const std::string& path, std::string& error) {
    if (path.find('/') == std::string::npos) {
        // A bare name would be looked up in the system's search folders.
        error = path + ": not a full path";
        return nullptr;
    }
    ::dlerror();  // forget an earlier failure
    // RTLD_NOW resolves every symbol at once, so a missing dependency fails here and not at a
    // later call. RTLD_LOCAL keeps this library's symbols hidden from libraries opened afterwards.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        error = lastError(path + ": cannot be opened");
        return nullptr;
    }
    // The constructor is private, which is why this uses new and not make_unique.
    return std::unique_ptr<NativeLibrary>(new NativeLibrary(handle, path));
}

std::string NativeLibrary::fileName(const std::string& baseName) {
#if defined(__APPLE__)
    return "lib" + baseName + ".dylib";
#else
    return "lib" + baseName + ".so";
#endif
}

NativeLibrary::~NativeLibrary() { ::dlclose(handle_); }

void* NativeLibrary::function(const std::string& name, std::string& error) const {
    ::dlerror();
    // The message was cleared just before the call, so any reason reported belongs to this lookup.
    void* address = ::dlsym(handle_, name.c_str());
    if (address == nullptr) error = lastError(path_ + ": no function " + name);
    return address;
}

}  // namespace pf
