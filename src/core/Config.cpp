#include "core/Config.h"

#include <cmath>

#include "core/Settings.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"

namespace bh {
namespace {

// Whether the stored value is the one the file asked for. Numbers (and truth values, as 1 and 0)
// compare with the given text read as a number, 0 when it does not begin with one; texts compare
// as texts.
bool storedAsGiven(const SettingValue& stored, const std::string& given) {
    if (const std::string* text = std::get_if<std::string>(&stored)) return *text == given;
    double wanted = pf::parseFloat(given);
    if (std::isnan(wanted)) wanted = 0;
    double actual = 0;
    if (const int* i = std::get_if<int>(&stored)) actual = *i;
    if (const double* d = std::get_if<double>(&stored)) actual = *d;
    if (const bool* b = std::get_if<bool>(&stored)) actual = *b ? 1 : 0;
    return actual == wanted;
}

}  // namespace

Config::Config(TextSource source) : SettingsLoader("assets/values.cfg", std::move(source)) { reload(); }

void Config::setValue(const std::string& key, const std::string& value) {
    const std::string number = !value.empty() && value[0] == '.' ? "0" + value : value;
    if (!Settings::isRuntime(key)) {
        PF_LOG("WARNING: failed to set " + key + ", not available on target class");
        return;
    }
    const double asFloat = pf::parseFloat(number);
    const std::optional<std::int64_t> asInt = pf::parseInt(number);
    // A hexadecimal text reads differently as an integer and as a float: the float wins.
    const bool accepted = asInt && static_cast<double>(*asInt) == asFloat
                              ? Settings::set(key, static_cast<double>(*asInt))
                              : Settings::set(key, asFloat);
    const SettingValue stored = *Settings::get(key);
    if (!accepted || !storedAsGiven(stored, value)) {
        PF_LOG("WARNING: failed to set " + key + " to " + value + " is incorrectly: " + Settings::toText(stored));
    }
}

}  // namespace bh
