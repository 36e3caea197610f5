#pragma once
// The operating system's name and, on Windows, its major and minor version.
//
// The version is never probed by starting a program: it is read from a version text that the
// platform supplies ("... Version 6.1.7601 ..."). No platform supplies one yet, so the version
// stays 0.0 everywhere, as on any system that is not Windows. Nothing in the game reads it.

#include <functional>
#include <string>

namespace pf {
class SystemServices;
}

namespace bh {

class WindowsVersion {
public:
    // The services asked for the system's name; set once at start.
    static void setSystem(const pf::SystemServices* system);
    // Where the version text comes from; empty text when unknown.
    static void setVersionSource(std::function<std::string()> source);
    // Forgets the probe and the seams (tests).
    static void reset();
    // Whether nothing is probed or set (as after reset).
    static bool atStart();

    // Probes once: on Windows, the first "Version <major>.<minor>" of the version text.
    static void init();
    static int major();
    static int minor();
    static bool isWindows();
    // Whether the probed version is at least major.minor.
    static bool isAtleast(int major, int minor);

private:
    static int _major;
    static int _minor;
    static bool inited;
    static const pf::SystemServices* system_;
    static std::function<std::string()> versionSource_;
};

}  // namespace bh
