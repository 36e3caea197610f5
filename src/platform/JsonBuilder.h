#pragma once
// Builds a JSON value from the JSON library's parse events (its SAX interface), in one pass whose
// cost grows with the text's length whatever its shape.
//
// An object's members are appended in the text's order. A key that comes again in one object gives
// its new value to the member already there: the first one's place, the last one's value, as the
// library's own reader does. Members are found through a hash index once an object holds more than
// a few of them, so no key is looked for by walking every member before it. Lists and objects
// nested deeper than `maxDepth` fail the parse.
//
//     pf::JsonBuilder<nlohmann::ordered_json> builder(JsonText::kMaxDepth);
//     if (nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &builder)) use(builder.result());

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace pf {

template <class Json>
class JsonBuilder {
public:
    using string_t = typename Json::string_t;

    explicit JsonBuilder(int maxDepth) : maxDepth_(maxDepth) {}

    // The parser's events; each answers whether to go on.
    bool null() { return put(Json(nullptr)); }
    bool boolean(bool value) { return put(Json(value)); }
    bool number_integer(typename Json::number_integer_t value) { return put(Json(value)); }
    bool number_unsigned(typename Json::number_unsigned_t value) { return put(Json(value)); }
    bool number_float(typename Json::number_float_t value, const string_t&) { return put(Json(value)); }
    bool string(string_t& value) { return put(Json(value)); }  // the parser reuses its buffer
    bool binary(typename Json::binary_t&) { return false; }    // JSON text has none
    bool start_object(std::size_t) { return open(Json::value_t::object); }
    bool key(string_t& key);
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Json::value_t::array); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    // The whole value, once the parse has succeeded.
    Json& result() { return root_; }
    // How many times a key was compared with a member's key to find its member.
    std::size_t keyComparisons() const { return keyComparisons_; }

private:
    // An object or list not yet closed. An object with many members has an index of them: a hash
    // table with open addressing, at most half full.
    struct Open {
        Json* value = nullptr;
        std::vector<std::uint64_t> index;
    };

    bool put(Json&& value);
    bool open(typename Json::value_t type);
    bool close();
    // The member of the key, appended when it is new; nothing when the object can take no more.
    Json* memberOf(Open& object, const string_t& key);

    Json root_;
    std::vector<Open> open_;  // reused: only the first `depth_` are open
    std::size_t depth_ = 0;
    int maxDepth_;
    Json* member_ = nullptr;  // where an object's next value goes, set by its key
    std::size_t keyComparisons_ = 0;
};

extern template class JsonBuilder<nlohmann::json>;
extern template class JsonBuilder<nlohmann::ordered_json>;

}  // namespace pf
