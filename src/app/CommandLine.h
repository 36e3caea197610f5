#pragma once
// The program's command line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    std::optional<bool> fullScreen;  // --windowed / --fullscreen; none: the saved setting decides
    std::string userDir;             // overrides the folder for the player's files
    std::optional<std::uint64_t> seed;
    bool headless = false;
    int frames = 0;              // headless runs: how many frames (at least 1)
    std::string inputFile;       // headless runs: scripted input
    std::string screenshotFile;  // headless runs: the last frame as PNG
    std::string dumpStateFile;   // headless runs: the station's saved-object table at the end
    bool showVersion = false;
    bool showHelp = false;
};

class CommandLine {
public:
    struct Result {
        AppOptions options;
        std::string error;  // empty when the arguments are good
        bool ok() const { return error.empty(); }
    };

    // The arguments after the program name.
    static Result parse(const std::vector<std::string>& arguments);
    // Takes every relative file or folder the options name from startFolder, the folder the
    // program was started in (it later changes into its executable's folder). Returns an error
    // text when a relative path can't be resolved (no start folder), else "".
    static std::string resolvePaths(AppOptions& options, const std::filesystem::path& startFolder);
    static std::string usage();
};

}  // namespace app
