/*
 * Archive reads or writes one saved record through a single set of calls, with the mode fixed by
 * the constructor used. Saving builds either a Json object through put, or text directly:
 * textAfterKey appends the comma, key and colon and hands back the buffer, and the caller must
 * write that key's whole value before the next key. Loading reads a JsonTree value, treats null as
 * absent and throws LoadError on wrong types or out-of-range numbers. Nested records and record
 * lists run a child Archive over the same writer or reader and the same text buffer. References
 * are stored as the integers registerObject returns, -1 for none, and turned back into objects by
 * fetch.
 */
#include "save/Archive.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/JsonText.h"
#include "save/Deserializer.h"
#include "save/Serializer.h"

namespace bh {
namespace {

// Used only to build LoadError messages.
std::string quoted(std::string_view key) { return "saved \"" + std::string(key) + "\""; }

// On the Json path, NaN and infinities are saved as 0.
Json numberJson(double value) { return Json(std::isfinite(value) ? value : 0.0); }

double toNumber(JsonTree::Value value, std::string_view key) {
    if (!value.isNumber()) throw LoadError(quoted(key) + " is not a number: " + Archive::describe(value));
    const double number = value.number();
    if (!std::isfinite(number)) throw LoadError(quoted(key) + " is not a finite number");
    return number;
}

// Unsigned, signed and floating values are taken in that order, and the result must then lie in
// [min, max].
std::int64_t toWhole(JsonTree::Value value, std::string_view key, std::int64_t min, std::int64_t max) {
    // Saved integers are taken as they are: going through a double would round large ones.
    std::int64_t whole = 0;
    // Checked before the cast, so 2^64 - 1 is refused instead of wrapping to -1.
    if (value.kind() == JsonTree::Kind::unsignedInteger) {
        const std::uint64_t number = value.unsignedInteger();
        if (number > static_cast<std::uint64_t>(max)) {
            throw LoadError(quoted(key) + " is out of range: " + Archive::describe(value));
        }
        whole = static_cast<std::int64_t>(number);
    } else if (value.kind() == JsonTree::Kind::integer) {
        whole = value.integer();
    } else {
        // A saved 3.7 loads as 3 and -3.7 as -3.
        const double number = std::trunc(toNumber(value, key));
        // 2^63 itself is beyond the range, and so is anything it rounds from.
        if (number < -0x1p63 || number >= 0x1p63) {
            throw LoadError(quoted(key) + " is out of range: " + Archive::describe(value));
        }
        whole = static_cast<std::int64_t>(number);
    }
    // This applies on all three paths, so a caller's limits, say 0 to 10, refuse 11 whatever its
    // saved form.
    if (whole < min || whole > max) throw LoadError(quoted(key) + " is out of range: " + Archive::describe(value));
    return whole;
}

int toEnum(JsonTree::Value index, int count) {
    const int value = Deserializer::toIndex(index);
    // -1 passes through as no value; otherwise the index must lie in [0, count), so with count 3,
    // 2 is accepted and 3 throws.
    if (value != -1 && (value < 0 || value >= count)) {
        throw LoadError(std::to_string(value) + " is not a valid enum constructor index");
    }
    return value;
}

bool isSavedTrue(JsonTree::Value value) {
    // A number is true only when it equals 1 and a text only when it is "1"; any other value reads
    // as false, with no error.
    if (value.isNumber()) return value.number() == 1.0;
    return value.isText() && value.text() == "1";
}

template <class Values>
Json flagsJson(const Values& values) {
    // Flags are saved as 1 and 0, matching the text that appendFlags writes.
    Json list = Json::array();
    for (const bool value : values) list.push_back(value ? 1 : 0);
    return list;
}

// A list written to text the way JsonText writes it, each item by `write(item, out)`.
template <class Values, class Write>
void appendList(const Values& values, std::string& out, Write&& write) {
    out += '[';
    // Commas go between items only, so an empty list is written as "[]".
    bool first = true;
    for (const auto& value : values) {
        if (!first) out += ',';
        first = false;
        write(value, out);
    }
    out += ']';
}

// "[1,0,...]" written in one piece: a station's cells have hundreds of thousands of flags.
template <class Values>
void appendFlags(const Values& values, std::string& out) {
    const std::size_t start = out.size();
    // n flags need '[' plus n digits plus n commas, 2n + 1 chars, with the last comma then
    // overwritten by ']'; three flags give "[1,0,1]". An empty list reserves 2 chars, and the
    // bracket lands just after the '['.
    out.resize(start + (values.empty() ? 2 : 2 * values.size() + 1));
    char* at = out.data() + start;
    *at++ = '[';
    for (const bool value : values) {
        *at++ = value ? '1' : '0';
        *at++ = ',';
    }
    out.back() = ']';  // over the last comma, or after the opening bracket
}

}  // namespace

// The target is replaced with an empty object, so anything it held before is lost.
Archive::Archive(Serializer& writer, Json& record) : writer_(&writer), out_(&record) { record = Json::object(); }

// Writes only the record's keys and values; the caller writes the surrounding braces, as
// putRecords and nested do.
Archive::Archive(Serializer& writer, std::string& text) : writer_(&writer), text_(&text) {}

// A loading Archive is never built over a non-record value, so the lookups below can rely on its
// being a record.
Archive::Archive(Deserializer& reader, JsonTree::Value record) : reader_(&reader), in_(record) {
    if (!record.isRecord()) throw LoadError("a saved record is not a record: " + describe(record));
}

// Any dump longer than 40 characters is cut to 40 and followed by "...", which keeps error
// messages short.
std::string Archive::describe(JsonTree::Value value) {
    constexpr std::size_t kShown = 40;
    std::string text = value.dump(kShown + 1);
    if (text.size() > kShown) text = text.substr(0, kShown) + "...";
    return text;
}

void Archive::throwWrongClass(const Serializable& object) { throw Deserializer::wrongClass(object); }

void Archive::require(std::string_view key) const {
    // Does nothing while saving; while loading, a key that is absent or null throws.
    if (loading() && !find(key)) throw LoadError("a saved record lacks \"" + std::string(key) + "\"");
}

void Archive::field(std::string_view key, bool& value, bool ifMissing) {
    if (saving()) {
        if (std::string* text = textAfterKey(key)) {
            *text += value ? "true" : "false";
            return;
        }
        return put(key, Json(value));
    }
    const std::optional<JsonTree::Value> saved = find(key);
    // An absent or null key takes ifMissing; unlike flags, 0 and 1 are refused here.
    if (!saved) {
        value = ifMissing;
    } else if (saved->isBoolean()) {
        value = saved->truth();
    } else {
        throw LoadError(quoted(key) + " is not true or false");
    }
}

void Archive::field(std::string_view key, std::string& value) {
    if (saving()) {
        if (std::string* text = textAfterKey(key)) return pf::JsonText::appendString(value, *text);
        return put(key, Json(value));
    }
    const std::optional<JsonTree::Value> saved = find(key);
    if (!saved) {
        // An absent or null key loads as an empty string.
        value.clear();
    } else if (saved->isText()) {
        value = saved->text();
    } else {
        throw LoadError(quoted(key) + " is not a text");
    }
}

void Archive::flags(std::string_view key, std::span<bool> values) {
    if (saving()) {
        if (std::string* text = textAfterKey(key)) return appendFlags(values, *text);
        return put(key, flagsJson(values));
    }
    // Cleared first, so a missing key leaves every flag false; a saved list must match the span's
    // length exactly.
    std::fill(values.begin(), values.end(), false);
    const std::optional<JsonTree::Value> saved = findList(key);
    if (!saved) return;
    if (saved->size() != values.size()) {
        throw LoadError("\"" + std::string(key) + "\" must be a list of " + std::to_string(values.size()) + " flags");
    }
    std::size_t k = 0;
    for (const JsonTree::Value flag : saved->items()) values[k++] = isSavedTrue(flag);
}

void Archive::flags(std::string_view key, std::vector<bool>& values) {
    if (saving()) {
        if (std::string* text = textAfterKey(key)) return appendFlags(values, *text);
        return put(key, flagsJson(values));
    }
    const std::optional<JsonTree::Value> saved = findList(key);
    if (!saved) return;
    // The vector grows to the saved length but never shrinks: with 5 flags held and 3 saved, the
    // first three are overwritten and the last two are kept as they were.
    if (values.size() < saved->size()) values.resize(saved->size(), false);
    std::size_t k = 0;
    for (const JsonTree::Value flag : saved->items()) values[k++] = isSavedTrue(flag);
}

// Saving. Text is written straight away: a value made first would cost an allocation or more per
// key, and a station's table has hundreds of thousands of keys.

void Archive::putWhole(std::string_view key, std::int64_t value) {
    if (std::string* text = textAfterKey(key)) return pf::JsonText::appendInteger(value, *text);
    put(key, Json(value));
}

void Archive::putNumber(std::string_view key, double value) {
    if (std::string* text = textAfterKey(key)) return pf::JsonText::appendNumber(value, *text);
    put(key, numberJson(value));
}

// A null object is saved as -1.
void Archive::putRef(std::string_view key, Serializable* object) { putWhole(key, writeRef(object)); }

void Archive::putRefs(std::string_view key, const std::vector<Serializable*>& objects) {
    if (std::string* text = textAfterKey(key)) {
        // On the text path each reference is registered as it is written, in list order.
        return appendList(objects, *text, [this](Serializable* object, std::string& out) {
            pf::JsonText::appendInteger(writeRef(object), out);
        });
    }
    Json indexes = Json::array();
    for (Serializable* object : objects) indexes.push_back(writeRef(object));
    put(key, std::move(indexes));
}

void Archive::putWholes(std::string_view key, const std::vector<std::int64_t>& values) {
    // appendInteger is passed directly as the per-item writer.
    if (std::string* text = textAfterKey(key)) return appendList(values, *text, &pf::JsonText::appendInteger);
    put(key, Json(values));
}

void Archive::putNumbers(std::string_view key, const std::vector<double>& values) {
    if (std::string* text = textAfterKey(key)) return appendList(values, *text, &pf::JsonText::appendNumber);
    Json list = Json::array();
    for (const double value : values) list.push_back(numberJson(value));
    put(key, std::move(list));
}

void Archive::putRecords(std::string_view key, std::size_t count,
                         const std::function<void(Archive&, std::size_t)>& item) {
    if (std::string* text = textAfterKey(key)) {
        *text += '[';
        // Each item gets a fresh nested Archive over the same text, so its first key is written
        // without a leading comma.
        for (std::size_t k = 0; k < count; ++k) {
            if (k > 0) *text += ',';
            *text += '{';
            Archive nested(*writer_, *text);
            item(nested, k);
            *text += '}';
        }
        *text += ']';
        return;
    }
    Json list = Json::array();
    for (std::size_t k = 0; k < count; ++k) {
        Json inner = Json::object();
        Archive nested(*writer_, inner);
        item(nested, k);
        list.push_back(std::move(inner));
    }
    put(key, std::move(list));
}

// Loading.

std::optional<std::int64_t> Archive::readWhole(std::string_view key, Limits limits) const {
    // Absent or null keys give nothing, and the caller chooses the default.
    const std::optional<JsonTree::Value> saved = find(key);
    if (!saved) return std::nullopt;
    return toWhole(*saved, key, limits.min, limits.max);
}

std::optional<double> Archive::readNumber(std::string_view key) const {
    const std::optional<JsonTree::Value> saved = find(key);
    if (!saved) return std::nullopt;
    return toNumber(*saved, key);
}

std::optional<int> Archive::readEnum(std::string_view key, int count) const {
    const std::optional<JsonTree::Value> saved = find(key);
    if (!saved) return std::nullopt;
    return toEnum(*saved, count);
}

Serializable* Archive::readRef(std::string_view key) {
    const std::optional<JsonTree::Value> saved = find(key);
    // An absent key gives nullptr; what a present value maps to is left to fetch.
    return saved ? reader_->fetch(*saved) : nullptr;
}

std::vector<Serializable*> Archive::readRefs(std::string_view key) {
    std::vector<Serializable*> objects;
    const std::optional<JsonTree::Value> saved = findList(key);
    if (!saved) return objects;
    objects.reserve(saved->size());
    for (const JsonTree::Value index : saved->items()) {
        Serializable* object = reader_->fetch(index);
        // Inside a list, a reference to nothing is an error, unlike the single readRef above.
        if (object == nullptr) throw LoadError("saved \"" + std::string(key) + "\" holds no object (-1)");
        objects.push_back(object);
    }
    return objects;
}

std::vector<std::int64_t> Archive::readWholes(std::string_view key, Limits limits) const {
    std::vector<std::int64_t> values;
    const std::optional<JsonTree::Value> saved = findList(key);
    if (!saved) return values;
    values.reserve(saved->size());
    for (const JsonTree::Value value : saved->items()) values.push_back(toWhole(value, key, limits.min, limits.max));
    return values;
}

std::vector<double> Archive::readNumbers(std::string_view key) const {
    std::vector<double> values;
    const std::optional<JsonTree::Value> saved = findList(key);
    if (!saved) return values;
    values.reserve(saved->size());
    for (const JsonTree::Value value : saved->items()) values.push_back(toNumber(value, key));
    return values;
}

std::vector<int> Archive::readEnums(std::string_view key, int count) const {
    std::vector<int> values;
    const std::optional<JsonTree::Value> saved = findList(key);
    if (!saved) return values;
    values.reserve(saved->size());
    for (const JsonTree::Value index : saved->items()) values.push_back(toEnum(index, count));
    return values;
}

void Archive::readRecords(std::string_view key, const std::function<void(Archive&)>& item) {
    const std::optional<JsonTree::Value> saved = findList(key);
    if (!saved) return;
    // Each item must be a record, since the nested constructor throws on anything else.
    for (const JsonTree::Value inner : saved->items()) {
        Archive nested(*reader_, inner);
        item(nested);
    }
}

void Archive::nested(std::string_view key, const std::function<void(Archive&)>& fields) {
    if (saving()) {
        if (std::string* text = textAfterKey(key)) {
            *text += '{';
            Archive nested(*writer_, *text);
            fields(nested);
            *text += '}';
            return;
        }
        Json inner = Json::object();
        Archive nested(*writer_, inner);
        fields(nested);
        return put(key, std::move(inner));
    }
    // A missing record is read as an empty one, so every field inside sees its key as absent and
    // takes its default.
    static const JsonTree empty = JsonTree::fromJson(Json::object());
    const std::optional<JsonTree::Value> saved = findRecord(key);
    Archive nested(*reader_, saved ? *saved : empty.root());
    fields(nested);
}

// The record itself.

void Archive::put(std::string_view key, Json value) { (*out_)[std::string(key)] = std::move(value); }

std::string* Archive::textAfterKey(std::string_view key) {
    // In Json mode this returns nullptr and writes nothing, and the caller falls back to put.
    if (text_ == nullptr) return nullptr;
    // Every key after the first is preceded by a comma.
    if (!firstKey_) *text_ += ',';
    firstKey_ = false;
    pf::JsonText::appendString(key, *text_);
    *text_ += ':';
    return text_;
}

std::optional<JsonTree::Value> Archive::find(std::string_view key) const {
    std::optional<JsonTree::Value> found = in_->find(key, &lastRead_);
    // A saved null counts the same as a missing key for every read.
    if (found && found->isNull()) return std::nullopt;
    return found;
}

std::optional<JsonTree::Value> Archive::findList(std::string_view key) const {
    std::optional<JsonTree::Value> saved = find(key);
    // A present value that is not a list throws, while a missing one is just absent.
    if (saved && !saved->isList()) throw LoadError(quoted(key) + " is not a list: " + describe(*saved));
    return saved;
}

std::optional<JsonTree::Value> Archive::findRecord(std::string_view key) const {
    std::optional<JsonTree::Value> saved = find(key);
    if (saved && !saved->isRecord()) throw LoadError(quoted(key) + " is not a record: " + describe(*saved));
    return saved;
}

// The reference number is whatever registerObject returns for the object, and -1 for null.
int Archive::writeRef(Serializable* object) { return object == nullptr ? -1 : writer_->registerObject(*object); }

}  // namespace bh
