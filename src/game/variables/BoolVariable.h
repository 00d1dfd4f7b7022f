#pragma once
#include "engine/platform/RemoteConfig.h"
#include "game/variables/Variable.h"

#include <string>
#include <string_view>

namespace Korvel::Variables {

class BoolVariable : public Variable<bool> {
public:
    // "True" or "False".
    static std::string ToText(bool value);
    // "true"/"false" in any case, surrounding white space ignored; FormatError otherwise.
    static bool Parse(std::string_view text);

    std::string GetStringValue() override { return ToText(_currentValue); }
    void SetStringValue(const std::string& value) override { HandleValueChange(Parse(value), false); }
    void SyncValue() override;
    bool SupportsRemoteSettings() const override { return true; }

    // Where the remote value for RemoteSettingsId comes from; Default until the services are up.
    Engine::RemoteValueSource GetValueSource() const;
};

}  // namespace Korvel::Variables
