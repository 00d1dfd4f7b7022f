#pragma once
#include <string>
#include <string_view>

namespace Services {

// The game's one short number format for every amount shown to the player: "0", "999",
// "1.5K", "2.25M", "1aa" ... "10ed", "∞". Written by hand rather than through std::locale,
// which some machines lack; the separators come from the culture of the environment.
class PriceFormatter {
public:
    // The separators of a number culture. The views must outlive their use (the built-in
    // cultures point at literals).
    struct Culture {
        std::string_view Name;  // language code, e.g. "en", "de"
        std::string_view DecimalSeparator;
        std::string_view GroupSeparator;
    };

    static constexpr Culture English{"en", ".", ","};

    // How amounts of 1000 and more are written; smaller ones read the same in all three.
    // Kept in the save as an int, in this order.
    enum class Notation { Letters = 0, Scientific = 1, Engineering = 2 };
    static constexpr int NotationCount = 3;

    // The 24 letters of the large-number suffixes: the alphabet without n and w.
    static constexpr std::string_view AvailableCharacters = "abcdefghijklmopqrstuvxyz";

    // Rounds half away from zero, as the game's number formats always have: the value is
    // first taken to 15 significant decimal digits, so 1.005 shows as 1.01 even though the
    // double lies just below it.
    static std::string FormatPrice(double price, bool fixedDecimals);
    static std::string FormatPrice(double price, bool fixedDecimals, const Culture& culture);

    // The notation every FormatPrice uses from now on: "1.5K", "1.5e3", "1.5e3"; "123.4aa",
    // "1.23e14", "123.4e12". Read on each call, so every text formatted after a change follows it.
    static void SetNotation(Notation notation);
    static Notation CurrentNotation();
    // The notation saved as `value`; letters for a value we do not know.
    static Notation NotationFromInt(int value);

    // The culture that FormatPrice without a culture uses; read from the environment on first use.
    static const Culture& CurrentCulture();
    static void SetCultureForTests(const Culture& culture);
    // Reads the environment again (LC_ALL, then LC_NUMERIC, then LANG).
    static void ResetCulture();

    // The culture of a POSIX locale name such as "de_DE.UTF-8", "fr_FR@euro" or "C";
    // English for names we do not know.
    static const Culture& CultureFromLocaleName(std::string_view localeName);
    static const Culture& CultureFromEnvironment();
};

}  // namespace Services
