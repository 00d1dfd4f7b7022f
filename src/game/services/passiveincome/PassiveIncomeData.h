#pragma once
#include "engine/reactive/ReactiveProperty.h"
#include "game/services/passiveincome/PassiveIncomePersistableData.h"
#include "game/variables/PersistableDataAsset.h"

#include <string>

namespace Services::PassiveIncome {

// The vault: the coins waiting to be claimed, the time it was last filled and the current
// income rate (recomputed on every start, not saved).
class PassiveIncomeData final : public ::Variables::Source::Persistance::PersistableDataAsset {
public:
    bool IsInitialized = false;
    Engine::Rx::ReactiveProperty<double> PassiveIncomePerSecond{0.0};
    Engine::Rx::ReactiveProperty<double> VaultAmount{0.0};
    // UTC seconds, with fractions.
    double LastIncomeTimestamp = 0;

    // The key of its entry in the save; a golden save file in the tests pins it.
    static constexpr const char* SaveKey = "passive_income";
    std::string GetKey() override { return SaveKey; }
    void WriteKey(std::string& out) override { out.assign(SaveKey); }
    std::string GetStringValue() override { return WrittenText(*this); }
    void WriteStringValue(std::string& out) override;
    // Throws Engine::JsonError on a text that is not the record, or on amounts that are not
    // finite or below zero; the vault is then unchanged.
    void SetStringValue(const std::string& value) override;
    void ResetToDefaultValue() override;

private:
    PassiveIncomePersistableData _data;
};

}  // namespace Services::PassiveIncome
