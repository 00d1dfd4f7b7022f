/*
 * Checks the formatter that fills label patterns with values, where a placeholder holds an index
 * and optionally a width and a number format. Most cases sit in one table of pattern, single value
 * and expected text; the other tests cover several arguments, special numbers, malformed patterns
 * and separators. The culture is static state in PriceFormatter, so the fixture sets English
 * before each test and resets it afterwards.
 */
#include "game/services/PriceFormatter.h"
#include "game/utils/LabelFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Utils::LabelFormat;

namespace {

class LabelFormatTest : public ::testing::Test {
protected:
    void SetUp() override { Services::PriceFormatter::SetCultureForTests(Services::PriceFormatter::English); }
    void TearDown() override { Services::PriceFormatter::ResetCulture(); }
};

// The type of Value matters as much as its number: a float and a double are shown with different
// numbers of digits.
struct Case {
    const char* Pattern;
    LabelFormat::Arg Value;
    const char* Expected;
};

TEST_F(LabelFormatTest, TheGamesLabelPatterns) {
    // Some traces: 1.005 is stored slightly below that value, yet shows as 1.01 because rounding
    // starts from its decimal digits. In "-{0:0}" the minus is plain text, so 0.4 gives "-0",
    // whereas -0.4 under "{0:0}" loses its sign. With three sections, -1.25 takes the second and
    // shows no minus, and 0.01 rounds to 0.0 in the first and therefore moves to the third.
    const std::vector<Case> cases = {
        // Halves go away from zero on the 15-digit value, not to even on the binary one.
        {"{0:0.0}s", 0.25, "0.3s"},
        {"{0:0.0}s", 0.35f, "0.4s"},
        {"{0:0.0}s", 12.0, "12.0s"},
        {"-{0:0}", 2.5, "-3"},
        {"-{0:0}", 3.5, "-4"},
        {"-{0:0}", 0.4, "-0"},
        {"{0:0}", -2.5, "-3"},
        {"{0:0}", -0.4, "0"},  // no sign on a value that rounds to zero
        {"{0}xp", 25, "25xp"},
        {"{0}xp", 1.5f, "1.5xp"},
        {"+{0:0.##}", 1.005, "+1.01"},
        {"+{0:0.##}", 2.0, "+2"},
        {"+{0:0.##}", 0.125f, "+0.13"},
        {"{0:#0}%", 7.0, "7%"},
        {"{0:#0}%", 0.0, "0%"},
        {"{0:#0}%", 99.5, "100%"},
        {"Lv.{0}", 12, "Lv.12"},
        {"{0:00}", 7, "07"},
        {"{0:#}", 0, ""},
        {"{0:#.##}", 0.3, ".3"},
        {"{0:#,##0}", 1234567, "1,234,567"},
        {"{0:0,}", 12345.0, "12"},  // a comma before the end scales by 1000
        {"{0:0%}", 0.125, "13%"},
        {"{0:0.0;(0.0);zero}", -1.25, "(1.3)"},
        {"{0:0.0;(0.0);zero}", 0.01, "zero"},
        {"{0:'#'0}", 5, "#5"},
        {"{0:\\#0}", 5, "#5"},
        {"{0:00-00}", 1234, "12-34"},
        {"{0:0}", 123456789, "123456789"},
        // General format: floats keep 7 significant digits, doubles 15.
        {"{0}", 12345678.0f, "1.234568E+07"},
        {"{0}", 12345678.0, "12345678"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", 0.1 + 0.2, "0.3"},
        {"{0}", 0.00001, "1E-05"},
        {"{0}", 1e15, "1E+15"},
        {"{0}", -2.5f, "-2.5"},
        {"{0}", 0.0f, "0"},
        {"{0:G3}", 1234.5, "1.23E+03"},
        // Standard formats.
        {"{0:F1}", 0.25, "0.3"},
        {"{0:N0}", 1234.5, "1,235"},
        {"{0:N2}", 1234.5, "1,234.50"},
        {"{0:D3}", 7, "007"},
        {"{0:P0}", 0.5, "50 %"},
        // Text and layout.
        {"{0}", "Bob", "Bob"},
        {"{{{0}}}", 3, "{3}"},
        {"[{0,4}]", 7, "[   7]"},
        {"[{0,-4}]", 7, "[7   ]"},
    };
    for (const Case& c : cases) EXPECT_EQ(LabelFormat::FormatList(c.Pattern, {c.Value}), c.Expected) << c.Pattern;
}

TEST_F(LabelFormatTest, SeveralArguments) {
    EXPECT_EQ(LabelFormat::Format("{0}/{1}", 24, 5), "24/5");
    EXPECT_EQ(LabelFormat::Format("{0}h {1}m", 7, 5), "7h 5m");
    // Arguments are picked by index, not by place in the pattern. Rounding 2.25 to even would give
    // 2.2 here.
    EXPECT_EQ(LabelFormat::Format("{1} of {0:0.0}", 2.25, "Bob"), "Bob of 2.3");
}

TEST_F(LabelFormatTest, OddNumbersShowTheirNames) {
    EXPECT_EQ(LabelFormat::Format("{0:0.0}", std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(LabelFormat::Format("{0}", std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(LabelFormat::Format("{0}", -std::numeric_limits<double>::infinity()), "-Infinity");
    // The double nearest 1e300 has other digits further down; the output fills those places with
    // zeros.
    EXPECT_EQ(LabelFormat::Format("{0:0}", 1e300), std::string("1") + std::string(300, '0'));
}

TEST_F(LabelFormatTest, BrokenPatternsShowAsWritten) {
    // "{1}" is well formed but points past the only argument, and is treated like the malformed
    // ones: the whole pattern comes back and nothing is thrown.
    for (const char* pattern : {"{1}", "{0", "x}", "{a}", "{}", "{0,x}"})
        EXPECT_EQ(LabelFormat::Format(pattern, 5), pattern) << pattern;
}

TEST_F(LabelFormatTest, SeparatorsFollowTheCulture) {
    Services::PriceFormatter::SetCultureForTests({"de", ",", "."});
    // In the pattern the comma still means grouping and the dot the decimal point; only the output
    // changes to the culture's signs.
    EXPECT_EQ(LabelFormat::Format("{0:#,##0.0}", 1234.25), "1.234,3");
    EXPECT_EQ(LabelFormat::Format("{0}", 1.5f), "1,5");
}

}  // namespace
