/*
 * Both text methods end in ThrowNotPersistable, which does not return, so GetStringValue needs no
 * return statement.
 */
#include "game/variables/Vector3Variable.h"

namespace Korvel::Variables {

std::string Vector3Variable::GetStringValue() { ThrowNotPersistable("Vector3Variable"); }

void Vector3Variable::SetStringValue(const std::string&) { ThrowNotPersistable("Vector3Variable"); }

}  // namespace Korvel::Variables
