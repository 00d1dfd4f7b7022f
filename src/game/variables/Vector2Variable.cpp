/*
 * Both text methods end in ThrowNotPersistable, which does not return, so GetStringValue needs no
 * return statement.
 */
#include "game/variables/Vector2Variable.h"

namespace Korvel::Variables {

std::string Vector2Variable::GetStringValue() { ThrowNotPersistable("Vector2Variable"); }

void Vector2Variable::SetStringValue(const std::string&) { ThrowNotPersistable("Vector2Variable"); }

}  // namespace Korvel::Variables
