/*
 * Tells the map's final sub-level from one that only ends its level.
 */
#include "game/data/MapSubLevel.h"

#include "game/data/MapLevel.h"

namespace Data {

bool MapSubLevel::IsLast() const {
    return NextSubLevel == nullptr && (ParentLevel == nullptr || ParentLevel->NextLevel == nullptr);
}

}  // namespace Data
