#pragma once
#include "game/variables/Variable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Korvel::Variables {

class IntVariable : public Variable<int32_t> {
public:
    // Decimal digits, "-" before negative values.
    static std::string ToText(int32_t value);
    // An optional sign and decimal digits, surrounding white space ignored. FormatError for
    // anything else, OverflowError outside the 32-bit range.
    static int32_t Parse(std::string_view text);
    // The low 32 bits of a 64-bit value, as the remote sync keeps them.
    static int32_t Low32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

    std::string GetStringValue() override { return ToText(_currentValue); }
    void SetStringValue(const std::string& value) override { HandleValueChange(Parse(value), false); }
    void SyncValue() override;
    bool SupportsRemoteSettings() const override { return true; }
};

}  // namespace Korvel::Variables
