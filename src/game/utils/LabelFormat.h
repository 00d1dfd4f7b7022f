#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Utils {

// The one number format of the interface's label patterns: "{0:0.0}s", "-{0:0}", "{0}xp",
// "{0}/{1}", "+{0:0.##}", "{0:#0}%", "Lv.{0}", "{0}h {1}m". Patterns are written in the
// .NET composite form ({index[,alignment][:format]}, "{{" and "}}" for braces), with the
// custom number formats (0 # . , % ‰ ; 'literal' "literal" \c) and the standard ones
// (G, F, N, D, P with an optional precision).
//
// Numbers round half away from zero after the value is taken to 15 significant digits (a
// float to its 7), as the price format does, so 1.005 with "0.##" shows "1.01" although the
// double lies below it, and 0.25 with "0.0" shows "0.3".
// The general format gives floats 7 significant digits and doubles 15 (12345678f shows
// "1.234568E+07"); integers print whole. Separators follow the price format's culture.
class LabelFormat {
public:
    class Arg {
    public:
        enum class Kind { Integer, Float, Double, Text };

        Arg(int v) : _kind(Kind::Integer), _integer(v) {}
        Arg(long v) : _kind(Kind::Integer), _integer(v) {}
        Arg(long long v) : _kind(Kind::Integer), _integer(v) {}
        Arg(unsigned v) : _kind(Kind::Integer), _integer(v) {}
        Arg(float v) : _kind(Kind::Float), _real(v) {}
        Arg(double v) : _kind(Kind::Double), _real(v) {}
        Arg(const char* v) : _kind(Kind::Text), _text(v ? v : "") {}
        Arg(const std::string& v) : _kind(Kind::Text), _text(v) {}
        Arg(std::string_view v) : _kind(Kind::Text), _text(v) {}

        Kind GetKind() const { return _kind; }
        int64_t Integer() const { return _integer; }
        double Real() const { return _real; }
        std::string_view Text() const { return _text; }

    private:
        Kind _kind;
        int64_t _integer = 0;
        double _real = 0;
        std::string_view _text;
    };

    // A pattern with a missing argument or a broken brace is logged and shown as written.
    static std::string FormatList(std::string_view pattern, std::initializer_list<Arg> args);

    template <typename... A>
    static std::string Format(std::string_view pattern, const A&... args) {
        return FormatList(pattern, {Arg(args)...});
    }

    // One value with one format ("" is the general format); what `{0:format}` writes.
    static std::string FormatValue(const Arg& value, std::string_view format);
};

}  // namespace Utils
