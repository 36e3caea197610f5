#pragma once
// Reads a settings file of "KEY value" lines and hands each pair to setValue, which a subclass
// replaces to decide what a key does. The same format serves assets/values.cfg and
// assets/sounds.cfg.
//
// Format: a key of word characters at the very start of a line, white space, then the value: the
// rest of the line up to a "#" (a comment), without trailing white space. Any other line is
// ignored. The white space after the key may run over line breaks, so a key alone on its line
// takes the next non-blank line as its value (or an empty value when that line is a comment).
//
// A subclass calls reload() at the end of its own constructor: a base constructor cannot reach the
// subclass's setValue.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bh {

class SettingsLoader {
public:
    // Reads the whole text of an asset path; nothing when it is missing or unreadable.
    using TextSource = std::function<std::optional<std::string>(const std::string& path)>;

    explicit SettingsLoader(std::string url, TextSource source = fileTextSource());
    virtual ~SettingsLoader() = default;

    // Applies one pair; the base does nothing.
    virtual void setValue(const std::string& key, const std::string& value);
    // Calls setValue for every setting line of `text`, in file order.
    virtual void parse(std::string_view text);
    // Reads the file again and parses it; a missing file applies nothing.
    virtual void reload();

    // Files relative to the working directory, through the asset lookup.
    static TextSource fileTextSource();

protected:
    const std::string _url;

private:
    TextSource source_;
};

}  // namespace bh
