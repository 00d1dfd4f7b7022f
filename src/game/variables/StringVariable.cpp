/*
 * Takes a remote value's text as the variable's value, without parsing it.
 */
#include "game/variables/StringVariable.h"

namespace Korvel::Variables {

void StringVariable::SyncValue() {
    SyncFromRemote([](const Engine::RemoteConfigValue& v) { return v.StringValue; });
}

}  // namespace Korvel::Variables
