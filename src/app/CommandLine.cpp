/*
 * Turns the arguments after the program name into AppOptions, or into the first error met. Parser
 * walks the list once, and each flag that takes a value consumes it by advancing the shared index.
 * The walk stops at the first failure, and only a clean walk goes on to check the flags that need
 * each other. resolvePaths then makes relative file options absolute against the start folder, and
 * usage gives the help text.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <utility>

namespace app {
namespace {

// A text of decimal digits only, at most maximum.
std::optional<std::uint64_t> parseWhole(const std::string& text, std::uint64_t maximum) {
    // Digits only, checked before from_chars, so a sign, space or empty text is refused; a value
    // too big for uint64, such as "18446744073709551616", makes from_chars report an error and is
    // refused too.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // With maximum at INT_MAX for --frames, "2147483648" is refused here.
    if (error != std::errc() || end != text.data() + text.size() || value > maximum) return std::nullopt;
    return value;
}

bool endsWithPng(const std::string& path) {
    // The text ".png" alone is refused: it has no name before the suffix.
    if (path.size() <= 4) return false;
    std::string suffix = path.substr(path.size() - 4);
    // Only the copied suffix is lower-cased, so "shot.PNG" matches while the stored path keeps its
    // case.
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return std::tolower(c); });
    return suffix == ".png";
}

class Parser {
public:
    explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    CommandLine::Result run() {
        // The loop condition stops at the first error, so arguments after a bad one are never
        // looked at.
        for (index_ = 0; index_ < arguments_.size() && result_.ok(); ++index_) flag(arguments_[index_]);
        if (result_.ok()) checkCombinations();
        return result_;
    }

private:
    void flag(const std::string& name) {
        AppOptions& o = result_.options;
        if (name == "--windowed" || name == "--fullscreen") {
            const bool full = name == "--fullscreen";
            // Repeating the same choice is accepted; only the opposite flag fails.
            if (o.fullScreen && *o.fullScreen != full) return fail("use only one of --windowed and --fullscreen");
            o.fullScreen = full;
        } else if (name == "--user-dir") {
            if (const auto dir = value(name)) o.userDir = *dir;
        } else if (name == "--seed") {
            numberValue(name, std::numeric_limits<std::uint64_t>::max(), [&](std::uint64_t n) { o.seed = n; });
        } else if (name == "--headless") {
            o.headless = true;
        } else if (name == "--frames") {
            numberValue(name, std::numeric_limits<int>::max(),
                        [&](std::uint64_t n) { o.frames = static_cast<int>(n); });
            // parseWhole takes digits only, so the one value below 1 that reaches this check is 0.
            if (result_.ok() && o.frames < 1) fail("--frames needs a number of at least 1");
        } else if (name == "--input") {
            if (const auto file = value(name)) o.inputFile = *file;
        } else if (name == "--screenshot") {
            const auto file = value(name);
            // A value without .png fails before anything is stored.
            if (file && !endsWithPng(*file)) return fail("--screenshot needs a file name ending in .png");
            if (file) o.screenshotFile = *file;
        } else if (name == "--dump-state") {
            if (const auto file = value(name)) o.dumpStateFile = *file;
        } else if (name == "--version") {
            o.showVersion = true;
        } else if (name == "--help" || name == "-h") {
            o.showHelp = true;
        } else {
            fail("unknown argument " + name);
        }
    }

    // The argument after a flag; a missing one, or another flag in its place, is an error.
    std::optional<std::string> value(const std::string& name) {
        // An empty next argument or one starting with "--" counts as missing, so "--user-dir
        // --seed" fails instead of taking "--seed" as a folder; a single-dash word such as "-h" is
        // still taken as a value.
        if (index_ + 1 >= arguments_.size() || arguments_[index_ + 1].empty() ||
            arguments_[index_ + 1].rfind("--", 0) == 0) {
            fail(name + " needs a value");
            return std::nullopt;
        }
        // Advancing index_ here makes the loop's increment step past the value it consumed.
        return arguments_[++index_];
    }

    template <class Apply>
    void numberValue(const std::string& name, std::uint64_t maximum, Apply apply) {
        const auto text = value(name);
        if (!text) return;
        const auto number = parseWhole(*text, maximum);
        if (!number) return fail(name + " needs a whole number, not \"" + *text + "\"");
        apply(*number);
    }

    void checkCombinations() {
        const AppOptions& o = result_.options;
        // Help and version skip these checks, so "--help --frames 5" is accepted.
        if (o.showHelp || o.showVersion) return;
        if (!o.headless &&
            (o.frames > 0 || !o.inputFile.empty() || !o.screenshotFile.empty() || !o.dumpStateFile.empty())) {
            return fail("--frames, --input, --screenshot and --dump-state need --headless");
        }
        if (o.headless && o.frames == 0) fail("--headless needs --frames N");
    }

    void fail(const std::string& message) {
        // Only the first error is kept, so later calls cannot overwrite the message the user needs
        // first.
        if (result_.ok()) result_.error = message;
    }

    // A reference to the caller's vector: the Parser must not outlive it, which parse keeps by
    // using it only within the call.
    const std::vector<std::string>& arguments_;
    std::size_t index_ = 0;
    CommandLine::Result result_;
};

}  // namespace

CommandLine::Result CommandLine::parse(const std::vector<std::string>& arguments) { return Parser(arguments).run(); }

std::string CommandLine::resolvePaths(AppOptions& options, const std::filesystem::path& startFolder) {
    // Every option that names a file or folder.
    const std::pair<const char*, std::string*> paths[] = {
        {"--user-dir", &options.userDir},
        {"--input", &options.inputFile},
        {"--screenshot", &options.screenshotFile},
        {"--dump-state", &options.dumpStateFile},
    };
    for (const auto& [flag, path] : paths) {
        // Empty options and absolute paths are left as they are.
        if (path->empty() || std::filesystem::path(*path).is_absolute()) continue;
        if (startFolder.empty()) {
            // The first relative path with no start folder ends the walk: options earlier in the
            // list are already resolved, later ones are left unresolved.
            return std::string(flag) + " " + *path + ": the folder the program was started in is unknown";
        }
        *path = (startFolder / *path).string();
    }
    return "";
}

// The text repeats the coordinate and window limits that InputScript checks, so it has to change
// together with them.
std::string CommandLine::usage() {
    return "Usage: brenhavlin [--windowed|--fullscreen] [--user-dir DIR] [--seed N] [--headless] [--frames N]\n"
           "                  [--input FILE] [--screenshot FILE.png] [--dump-state FILE] [--version] [--help]\n"
           "\n"
           "  --windowed, --fullscreen  start in a window or full screen (default: the saved option)\n"
           "  --user-dir DIR            keep the player's files in DIR\n"
           "  --seed N                  seed the random numbers, for a reproducible run\n"
           "  --headless                run without a window or sound; needs --frames\n"
           "  --frames N                headless: run N frames (1/60 s each), then stop\n"
           "  --input FILE              headless: replay scripted input, one event a line:\n"
           "                              <frame> keydown|keyup CODE [CHAR]\n"
           "                              <frame> move|down|up|rightdown|rightup X Y\n"
           "                              <frame> wheel X Y DELTA\n"
           "                              <frame> resize W H       (the window resized to W x H pixels)\n"
           "                              <frame> leave|focuslost|focusgained|close\n"
           "                            frames count from 1; blank lines and lines starting with # are skipped;\n"
           "                            X and Y at most 1000000 either way, W and H at most 16384; the file\n"
           "                            must be a regular file of at most 8 MiB\n"
           "  --screenshot FILE.png     headless: write the last frame as a PNG image\n"
           "  --dump-state FILE         headless: write the station's saved-object table (the JSON text a\n"
           "                            save stores) at the end of the run\n"
           "  --version                 print the version and stop\n"
           "  --help                    print this help and stop\n";
}

}  // namespace app
