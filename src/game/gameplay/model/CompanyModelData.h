#pragma once
#include "engine/core/Json.h"

namespace Gameplay::Model {

// The company's saved record, under the key "Company".
struct CompanyModelData {
    int Level = 1;
    int Xp = 0;
    ENGINE_JSON_RECORD(CompanyModelData, Level, Xp)
};

}  // namespace Gameplay::Model
