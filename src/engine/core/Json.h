#pragma once
#include "engine/core/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

using Json = nlohmann::ordered_json;

// Raised when a text is not JSON, or not of the shape a record expects.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No file of ours nests deeper than a few levels; a text of brackets must not cost gigabytes.
inline constexpr int MaxJsonDepth = 64;

// Parses a whole text; throws JsonError with the parser's position on bad input, and before
// parsing at all when arrays and objects nest deeper than MaxJsonDepth.
Json ParseJson(std::string_view text);
// Compact text; invalid UTF-8 in strings is replaced rather than thrown on.
std::string DumpJson(const Json& j);

template <typename T>
void WriteValue(JsonWriter& w, const T& value);

namespace JsonDetail {
template <typename T>
struct IsVector : std::false_type {};
template <typename U, typename A>
struct IsVector<std::vector<U, A>> : std::true_type {};
template <typename T>
concept HasWriteJson = requires(JsonWriter& w, const T& t) { WriteJson(w, t); };
}  // namespace JsonDetail

// Writes a value straight as JSON text: the same bytes as DumpJson of the value's document.
// Records (ENGINE_JSON_RECORD) write their fields; a type with only a document form goes
// through one.
template <typename T>
void WriteValue(JsonWriter& w, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        w.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        WriteValue(w, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        w.Int(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        w.UInt(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        w.Double(static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        w.String(std::string_view(value));
    } else if constexpr (JsonDetail::IsVector<T>::value) {
        w.BeginArray();
        for (const auto& e : value) WriteValue(w, e);
        w.EndArray();
    } else if constexpr (JsonDetail::HasWriteJson<T>) {
        WriteJson(w, value);
    } else {
        Json j = value;
        w.Raw(DumpJson(j));
    }
}

// Appends the compact JSON of `value` to `out`; a reused `out` makes this allocate nothing.
template <typename T>
void AppendJson(std::string& out, const T& value) {
    JsonWriter w(out);
    WriteValue(w, value);
}

// Plain records: public fields by name in declaration order; members missing on
// reading keep the values the record's constructor gave them; unknown members are ignored.
template <typename T>
std::string RecordToJson(const T& record) {
    // Built in a buffer kept for the thread, so the result is one exact allocation.
    thread_local std::string scratch;
    scratch.clear();
    AppendJson(scratch, record);
    std::string text(scratch);
    if (scratch.capacity() > (std::size_t(1) << 20)) std::string().swap(scratch);
    return text;
}

template <typename T>
T RecordFromJson(std::string_view text) {
    Json j = ParseJson(text);
    T record{};
    // Our records write every field: an object with none of them is a lost record.
    if constexpr (requires { JsonHasAnyField(j, static_cast<const T*>(nullptr)); })
        if (j.is_object() && !JsonHasAnyField(j, static_cast<const T*>(nullptr)))
            throw JsonError("an object without any of the record's members");
    try {
        j.get_to(record);
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(e.what());
    }
    return record;
}

namespace JsonDetail {

[[noreturn]] void ThrowFieldError(const char* field, const std::string& what);

inline bool HasMember(const Json& j, const char* field) {
    auto it = j.find(field);
    return it != j.end() && !it->is_null();
}

// Reads one field into its C++ type. A number outside the type's range, or a value of the
// wrong kind, is a JsonError naming the field: never a silent wrap or undefined cast.
template <typename T>
void ReadField(const Json& j, T& out, const char* field) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) ThrowFieldError(field, "expected true or false");
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        ReadField(j, raw, field);
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        using Limits = std::numeric_limits<T>;
        if (j.is_number_unsigned()) {
            const std::uint64_t v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(Limits::max())) ThrowFieldError(field, "a number out of range");
            out = static_cast<T>(v);
        } else if (j.is_number_integer()) {
            const std::int64_t v = j.get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (v < static_cast<std::int64_t>(Limits::min()) || v > static_cast<std::int64_t>(Limits::max()))
                    ThrowFieldError(field, "a number out of range");
            } else if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max())) {
                ThrowFieldError(field, "a number out of range");
            }
            out = static_cast<T>(v);
        } else if (j.is_number_float()) {
            // Whole parts only, as before; the range test is on the double, before any cast.
            const double d = std::trunc(j.get<double>());
            const double limit = std::ldexp(1.0, Limits::digits);  // one past the largest value
            const double lowest = std::is_signed_v<T> ? -limit : 0.0;
            if (!(d >= lowest && d < limit)) ThrowFieldError(field, "a number out of range");
            out = static_cast<T>(d);
        } else {
            ThrowFieldError(field, "expected a number");
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) ThrowFieldError(field, "expected a number");
        const double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            ThrowFieldError(field, "a number out of range");
        out = static_cast<T>(d);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) ThrowFieldError(field, "expected an array");
        out.clear();
        out.reserve(j.size());
        for (const auto& e : j) {
            typename T::value_type v{};
            ReadField(e, v, field);
            out.push_back(std::move(v));
        }
    } else {
        j.get_to(out);
    }
}

}  // namespace JsonDetail

}  // namespace Engine

#define ENGINE_JSON_FIELD_TO(f) j[#f] = t.f;
#define ENGINE_JSON_FIELD_WRITE(f) \
    w.Key(#f);                     \
    ::Engine::WriteValue(w, t.f);
#define ENGINE_JSON_FIELD_ANY(f) || ::Engine::JsonDetail::HasMember(j, #f)
#define ENGINE_JSON_FIELD_FROM(f)                                         \
    if (auto it_##f = j.find(#f); it_##f != j.end() && !it_##f->is_null()) \
        ::Engine::JsonDetail::ReadField(*it_##f, t.f, #f);

// Declares the JSON form of a record inside its definition: ENGINE_JSON_RECORD(Type, A, B).
#define ENGINE_JSON_RECORD(Type, ...)                                                       \
    friend void to_json(::Engine::Json& j, const Type& t) {                                 \
        j = ::Engine::Json::object();                                                       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_FIELD_TO, __VA_ARGS__))        \
    }                                                                                       \
    friend void WriteJson(::Engine::JsonWriter& w, const Type& t) {                         \
        w.BeginObject();                                                                    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_FIELD_WRITE, __VA_ARGS__))     \
        w.EndObject();                                                                      \
    }                                                                                       \
    friend bool JsonHasAnyField(const ::Engine::Json& j, const Type*) {                     \
        return false NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_FIELD_ANY, __VA_ARGS__)); \
    }                                                                                       \
    friend void from_json(const ::Engine::Json& j, Type& t) {                               \
        if (!j.is_object()) throw ::Engine::JsonError("expected an object for " #Type);     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_FIELD_FROM, __VA_ARGS__))      \
    }
