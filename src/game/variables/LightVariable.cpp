/*
 * Both text conversions go straight to ThrowNotPersistable, without touching the stored light.
 */
#include "game/variables/LightVariable.h"

namespace Korvel::Variables {

std::string LightVariable::GetStringValue() { ThrowNotPersistable("LightVariable"); }

void LightVariable::SetStringValue(const std::string&) { ThrowNotPersistable("LightVariable"); }

}  // namespace Korvel::Variables
