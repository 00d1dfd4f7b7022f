#pragma once
#include "game/variables/Variable.h"

#include <string>

namespace Korvel::Variables {

class StringVariable : public Variable<std::string> {
public:
    // The text is the value, both ways.
    std::string GetStringValue() override { return _currentValue; }
    void SetStringValue(const std::string& value) override { HandleValueChange(value, false); }
    void SyncValue() override;
    bool SupportsRemoteSettings() const override { return true; }
};

}  // namespace Korvel::Variables
