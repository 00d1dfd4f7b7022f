#pragma once
#include "game/variables/Variable.h"

#include <string>
#include <string_view>

namespace Korvel::Variables {

class FloatVariable : public Variable<float> {
public:
    // The invariant general form with at most 7 significant digits: "0.1", "-2.5", "1E+10",
    // "1E-05", "NaN", "Infinity", "-Infinity".
    static std::string ToText(float value);
    // The invariant form back: optional sign, digits with "." and an optional exponent,
    // or NaN / Infinity; surrounding white space ignored. FormatError for anything else,
    // OverflowError past the float range.
    static float Parse(std::string_view text);

    std::string GetStringValue() override { return ToText(_currentValue); }
    void SetStringValue(const std::string& value) override { HandleValueChange(Parse(value), false); }
    // A remote text that is not a number is logged and leaves the value.
    void SyncValue() override;
    bool SupportsRemoteSettings() const override { return true; }
};

}  // namespace Korvel::Variables
