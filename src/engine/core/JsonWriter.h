#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// Appends compact JSON to a caller's string, byte for byte as DumpJson writes the same
// values, without building a document: a buffer kept between saves then costs no heap.
class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : _out(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // An object member's name; its value follows.
    void Key(std::string_view name);

    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void UInt(std::uint64_t value);
    // Shortest text that reads back to the same double; not finite: null.
    void Double(double value);
    void String(std::string_view value);
    // A value already written as JSON text.
    void Raw(std::string_view json);

    // `value` as a JSON string (quoted and escaped) at the end of `out`.
    static void AppendString(std::string& out, std::string_view value);

private:
    void Separate();

    std::string& _out;
    bool _needComma = false;
};

}  // namespace Engine
