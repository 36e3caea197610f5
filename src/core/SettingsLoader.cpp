/*
 * Splits a settings text into key and value pairs and hands each pair to the virtual setValue, in
 * file order. reload() fetches the text through the TextSource given at construction and parses
 * it, so tests can pass text without touching files. fileTextSource() is the default source: it
 * reads the path through an asset lookup and logs a warning when nothing comes back.
 */
#include "core/SettingsLoader.h"

#include "platform/Assets.h"
#include "platform/Log.h"

namespace bh {
namespace {

bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::size_t lineEnd(std::string_view text, std::size_t from) {
    const std::size_t end = text.find('\n', from);
    return end == std::string_view::npos ? text.size() : end;
}

// The value part of a line: up to the first "#", trailing white space removed.
std::string_view valueOf(std::string_view rest) {
    // With no "#" in the line, find returns npos and substr keeps the whole rest.
    rest = rest.substr(0, rest.find('#'));
    while (!rest.empty() && isBlank(rest.back())) rest.remove_suffix(1);
    return rest;
}

}  // namespace

SettingsLoader::SettingsLoader(std::string url, TextSource source) : _url(std::move(url)), source_(std::move(source)) {}

void SettingsLoader::setValue(const std::string&, const std::string&) {}

// Scans like the multi-line expression ^(\w+)\s+(.*?)\s*(#.*)?$ applied repeatedly.
void SettingsLoader::parse(std::string_view text) {
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t keyEnd = lineStart;
        while (keyEnd < text.size() && isWordChar(text[keyEnd])) ++keyEnd;
        std::size_t nextLine = lineEnd(text, lineStart);
        // A key needs at least one word character followed directly by white space. So "SPEED 2 #
        // fast" yields key "SPEED" with value "2", while "SPEED=2" or a key that ends the text is
        // skipped.
        if (keyEnd > lineStart && keyEnd < text.size() && isBlank(text[keyEnd])) {
            std::size_t valueStart = keyEnd;
            while (valueStart < text.size() && isBlank(text[valueStart])) ++valueStart;  // may cross lines
            // The line end is taken again from the value's start, because the blanks may have
            // crossed into a later line. Without this the value's line would be scanned a second
            // time as if it began a key.
            nextLine = lineEnd(text, valueStart);
            const std::string key(text.substr(lineStart, keyEnd - lineStart));
            setValue(key, std::string(valueOf(text.substr(valueStart, nextLine - valueStart))));
        }
        // The +1 steps past the newline; at the end of the text nextLine equals its size, so the
        // loop stops.
        lineStart = nextLine + 1;
    }
}

void SettingsLoader::reload() {
    const std::optional<std::string> text = source_(_url);
    if (text) parse(*text);
}

SettingsLoader::TextSource SettingsLoader::fileTextSource() {
    return [](const std::string& path) -> std::optional<std::string> {
        // A new lookup is built on every call, so the returned function keeps no state between
        // reads.
        const pf::Assets assets("", nullptr);
        std::optional<std::string> text = assets.text(path);
        if (!text) PF_LOG("WARNING: could not read " + assets.fullPath(path));
        return text;
    };
}

}  // namespace bh
