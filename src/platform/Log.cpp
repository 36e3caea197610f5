/*
 * Prefixes each message with the source file's base name and line, then hands it to the current
 * sink, or writes it to standard output with a newline and flushes; log and setLogSink share one
 * function-local sink.
 */
#include "platform/Log.h"

#include <cstdio>
#include <utility>

namespace pf {
namespace {

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

std::string_view baseName(const char* path) {
    std::string_view name(path);
    // Either separator counts, so "src\platform\Log.cpp" and "src/platform/Log.cpp" both give
    // "Log.cpp".
    const auto slash = name.find_last_of("/\\");
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

void log(const char* file, int line, std::string_view message) {
    std::string text;
    text.reserve(message.size() + 32);
    text.append(baseName(file)).append(":").append(std::to_string(line)).append(": ").append(message);
    if (currentSink()) {
        currentSink()(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Returns the old sink so a caller can put it back.
LogSink setLogSink(LogSink sink) { return std::exchange(currentSink(), std::move(sink)); }

}  // namespace pf
