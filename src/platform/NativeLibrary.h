#pragma once
// A shared library opened at run time from a file, and the addresses of the functions it exports by
// name. The game links nothing of such a library: it works the same whether the file is there or not.

#include <memory>
#include <string>
#include <utility>

namespace pf {

class NativeLibrary {
public:
    // Opens the library file at `path` (a full path: the system's search folders are never tried).
    // Nothing, with the system's reason in `error`, when it can't be opened.
    static std::unique_ptr<NativeLibrary> open(const std::string& path, std::string& error);
    // The file name a library called `baseName` has on this system ("libNAME.so").
    static std::string fileName(const std::string& baseName);

    ~NativeLibrary();  // closes the library: no address taken from it may be used afterwards
    NativeLibrary(const NativeLibrary&) = delete;
    NativeLibrary& operator=(const NativeLibrary&) = delete;

    // The address of the exported function `name`; nullptr, with the reason in `error`, when the
    // library has none of that name.
    void* function(const std::string& name, std::string& error) const;

    const std::string& path() const { return path_; }

private:
    NativeLibrary(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}

    void* handle_;
    std::string path_;
};

}  // namespace pf
