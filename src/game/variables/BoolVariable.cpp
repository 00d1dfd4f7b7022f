/*
 * Converts a bool variable to and from text and connects it to remote config, both to sync its
 * value and to report where that value comes from.
 */
#include "game/variables/BoolVariable.h"

#include "engine/Runtime.h"
#include "game/variables/ServicesInit.h"
#include "game/variables/VariableErrors.h"

#include <fmt/format.h>

namespace Korvel::Variables {

std::string BoolVariable::ToText(bool value) { return value ? "True" : "False"; }

bool BoolVariable::Parse(std::string_view text) {
    std::string_view t = TrimWhiteSpace(text);
    if (EqualsIgnoreCase(t, "true")) return true;
    if (EqualsIgnoreCase(t, "false")) return false;
    // Quotes the text as given, before trimming, so stray white space stays visible in the error.
    throw FormatError(fmt::format("String {} was not recognized as a valid Boolean", QuoteForMessage(text)));
}

void BoolVariable::SyncValue() {
    SyncFromRemote([](const Engine::RemoteConfigValue& v) { return v.BooleanValue(); });
}

Engine::RemoteValueSource BoolVariable::GetValueSource() const {
    using ::Variables::Source::Utils::ServicesInit;
    // The runtime is tested first because the services are looked up through it, and remote config
    // is read only once they are initialised.
    if (!HasRuntime()) return Engine::RemoteValueSource::Default;
    ServicesInit& services = ServicesInit::Of(GetRuntime());
    if (!services.IsInitialized) return Engine::RemoteValueSource::Default;
    return services.RemoteConfig().GetValue(RemoteSettingsId).Source;
}

}  // namespace Korvel::Variables
