#include "save/Archive.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/JsonText.h"
#include "save/Deserializer.h"
#include "save/Serializer.h"

namespace bh {
namespace {

std::string quoted(std::string_view key) { return "saved \"" + std::string(key) + "\""; }

Json numberJson(double value) { return Json(std::isfinite(value) ? value : 0.0); }

double toNumber(const Json& value, std::string_view key) {
    if (!value.is_number()) throw LoadError(quoted(key) + " is not a number: " + Archive::describe(value));
    const double number = value.get<double>();
    if (!std::isfinite(number)) throw LoadError(quoted(key) + " is not a finite number");
    return number;
}

std::int64_t toWhole(const Json& value, std::string_view key, std::int64_t min, std::int64_t max) {
    // Saved integers are taken as they are: going through a double would round large ones.
    std::int64_t whole = 0;
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(max)) {
            throw LoadError(quoted(key) + " is out of range: " + Archive::describe(value));
        }
        whole = static_cast<std::int64_t>(number);
    } else if (value.is_number_integer()) {
        whole = value.get<std::int64_t>();
    } else {
        const double number = std::trunc(toNumber(value, key));
        // 2^63 itself is beyond the range, and so is anything it rounds from.
        if (number < -0x1p63 || number >= 0x1p63) {
            throw LoadError(quoted(key) + " is out of range: " + Archive::describe(value));
        }
        whole = static_cast<std::int64_t>(number);
    }
    if (whole < min || whole > max) throw LoadError(quoted(key) + " is out of range: " + Archive::describe(value));
    return whole;
}

int toEnum(const Json& index, int count) {
    const int value = Deserializer::toIndex(index);
    if (value != -1 && (value < 0 || value >= count)) {
        throw LoadError(std::to_string(value) + " is not a valid enum constructor index");
    }
    return value;
}

bool isSavedTrue(const Json& value) {
    if (value.is_number()) return value.get<double>() == 1.0;
    return value.is_string() && value.get<std::string>() == "1";
}

template <class Values>
Json flagsJson(const Values& values) {
    Json list = Json::array();
    for (const bool value : values) list.push_back(value ? 1 : 0);
    return list;
}

}  // namespace

Archive::Archive(Serializer& writer, Json& record) : writer_(&writer), out_(&record) { record = Json::object(); }

Archive::Archive(Serializer& writer, std::string& text) : writer_(&writer), text_(&text) {}

Archive::Archive(Deserializer& reader, const Json& record) : reader_(&reader), in_(&record) {
    if (!record.is_object()) throw LoadError("a saved record is not a record: " + describe(record));
}

std::string Archive::describe(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    return text;
}

void Archive::throwWrongClass(const Serializable& object) { throw Deserializer::wrongClass(object); }

void Archive::require(std::string_view key) const {
    if (loading() && find(key) == nullptr) throw LoadError("a saved record lacks \"" + std::string(key) + "\"");
}

void Archive::field(std::string_view key, bool& value, bool ifMissing) {
    if (saving()) return put(key, Json(value));
    const Json* saved = find(key);
    if (saved == nullptr) {
        value = ifMissing;
    } else if (saved->is_boolean()) {
        value = saved->get<bool>();
    } else {
        throw LoadError(quoted(key) + " is not true or false");
    }
}

void Archive::field(std::string_view key, std::string& value) {
    if (saving()) return put(key, Json(value));
    const Json* saved = find(key);
    if (saved == nullptr) {
        value.clear();
    } else if (saved->is_string()) {
        value = saved->get<std::string>();
    } else {
        throw LoadError(quoted(key) + " is not a text");
    }
}

void Archive::flags(std::string_view key, std::span<bool> values) {
    if (saving()) return put(key, flagsJson(values));
    std::fill(values.begin(), values.end(), false);
    const Json* saved = findList(key);
    if (saved == nullptr) return;
    if (saved->size() != values.size()) {
        throw LoadError("\"" + std::string(key) + "\" must be a list of " + std::to_string(values.size()) + " flags");
    }
    for (std::size_t k = 0; k < values.size(); ++k) values[k] = isSavedTrue((*saved)[k]);
}

void Archive::flags(std::string_view key, std::vector<bool>& values) {
    if (saving()) return put(key, flagsJson(values));
    const Json* saved = findList(key);
    if (saved == nullptr) return;
    if (values.size() < saved->size()) values.resize(saved->size(), false);
    for (std::size_t k = 0; k < saved->size(); ++k) values[k] = isSavedTrue((*saved)[k]);
}

// Saving.

void Archive::putWhole(std::string_view key, std::int64_t value) { put(key, Json(value)); }

void Archive::putNumber(std::string_view key, double value) { put(key, numberJson(value)); }

void Archive::putRef(std::string_view key, Serializable* object) { put(key, Json(writeRef(object))); }

void Archive::putRefs(std::string_view key, const std::vector<Serializable*>& objects) {
    Json indexes = Json::array();
    for (Serializable* object : objects) indexes.push_back(writeRef(object));
    put(key, std::move(indexes));
}

void Archive::putWholes(std::string_view key, const std::vector<std::int64_t>& values) { put(key, Json(values)); }

void Archive::putNumbers(std::string_view key, const std::vector<double>& values) {
    Json list = Json::array();
    for (const double value : values) list.push_back(numberJson(value));
    put(key, std::move(list));
}

void Archive::putRecords(std::string_view key, std::size_t count,
                         const std::function<void(Archive&, std::size_t)>& item) {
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
    const Json* saved = find(key);
    if (saved == nullptr) return std::nullopt;
    return toWhole(*saved, key, limits.min, limits.max);
}

std::optional<double> Archive::readNumber(std::string_view key) const {
    const Json* saved = find(key);
    if (saved == nullptr) return std::nullopt;
    return toNumber(*saved, key);
}

std::optional<int> Archive::readEnum(std::string_view key, int count) const {
    const Json* saved = find(key);
    if (saved == nullptr) return std::nullopt;
    return toEnum(*saved, count);
}

Serializable* Archive::readRef(std::string_view key) {
    const Json* saved = find(key);
    return saved == nullptr ? nullptr : reader_->fetch(*saved);
}

std::vector<Serializable*> Archive::readRefs(std::string_view key) {
    std::vector<Serializable*> objects;
    const Json* saved = findList(key);
    if (saved == nullptr) return objects;
    for (const Json& index : *saved) {
        Serializable* object = reader_->fetch(index);
        if (object == nullptr) throw LoadError("saved \"" + std::string(key) + "\" holds no object (-1)");
        objects.push_back(object);
    }
    return objects;
}

std::vector<std::int64_t> Archive::readWholes(std::string_view key, Limits limits) const {
    std::vector<std::int64_t> values;
    const Json* saved = findList(key);
    if (saved == nullptr) return values;
    for (const Json& value : *saved) values.push_back(toWhole(value, key, limits.min, limits.max));
    return values;
}

std::vector<double> Archive::readNumbers(std::string_view key) const {
    std::vector<double> values;
    const Json* saved = findList(key);
    if (saved == nullptr) return values;
    for (const Json& value : *saved) values.push_back(toNumber(value, key));
    return values;
}

std::vector<int> Archive::readEnums(std::string_view key, int count) const {
    std::vector<int> values;
    const Json* saved = findList(key);
    if (saved == nullptr) return values;
    for (const Json& index : *saved) values.push_back(toEnum(index, count));
    return values;
}

void Archive::readRecords(std::string_view key, const std::function<void(Archive&)>& item) {
    const Json* saved = findList(key);
    if (saved == nullptr) return;
    for (const Json& inner : *saved) {
        Archive nested(*reader_, inner);
        item(nested);
    }
}

void Archive::nested(std::string_view key, const std::function<void(Archive&)>& fields) {
    if (saving()) {
        Json inner = Json::object();
        Archive nested(*writer_, inner);
        fields(nested);
        return put(key, std::move(inner));
    }
    Archive nested(*reader_, findRecord(key));
    fields(nested);
}

// The record itself.

void Archive::put(std::string_view key, Json value) {
    if (text_ == nullptr) {
        (*out_)[std::string(key)] = std::move(value);
        return;
    }
    if (!firstKey_) *text_ += ',';
    firstKey_ = false;
    pf::JsonText::appendString(std::string(key), *text_);
    *text_ += ':';
    pf::JsonText::append(value, *text_);
}

const Json* Archive::find(std::string_view key) const {
    const auto found = in_->find(key);
    if (found == in_->end() || found->is_null()) return nullptr;
    return &*found;
}

const Json* Archive::findList(std::string_view key) const {
    const Json* saved = find(key);
    if (saved != nullptr && !saved->is_array()) throw LoadError(quoted(key) + " is not a list: " + describe(*saved));
    return saved;
}

const Json& Archive::findRecord(std::string_view key) const {
    static const Json empty = Json::object();
    const Json* saved = find(key);
    if (saved == nullptr) return empty;
    if (!saved->is_object()) throw LoadError(quoted(key) + " is not a record: " + describe(*saved));
    return *saved;
}

int Archive::writeRef(Serializable* object) { return object == nullptr ? -1 : writer_->registerObject(*object); }

}  // namespace bh
