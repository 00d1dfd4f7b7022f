/*
 * Pins how variables turn into text and back: the static ToText and Parse pairs of the bool, float
 * and int types first, then SetStringValue and GetStringValue on variables created in an
 * AssetRegistry. The static tests run tables of cases and need no registry. The type of the
 * exception carries meaning: FormatError for text that is no value at all, OverflowError for a
 * well-formed number too large for its type, and NotImplementedError for types without a text
 * form.
 */
#include "engine/scene/DataAsset.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/FloatVariable.h"
#include "game/variables/IntVariable.h"
#include "game/variables/LightVariable.h"
#include "game/variables/StringVariable.h"
#include "game/variables/VariableErrors.h"
#include "game/variables/Vector2Variable.h"
#include "game/variables/Vector3Variable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace Korvel::Variables;

TEST(VariableTextForm, BoolWritesTrueFalseAndReadsLeniently) {
    EXPECT_EQ(BoolVariable::ToText(true), "True");
    EXPECT_EQ(BoolVariable::ToText(false), "False");
    struct Case {
        const char* Text;
        bool Expected;
    };
    // Letter case and surrounding white space, tabs and newlines included, make no difference to
    // the reader, although the writer has just one spelling for each value.
    for (Case c : {Case{"True", true}, Case{"TRUE", true}, Case{"true", true}, Case{"  false ", false},
                   Case{"\tFalse\n", false}, Case{"fAlSe", false}})
        EXPECT_EQ(BoolVariable::Parse(c.Text), c.Expected) << c.Text;
    // The whole trimmed word has to match: "tru" and "truex" would slip through a comparison of
    // prefixes.
    for (const char* bad : {"yes", "1", "", "  ", "tru", "true false", "truex"})
        EXPECT_THROW(BoolVariable::Parse(bad), FormatError) << bad;
}

TEST(VariableTextForm, FloatWritesTheInvariantGeneralFormWithSevenDigits) {
    struct Case {
        float Value;
        const char* Text;
    };
    // Seven significant digits are kept: 1234567 still fits, while 12345678 has eight, rounds to
    // 1.234568 and takes an exponent. At the small end 0.0001 stays plain and 0.00001 turns into
    // 1E-05. Negative zero loses its sign.
    for (Case c : {Case{0.1f, "0.1"}, Case{1e10f, "1E+10"}, Case{-2.5f, "-2.5"}, Case{1.0f, "1"}, Case{0.0f, "0"},
                   Case{-0.0f, "0"}, Case{1234567.0f, "1234567"}, Case{12345678.0f, "1.234568E+07"},
                   Case{0.0001f, "0.0001"}, Case{0.00001f, "1E-05"}, Case{1.0f / 3.0f, "0.3333333"},
                   Case{3.4028235e38f, "3.402823E+38"}, Case{std::numeric_limits<float>::infinity(), "Infinity"},
                   Case{-std::numeric_limits<float>::infinity(), "-Infinity"},
                   Case{std::numeric_limits<float>::quiet_NaN(), "NaN"}})
        EXPECT_EQ(FloatVariable::ToText(c.Value), c.Text) << c.Text;
}

TEST(VariableTextForm, FloatReadsTheInvariantForm) {
    struct Case {
        const char* Text;
        float Expected;
    };
    // The reader takes more than the writer makes, such as a small e, a leading plus or a point
    // with digits on one side only. 1e-50 is too small for a float and becomes zero instead of an
    // error.
    for (Case c : {Case{"0.1", 0.1f}, Case{"1E+10", 1e10f}, Case{"1e10", 1e10f}, Case{" -2.5 ", -2.5f},
                   Case{"+3", 3.0f}, Case{".5", 0.5f}, Case{"5.", 5.0f}, Case{"1E-05", 1e-5f}, Case{"1e-50", 0.0f},
                   Case{"Infinity", std::numeric_limits<float>::infinity()},
                   Case{"-Infinity", -std::numeric_limits<float>::infinity()}})
        EXPECT_EQ(FloatVariable::Parse(c.Text), c.Expected) << c.Text;
    // NaN is unequal to itself, so it cannot sit in the table above, which compares with
    // EXPECT_EQ.
    EXPECT_TRUE(std::isnan(FloatVariable::Parse("NaN")));
    for (const char* bad : {"", "abc", "1,5", "1.2.3", "1e", "--1", "+-1", "0x10", "inf", "1 2", "."})
        EXPECT_THROW(FloatVariable::Parse(bad), FormatError) << bad;
    // The largest float is about 3.4e38, so this is a proper number out of range and must not be
    // reported as bad text.
    EXPECT_THROW(FloatVariable::Parse("1e39"), OverflowError);
    // What is written reads back to the same float wherever 7 digits are enough.
    for (float f : {0.1f, -2.5f, 1e10f, 1e-5f, 123.456f})
        EXPECT_EQ(FloatVariable::Parse(FloatVariable::ToText(f)), f) << f;
}

TEST(VariableTextForm, IntIsDecimalAndRejectsJunkAndOverflow) {
    EXPECT_EQ(IntVariable::ToText(-42), "-42");
    EXPECT_EQ(IntVariable::ToText(INT32_MIN), "-2147483648");
    struct Case {
        const char* Text;
        int32_t Expected;
    };
    // Both ends of the range have to be read. The digits of the lowest value, 2147483648, do not
    // fit a positive int32_t, so reading them first and negating afterwards would fail in 32 bits.
    for (Case c : {Case{"0", 0}, Case{"-42", -42}, Case{" 17 ", 17}, Case{"+5", 5}, Case{"2147483647", INT32_MAX},
                   Case{"-2147483648", INT32_MIN}, Case{"007", 7}})
        EXPECT_EQ(IntVariable::Parse(c.Text), c.Expected) << c.Text;
    // A fraction or an exponent makes the text malformed even where the value is whole, as in 1.0
    // and 1e3.
    for (const char* bad : {"", "-", "12abc", "1.0", "1e3", "0x1F", "--1", "1 2"})
        EXPECT_THROW(IntVariable::Parse(bad), FormatError) << bad;
    // One step past either end, then a number that would not fit 64 bits either; its length must
    // not turn it into a format error.
    for (const char* big : {"2147483648", "-2147483649", "99999999999999999999999"})
        EXPECT_THROW(IntVariable::Parse(big), OverflowError) << big;
}

TEST(VariableTextForm, AFailedLoadKeepsTheValue) {
    Engine::AssetRegistry assets;
    auto& b = assets.Create<BoolVariable>("b");
    b.DefaultValue = true;
    b.Enable();
    // The value is true at this point, so a failed load that fell back to false would be noticed.
    EXPECT_THROW(b.SetStringValue("yes"), FormatError);
    EXPECT_TRUE(b.CurrentValue());
    b.SetStringValue(b.GetStringValue());
    EXPECT_TRUE(b.CurrentValue());
    b.SetStringValue(" FALSE ");
    EXPECT_FALSE(b.CurrentValue());

    auto& s = assets.Create<StringVariable>("s");
    // Strings are kept exactly as given: the outer spaces, which the bool reader ignores, and the
    // quotes must both survive.
    s.SetStringValue("  spaced \"text\" ");
    EXPECT_EQ(s.GetStringValue(), "  spaced \"text\" ");
}

TEST(VariableTextForm, VectorAndLightVariablesCannotBePersisted) {
    Engine::AssetRegistry assets;
    // Works through the untyped base, so one check serves the three types. The type name ends the
    // expected message, which shows that the error speaks of the concrete class.
    auto check = [](Variable<>& v, const std::string& typeName) {
        const std::string message =
            "Please implement this on Variable subsclass to support it's persisting: " + typeName;
        // A try block instead of EXPECT_THROW, because the message is compared too. The
        // ADD_FAILURE line is reached when nothing was thrown.
        try {
            v.GetStringValue();
            ADD_FAILURE() << typeName << " wrote a text";
        } catch (const NotImplementedError& e) {
            EXPECT_EQ(e.what(), message);
        }
        try {
            v.SetStringValue("0");
            ADD_FAILURE() << typeName << " read a text";
        } catch (const NotImplementedError& e) {
            EXPECT_EQ(e.what(), message);
        }
    };
    auto& v2 = assets.Create<Vector2Variable>("v2");
    auto& v3 = assets.Create<Vector3Variable>("v3");
    auto& light = assets.Create<LightVariable>("light");
    check(v2, "Vector2Variable");
    check(v3, "Vector3Variable");
    check(light, "LightVariable");
    EXPECT_FALSE(v2.SupportsRemoteSettings());
    EXPECT_FALSE(light.SupportsRemoteSettings());
}
