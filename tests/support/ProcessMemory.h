#pragma once
// The process's resident memory, for soak runs and benchmarks that watch it grow.

#include <unistd.h>

#include <cstdio>

namespace bh::test {

// Resident megabytes as the kernel reports them; 0 where /proc is missing.
inline double residentMegabytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace bh::test
