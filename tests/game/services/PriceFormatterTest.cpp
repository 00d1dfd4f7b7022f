/*
 * Checks the text a price is turned into, across cultures, letter suffixes and exponent notations.
 * Tables pair a price with its exact expected text, and other tests derive the culture from locale
 * names or from environment variables. The notation and the current culture are shared static
 * state, so a test that changes them has to put them back, or later tests in the same process
 * would read different texts. Two tests also require that formatting allocates nothing on the
 * heap.
 */
#include "engine/reactive/AllocationCounter.h"
#include "game/services/PriceFormatter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using Services::PriceFormatter;

namespace {

const PriceFormatter::Culture& German() { return PriceFormatter::CultureFromLocaleName("de_DE.UTF-8"); }
// The region matters as well as the language: fr_FR groups with U+202F, while fr_CA groups with
// U+00A0.
const PriceFormatter::Culture& French() { return PriceFormatter::CultureFromLocaleName("fr_FR.UTF-8"); }

// One price and the text expected from each culture. The two texts of a row differ in their
// separators only, never in digits or suffix.
struct Case {
    double Price;
    bool Fixed;
    const char* English;
    const char* German;
};

// Every example of the format, its step boundaries and the rounding traps of binary doubles.
const Case Cases[] = {
    // Nothing, and less than nothing.
    {0, false, "0", "0"},
    {0, true, "0", "0"},
    {-5, false, "0", "0"},
    {-0.0, true, "0", "0"},
    {-1e308, true, "0", "0"},
    // Below 1000: "n0" or "0.00", halves away from zero.
    {12.5, true, "12.50", "12,50"},
    {12.5, false, "13", "13"},
    {0.4, false, "0", "0"},
    {0.5, false, "1", "1"},
    {2.5, false, "3", "3"},
    {1, false, "1", "1"},
    {0.004, true, "0.00", "0,00"},
    {0.005, true, "0.01", "0,01"},
    {0.125, true, "0.13", "0,13"},
    {5e-324, false, "0", "0"},
    {5e-324, true, "0.00", "0,00"},
    {1.005, true, "1.01", "1,01"},
    {2.675, true, "2.68", "2,68"},
    {1.015, true, "1.02", "1,02"},
    {999.4, false, "999", "999"},
    {999.5, false, "1,000", "1.000"},
    {999.99, true, "999.99", "999,99"},
    {999.995, true, "1000.00", "1000,00"},
    // Thousands: at most two decimals, trailing zeros and a bare point dropped.
    {1000, false, "1K", "1K"},
    {1000, true, "1.00K", "1,00K"},
    {1234, false, "1.23K", "1,23K"},
    {1234, true, "1.23K", "1,23K"},
    {1500, false, "1.5K", "1,5K"},
    {1500, true, "1.50K", "1,50K"},
    {1001, false, "1K", "1K"},
    {1005, false, "1.01K", "1,01K"},
    {2675, false, "2.68K", "2,68K"},
    {1100, false, "1.1K", "1,1K"},
    {999999, false, "1000K", "1000K"},
    {999999, true, "1000.00K", "1000,00K"},
    // Millions.
    {1e6, false, "1M", "1M"},
    {1234567, false, "1.23M", "1,23M"},
    {1235000, true, "1.24M", "1,24M"},
    {999999999, false, "1000M", "1000M"},
    // Two-letter suffixes from 1e9 on.
    {1e9, false, "1aa", "1aa"},
    {1.5e9, true, "1.50aa", "1,50aa"},
    {1e12, false, "1ab", "1ab"},
    {2.5e12, false, "2.5ab", "2,5ab"},
    {1e15, false, "1ac", "1ac"},
    {1e78, false, "1az", "1az"},
    {1e81, false, "1000az", "1000az"},
    {5e81, false, "5ba", "5ba"},
    {1e307, false, "10ed", "10ed"},
    // Past 1e307.
    {2e307, false, "\u221E", "\u221E"},
    {std::numeric_limits<double>::infinity(), true, "\u221E", "\u221E"},
    {std::numeric_limits<double>::quiet_NaN(), false, "0", "0"},
};

}  // namespace

TEST(PriceFormatter, FormatsEveryExampleInEnglishAndGerman) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(testing::Message() << c.Price << (c.Fixed ? " fixed" : ""));
        // Passing the culture explicitly keeps the result independent of the locale of the machine
        // running the test.
        EXPECT_EQ(PriceFormatter::FormatPrice(c.Price, c.Fixed, PriceFormatter::English), c.English);
        EXPECT_EQ(PriceFormatter::FormatPrice(c.Price, c.Fixed, German()), c.German);
    }
}

// nextafter gives the very next double above 1e307, so the two checks pin the limit to a single
// step: 1e307 itself still gets a number.
TEST(PriceFormatter, InfinityStartsJustAbove1e307) {
    EXPECT_EQ(PriceFormatter::FormatPrice(std::nextafter(1e307, 2e307), false, PriceFormatter::English), "\u221E");
    EXPECT_NE(PriceFormatter::FormatPrice(1e307, false, PriceFormatter::English), "\u221E");
}

TEST(PriceFormatter, SuffixesWalkTheTwentyFourLettersInPairs) {
    const std::string_view letters = PriceFormatter::AvailableCharacters;
    EXPECT_EQ(letters.size(), 24u);
    EXPECT_EQ(letters.find('n'), std::string_view::npos);
    EXPECT_EQ(letters.find('w'), std::string_view::npos);

    // 2.5e9 × 1000^n: the mantissa stays clear of the 1000 rounding edge.
    double price = 2.5e9;
    // The first letter advances once per 24 steps. For example n = 23 gives az, n = 24 gives ba,
    // and n = 99 gives 99 / 24 = 4 and 99 % 24 = 3, so ed. The last price is 2.5e306, still under
    // the limit of 1e307; one step more would not fit a double. The small errors of repeated
    // multiplication vanish when 2.5 is rounded to two decimals.
    for (int n = 0; n <= 99; ++n, price *= 1000) {
        SCOPED_TRACE(n);
        std::string expected = "2.5";
        expected += letters[size_t(n / 24)];
        expected += letters[size_t(n % 24)];
        EXPECT_EQ(PriceFormatter::FormatPrice(price, false, PriceFormatter::English), expected);
    }
}

// 999.5 is used because it rounds up to 1000 while still being below the thousands step. Smaller
// prices have no group to separate, and from 1000 on the suffix keeps the number short.
TEST(PriceFormatter, GroupsWithTheCultureSeparator) {
    EXPECT_EQ(PriceFormatter::FormatPrice(999.5, false, French()), "1\u202F000");
    EXPECT_EQ(PriceFormatter::FormatPrice(12.5, true, French()), "12,50");
    EXPECT_EQ(PriceFormatter::FormatPrice(999.5, false, PriceFormatter::CultureFromLocaleName("ru_RU.UTF-8")),
              "1\u00A0000");
    EXPECT_EQ(PriceFormatter::FormatPrice(999.5, false, PriceFormatter::CultureFromLocaleName("de_CH.UTF-8")),
              "1\u2019000");
    // Swiss German takes a point for decimals, unlike de_DE, so the region can change both
    // separators.
    EXPECT_EQ(PriceFormatter::FormatPrice(1.5e9, true, PriceFormatter::CultureFromLocaleName("de_CH.UTF-8")),
              "1.50aa");
}

// The rows fix the parsing rules: case is ignored, a dash works like an underscore, and whatever
// follows a dot or an at sign has no effect. A region can override its language, as es_MX does
// against es_ES. Names that match no known language, the empty one included, fall back to the
// English separators.
TEST(PriceFormatter, ReadsTheCultureFromLocaleNames) {
    struct NameCase {
        const char* Locale;
        const char* Decimal;
        const char* Group;
    };
    const NameCase cases[] = {
        {"de_DE.UTF-8", ",", "."},   {"de", ",", "."},          {"DE_de", ",", "."},
        {"de-AT", ",", "\u00A0"},    {"fr_FR@euro", ",", "\u202F"}, {"fr_CA.UTF-8", ",", "\u00A0"},
        {"es_ES.UTF-8", ",", "."},   {"es_MX.UTF-8", ".", ","}, {"it_IT", ",", "."},
        {"nl_NL.UTF-8", ",", "."},   {"pt_BR.UTF-8", ",", "."}, {"pt_PT.UTF-8", ",", "\u00A0"},
        {"ru_RU.UTF-8", ",", "\u00A0"}, {"en_US.UTF-8", ".", ","}, {"en_GB", ".", ","},
        {"C", ".", ","},             {"C.UTF-8", ".", ","},     {"POSIX", ".", ","},
        {"", ".", ","},              {"xx_YY.UTF-8", ".", ","}, {"ja_JP.UTF-8", ".", ","},
        {"d", ".", ","},             {"german", ".", ","},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.Locale);
        const auto& culture = PriceFormatter::CultureFromLocaleName(c.Locale);
        EXPECT_EQ(culture.DecimalSeparator, c.Decimal);
        EXPECT_EQ(culture.GroupSeparator, c.Group);
    }
}

namespace {

// Sets or clears the locale variables for one test and puts them back afterwards.
class LocaleEnvironment : public testing::Test {
protected:
    // Starts every test with none of the three variables set, so the machine's own locale cannot
    // decide a result. The value is copied into a string before unsetenv, because the pointer from
    // getenv may not survive the change. Entries are pushed in the order of Names, which TearDown
    // relies on.
    void SetUp() override {
        for (const char* name : Names) {
            const char* v = std::getenv(name);
            _saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < std::size(Names); ++i) {
            // A variable that was unset is removed again instead of being set to an empty string,
            // so code that looks for its presence sees what it saw before.
            if (_saved[i])
                ::setenv(Names[i], _saved[i]->c_str(), 1);
            else
                ::unsetenv(Names[i]);
        }
        // This comes after the variables are restored, so that the culture is next worked out from
        // the real environment and not from a test's values.
        PriceFormatter::ResetCulture();
    }
    static void Set(const char* name, const char* value) { ::setenv(name, value, 1); }
    // Reads the environment anew on each call, so a test can change a variable and see the effect
    // without resetting the culture.
    static std::string_view Decimal() { return PriceFormatter::CultureFromEnvironment().DecimalSeparator; }

    static constexpr const char* Names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

private:
    // Runs parallel to Names by index; nullopt means the variable was not set at all.
    std::vector<std::optional<std::string>> _saved;
};

}  // namespace

// Each step sets a stronger variable to a locale with the other decimal separator, so a flip in
// the result shows that the new one won. When LC_ALL becomes empty the answer is the point of
// LC_NUMERIC, not the comma of LANG, so the search goes on in order.
TEST_F(LocaleEnvironment, LcAllWinsThenLcNumericThenLang) {
    EXPECT_EQ(Decimal(), ".");  // nothing set: English
    Set("LANG", "de_DE.UTF-8");
    EXPECT_EQ(Decimal(), ",");
    Set("LC_NUMERIC", "en_US.UTF-8");
    EXPECT_EQ(Decimal(), ".");
    Set("LC_ALL", "fr_FR.UTF-8");
    EXPECT_EQ(Decimal(), ",");
    Set("LC_ALL", "");  // empty does not count
    EXPECT_EQ(Decimal(), ".");
}

TEST_F(LocaleEnvironment, TheTwoArgumentFormUsesTheCurrentCulture) {
    Set("LANG", "de_DE.UTF-8");
    // Drops any culture held from earlier, so that the LANG set above takes effect.
    PriceFormatter::ResetCulture();
    EXPECT_EQ(PriceFormatter::FormatPrice(1500, false), "1,5K");

    // LANG still names German at this point, so the culture set by hand has to win over the
    // environment. The reset in TearDown removes it again.
    PriceFormatter::SetCultureForTests(PriceFormatter::English);
    EXPECT_EQ(PriceFormatter::FormatPrice(1500, false), "1.5K");
    EXPECT_EQ(PriceFormatter::CurrentCulture().Name, "en");
}

TEST(PriceFormatter, FormatsWithoutTouchingTheHeap) {
    // Every text fits the string's inline buffer, even with a three-byte group separator.
    const double prices[] = {0, 12.5, 999.5, 999.995, 1234, 999999, 1.5e9, 1e81, 1e307, 2e307};
    for (double p : prices) {
        for (bool fixed : {false, true}) {
            // The guard is made anew for each pair and covers the culture lookup in French() too,
            // so that lookup must not allocate either. The streamed message is built only when the
            // check fails and so does not disturb the count.
            Engine::Testing::AllocationGuard guard;
            std::string a = PriceFormatter::FormatPrice(p, fixed, PriceFormatter::English);
            std::string b = PriceFormatter::FormatPrice(p, fixed, French());
            EXPECT_EQ(guard.Count(), 0u) << p << " " << a << " " << b;
        }
    }
}

// Scientific keeps one digit before the separator, engineering keeps exponents that are multiples
// of three. Both round first and then correct the exponent: 999500 is 9.995e5, rounds to 10.00 and
// becomes 1e6, while engineering still has 999.5e3. At 999995 the engineering mantissa also
// reaches 1000 and turns into 1e6, whereas letters stay at 1000K.
TEST(PriceFormatter, WritesEachNotation) {
    using N = PriceFormatter::Notation;
    const struct {
        double Price;
        bool Fixed;
        const char* Letters;
        const char* Scientific;
        const char* Engineering;
    } cases[] = {
        // Below 1000 every notation reads the same, negatives and NaN included.
        {0, false, "0", "0", "0"},
        {-5, false, "0", "0", "0"},
        {-1e300, false, "0", "0", "0"},
        {std::nan(""), false, "0", "0", "0"},
        {7, false, "7", "7", "7"},
        {12.5, true, "12.50", "12.50", "12.50"},
        {999.4, false, "999", "999", "999"},
        {999.5, false, "1,000", "1,000", "1,000"},  // rounds to 1000 but was below it
        {999.5, true, "999.50", "999.50", "999.50"},
        // From 1000 on: two decimals at most, the same rounding as the letters.
        {1000, false, "1K", "1e3", "1e3"},
        {1000, true, "1.00K", "1.00e3", "1.00e3"},
        {1234, false, "1.23K", "1.23e3", "1.23e3"},
        {1235, false, "1.24K", "1.24e3", "1.24e3"},  // half away from zero
        {12345, false, "12.35K", "1.23e4", "12.35e3"},
        {123456, false, "123.46K", "1.23e5", "123.46e3"},
        {999499, false, "999.5K", "9.99e5", "999.5e3"},
        {999500, false, "999.5K", "1e6", "999.5e3"},
        {999995, false, "1000K", "1e6", "1e6"},  // a carry moves the exponent on
        {9995, true, "10.00K", "1.00e4", "10.00e3"},
        {1e6, false, "1M", "1e6", "1e6"},
        {1.5e9, false, "1.5aa", "1.5e9", "1.5e9"},
        {1.23e15, false, "1.23ac", "1.23e15", "1.23e15"},
        {123e12, false, "123ab", "1.23e14", "123e12"},
        {1e100, false, "10bg", "1e100", "10e99"},
        {1e300, false, "1000ea", "1e300", "1e300"},  // letters: the step is picked before rounding
        {1e307, false, "10ed", "1e307", "10e306"},
        // Past the largest value the game writes, and the largest a double holds.
        {2e307, false, "\u221E", "\u221E", "\u221E"},
        {DBL_MAX, false, "\u221E", "\u221E", "\u221E"},
        {HUGE_VAL, false, "\u221E", "\u221E", "\u221E"},
    };
    for (const auto& c : cases) {
        // The notation is a global switch and not an argument, so it is set right before each
        // call.
        PriceFormatter::SetNotation(N::Letters);
        EXPECT_EQ(PriceFormatter::FormatPrice(c.Price, c.Fixed, PriceFormatter::English), c.Letters) << c.Price;
        PriceFormatter::SetNotation(N::Scientific);
        EXPECT_EQ(PriceFormatter::FormatPrice(c.Price, c.Fixed, PriceFormatter::English), c.Scientific) << c.Price;
        PriceFormatter::SetNotation(N::Engineering);
        EXPECT_EQ(PriceFormatter::FormatPrice(c.Price, c.Fixed, PriceFormatter::English), c.Engineering) << c.Price;
    }
    // The culture's decimal separator holds in every notation.
    PriceFormatter::SetNotation(N::Engineering);
    EXPECT_EQ(PriceFormatter::FormatPrice(12345, false, German()), "12,35e3");
    PriceFormatter::SetNotation(N::Scientific);
    EXPECT_EQ(PriceFormatter::FormatPrice(12345, false, German()), "1,23e4");
    // Leaves the letters in force, which the other tests expect without setting them.
    PriceFormatter::SetNotation(N::Letters);
}

TEST(PriceFormatter, ReadsTheSavedNotationAndLettersForAnyOtherNumber) {
    using N = PriceFormatter::Notation;
    EXPECT_EQ(PriceFormatter::NotationFromInt(0), N::Letters);
    EXPECT_EQ(PriceFormatter::NotationFromInt(1), N::Scientific);
    EXPECT_EQ(PriceFormatter::NotationFromInt(2), N::Engineering);
    // Takes the neighbours on both sides of the valid range and the two extremes of int, where a
    // plain cast would give a value that is no enumerator.
    for (int other : {-1, 3, INT32_MIN, INT32_MAX}) EXPECT_EQ(PriceFormatter::NotationFromInt(other), N::Letters) << other;
}

TEST(PriceFormatter, ExponentNotationsFormatWithoutTouchingTheHeap) {
    // Includes 999995 for the path where rounding carries into the exponent, and DBL_MAX for the
    // infinity sign.
    const double prices[] = {1234, 999995, 1.23e15, 1e300, 1e307, DBL_MAX};
    for (PriceFormatter::Notation n : {PriceFormatter::Notation::Scientific, PriceFormatter::Notation::Engineering}) {
        PriceFormatter::SetNotation(n);
        for (double p : prices)
            for (bool fixed : {false, true}) {
                Engine::Testing::AllocationGuard guard;
                // This form also fetches the current culture, so finding it falls under the
                // no-allocation rule as well.
                std::string a = PriceFormatter::FormatPrice(p, fixed);
                EXPECT_EQ(guard.Count(), 0u) << p << " " << a;
            }
    }
    PriceFormatter::SetNotation(PriceFormatter::Notation::Letters);
}
