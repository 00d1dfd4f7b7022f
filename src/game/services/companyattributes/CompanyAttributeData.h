#pragma once
#include "engine/core/Json.h"

namespace Services::CompanyAttributes {

// An upgrade's saved record, under the upgrade's persistence id.
struct CompanyAttributeData {
    int Level = 1;
    ENGINE_JSON_RECORD(CompanyAttributeData, Level)
};

}  // namespace Services::CompanyAttributes
