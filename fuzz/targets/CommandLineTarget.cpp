/*
 * Splits the input at zero bytes into arguments and parses them as the program's command line; a
 * line the parser refuses passes. For a line it accepts, the options are first checked for
 * combinations that must not occur together, then for path resolution. Path resolution is tried on
 * copies of the options: once against the start folder "/start" and once with no start folder.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {
namespace {

// Each zero byte ends one argument and the text after the last one is one more, so "a\0" gives "a"
// and "", "\0" gives two empty arguments, and empty input gives none.
std::vector<std::string> arguments(std::string_view text) {
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        found.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return found;
}

// The name must be longer than ".png" itself, and the suffix is compared in lower case, so
// "shot.PNG" passes while ".png" alone does not.
bool endsWithPng(const std::string& path) {
    if (path.size() <= 4) return false;
    std::string suffix = path.substr(path.size() - 4);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return std::tolower(c); });
    return suffix == ".png";
}

Verdict checkCombinations(const app::AppOptions& o) {
    // This check comes before the help and version return, so a bad screenshot name is reported
    // even then.
    if (!o.screenshotFile.empty() && !endsWithPng(o.screenshotFile)) return "a screenshot name without .png";
    if (o.showHelp || o.showVersion) return "";
    if (o.headless && o.frames < 1) return "a headless run without frames";
    if (!o.headless &&
        (o.frames != 0 || !o.inputFile.empty() || !o.screenshotFile.empty() || !o.dumpStateFile.empty())) {
        return "headless options without --headless";
    }
    return "";
}

// Resolving against "/start" must succeed, make every given path absolute, leave absolute paths as
// they were and keep empty ones empty.
Verdict checkResolvedPaths(const app::AppOptions& given) {
    app::AppOptions resolved = given;
    if (!app::CommandLine::resolvePaths(resolved, "/start").empty()) return "paths unresolved with a start folder";
    const std::pair<const std::string*, const std::string*> paths[] = {
        {&given.userDir, &resolved.userDir},
        {&given.inputFile, &resolved.inputFile},
        {&given.screenshotFile, &resolved.screenshotFile},
        {&given.dumpStateFile, &resolved.dumpStateFile},
    };
    bool anyRelative = false;
    for (const auto& [before, after] : paths) {
        if (before->empty()) {
            if (!after->empty()) return "a path appeared from nothing";
            continue;
        }
        const bool relative = std::filesystem::path(*before).is_relative();
        anyRelative = anyRelative || relative;
        if (std::filesystem::path(*after).is_relative()) return "a path stayed relative: " + *after;
        if (!relative && *after != *before) return "an absolute path changed: " + *before;
    }
    // A second copy, so the refusal test starts from the options as parsed rather than the
    // resolved ones.
    app::AppOptions noStart = given;
    const bool refused = !app::CommandLine::resolvePaths(noStart, "").empty();
    // With no start folder, resolution must fail exactly when some given path was relative.
    if (refused != anyRelative) return "relative paths without a start folder were not refused";
    return "";
}

}  // namespace

Verdict commandLine(Input input) {
    const app::CommandLine::Result result = app::CommandLine::parse(arguments(asText(input)));
    if (!result.ok()) return "";
    if (Verdict combinations = checkCombinations(result.options); !combinations.empty()) return combinations;
    return checkResolvedPaths(result.options);
}

}  // namespace fuzz
