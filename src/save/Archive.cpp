#include "save/Archive.h"

#include <cmath>

#include "platform/JsonText.h"
#include "save/Serializer.h"

namespace bh {
namespace {

std::string quoted(std::string_view key) { return "saved \"" + std::string(key) + "\""; }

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

void Archive::flags(std::string_view key, std::vector<bool>& values) {
    if (saving()) return put(key, flagsJson(values));
    const Json* saved = findList(key);
    if (saved == nullptr) return;
    if (values.size() < saved->size()) values.resize(saved->size(), false);
    for (std::size_t k = 0; k < saved->size(); ++k) values[k] = isSavedTrue((*saved)[k]);
}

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

Serializable* Archive::readRef(const Json& index) { return reader_->fetch(index); }

Json Archive::numberJson(double value) { return Json(std::isfinite(value) ? value : 0.0); }

double Archive::readNumber(const Json& value, std::string_view key) {
    if (!value.is_number()) throw LoadError(quoted(key) + " is not a number: " + describe(value));
    const double number = value.get<double>();
    if (!std::isfinite(number)) throw LoadError(quoted(key) + " is not a finite number");
    return number;
}

std::int64_t Archive::readWhole(const Json& value, std::string_view key, Limits limits) {
    // Saved integers are taken as they are: going through a double would round large ones.
    std::int64_t whole = 0;
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(limits.max)) {
            throw LoadError(quoted(key) + " is out of range: " + describe(value));
        }
        whole = static_cast<std::int64_t>(number);
    } else if (value.is_number_integer()) {
        whole = value.get<std::int64_t>();
    } else {
        const double number = std::trunc(readNumber(value, key));
        // 2^63 itself is beyond the range, and so is anything it rounds from.
        if (number < -0x1p63 || number >= 0x1p63) throw LoadError(quoted(key) + " is out of range: " + describe(value));
        whole = static_cast<std::int64_t>(number);
    }
    if (whole < limits.min || whole > limits.max) throw LoadError(quoted(key) + " is out of range: " + describe(value));
    return whole;
}

int Archive::readEnum(const Json& index, int count) {
    const int value = Deserializer::toIndex(index);
    if (value != -1 && (value < 0 || value >= count)) {
        throw LoadError(std::to_string(value) + " is not a valid enum constructor index");
    }
    return value;
}

bool Archive::isSavedTrue(const Json& value) {
    if (value.is_number()) return value.get<double>() == 1.0;
    return value.is_string() && value.get<std::string>() == "1";
}

}  // namespace bh
