#include "platform/StoreText.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/JsonBuilder.h"
#include "platform/JsonText.h"

namespace pf {

namespace {

using Json = nlohmann::ordered_json;

// The parse events of a store text: the object and its members' plain values go to a builder; the
// events of a member that is a list or an object are written back as its compact text, which
// becomes the member's value once it closes.
class StoreReader {
public:
    using string_t = Json::string_t;

    bool null() { return nested() ? write("null") : top_.null(); }
    bool boolean(bool value) { return nested() ? write(value ? "true" : "false") : top_.boolean(value); }
    bool number_integer(Json::number_integer_t value) {
        return nested() ? write(std::to_string(value)) : top_.number_integer(value);
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        return nested() ? write(std::to_string(value)) : top_.number_unsigned(value);
    }
    // The number's text as the file gives it: it reads back as the same number.
    bool number_float(Json::number_float_t value, const string_t& text) {
        return nested() ? write(text) : top_.number_float(value, text);
    }
    bool string(string_t& value) {
        if (!nested()) return top_.string(value);
        separate();
        JsonText::appendString(value, text_);
        return true;
    }
    bool binary(Json::binary_t&) { return false; }  // JSON text has none
    bool start_object(std::size_t size) { return open('{', size); }
    bool end_object() { return close('}'); }
    bool start_array(std::size_t size) { return open('[', size); }
    bool end_array() { return close(']'); }
    bool key(string_t& key) {
        if (!nested()) return top_.key(key);
        separate();
        JsonText::appendString(key, text_);
        text_ += ':';
        afterKey_ = true;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    Json& result() { return top_.result(); }

private:
    // Inside a member that is a list or an object.
    bool nested() const { return !firstInList_.empty(); }

    // A comma before every item of a list or object but its first; none after a key.
    void separate() {
        if (afterKey_) {
            afterKey_ = false;
        } else if (firstInList_.back()) {
            firstInList_.back() = false;
        } else {
            text_ += ',';
        }
    }

    bool write(std::string_view value) {
        separate();
        text_ += value;
        return true;
    }

    bool open(char bracket, std::size_t size) {
        if (!nested() && !insideStore_) {
            insideStore_ = true;  // the store's own object (or whatever else the text holds)
            return bracket == '{' ? top_.start_object(size) : top_.start_array(size);
        }
        // The store's object is one level, so the member's text holds one level fewer.
        if (firstInList_.size() + 1 >= static_cast<std::size_t>(JsonText::kMaxDepth)) return false;
        if (nested()) {
            separate();
        } else {
            text_.clear();
        }
        text_ += bracket;
        firstInList_.push_back(true);
        return true;
    }

    bool close(char bracket) {
        if (!nested()) return bracket == '}' ? top_.end_object() : top_.end_array();
        text_ += bracket;
        firstInList_.pop_back();
        if (nested()) return true;
        return top_.string(text_);  // the member is whole
    }

    JsonBuilder<Json> top_{1};
    bool insideStore_ = false;
    std::vector<bool> firstInList_;  // one per list or object open inside a member
    bool afterKey_ = false;
    std::string text_;
};

}  // namespace

std::optional<nlohmann::ordered_json> StoreText::parse(std::string_view text) {
    try {
        StoreReader reader;
        if (!Json::sax_parse(text.begin(), text.end(), &reader)) return std::nullopt;
        if (!reader.result().is_object()) return std::nullopt;
        return std::move(reader.result());
    } catch (...) {
        return std::nullopt;  // allocation failure and the like: still no exception escapes
    }
}

}  // namespace pf
