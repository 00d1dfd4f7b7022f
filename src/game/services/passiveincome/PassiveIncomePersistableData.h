#pragma once
#include "engine/core/Json.h"

namespace Services::PassiveIncome {

// The vault's saved record, under "passive_income". `Initilized` keeps the spelling that
// saves in the field already carry.
struct PassiveIncomePersistableData {
    bool Initilized = false;
    double VaultAmount = 0;
    double LastIncomeTimestamp = 0;
    ENGINE_JSON_RECORD(PassiveIncomePersistableData, Initilized, VaultAmount, LastIncomeTimestamp)
};

}  // namespace Services::PassiveIncome
