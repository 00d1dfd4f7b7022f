#pragma once
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

using Json = nlohmann::ordered_json;

// Raised when a text is not JSON, or not of the shape a record expects.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a whole text; throws JsonError with the parser's position on bad input.
Json ParseJson(std::string_view text);
// Compact text; invalid UTF-8 in strings is replaced rather than thrown on.
std::string DumpJson(const Json& j);

// Plain records: public fields by name in declaration order; members missing on
// reading keep the values the record's constructor gave them; unknown members are ignored.
template <typename T>
std::string RecordToJson(const T& record) {
    Json j = record;
    return DumpJson(j);
}

template <typename T>
T RecordFromJson(std::string_view text) {
    Json j = ParseJson(text);
    T record{};
    try {
        j.get_to(record);
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(e.what());
    }
    return record;
}

}  // namespace Engine

#define ENGINE_JSON_FIELD_TO(f) j[#f] = t.f;
#define ENGINE_JSON_FIELD_FROM(f)                                         \
    if (auto it_##f = j.find(#f); it_##f != j.end() && !it_##f->is_null()) \
        it_##f->get_to(t.f);

// Declares the JSON form of a record inside its definition: ENGINE_JSON_RECORD(Type, A, B).
#define ENGINE_JSON_RECORD(Type, ...)                                                       \
    friend void to_json(::Engine::Json& j, const Type& t) {                                 \
        j = ::Engine::Json::object();                                                       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_FIELD_TO, __VA_ARGS__))        \
    }                                                                                       \
    friend void from_json(const ::Engine::Json& j, Type& t) {                               \
        if (!j.is_object()) throw ::Engine::JsonError("expected an object for " #Type);     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_FIELD_FROM, __VA_ARGS__))      \
    }
