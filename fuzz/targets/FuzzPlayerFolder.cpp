/*
 * Gives the fuzz targets one player folder per process, named by the process id and placed under
 * /dev/shm when that is a directory. One headless platform uses that folder, and the folder can be
 * emptied between inputs.
 */
#include "fuzz/targets/FuzzPlayerFolder.h"

#include <unistd.h>

#include <string>
#include <system_error>

namespace fuzz {

namespace fs = std::filesystem;

fs::path playerFolder() {
    // Computed once per process; the error code keeps the directory test from throwing.
    static const fs::path folder = [] {
        std::error_code error;
        const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("brenhavlin-fuzz-store-" + std::to_string(::getpid()));
    }();
    return folder;
}

pf::HeadlessPlatform& storePlatform() {
    static pf::HeadlessPlatform instance([] {
        pf::HeadlessOptions options;
        options.userDir = playerFolder().string();
        options.font = pf::HeadlessOptions::Font::FixedMetrics;
        options.frameHistory = 1;
        return options;
    }());
    return instance;
}

void emptyPlayerFolder() {
    storePlatform();  // made first: it creates the folder
    std::error_code ignored;
    // Removing and recreating the folder means each input starts with no store files left by the
    // previous one.
    fs::remove_all(playerFolder(), ignored);
    fs::create_directories(playerFolder(), ignored);
}

}  // namespace fuzz
