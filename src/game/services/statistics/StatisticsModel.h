#pragma once
#include "engine/core/Json.h"
#include "game/variables/PersistableDataAsset.h"

#include <string>

namespace Services::Statistics {

// Lifetime figures of the company: never reset, not even by a new season.
class StatisticsModel final : public ::Variables::Source::Persistance::PersistableDataAsset {
public:
    struct Data {
        double CoinsEarned = 0;
        double CoinsSpent = 0;
        double GemsEarned = 0;
        double GemsSpent = 0;
        double TreesFelled = 0;
        double LogsSold = 0;
        double TrucksSent = 0;
        double SubLevelsCompleted = 0;
        double PlayTimeSeconds = 0;    // real time with the game open
        double VaultSecondsPaid = 0;   // time the vault filled, open or closed
        double BestIncomePerHour = 0;  // the best rate of the completed sub-levels, as the map shows it
        ENGINE_JSON_RECORD(Data, CoinsEarned, CoinsSpent, GemsEarned, GemsSpent, TreesFelled, LogsSold, TrucksSent,
                           SubLevelsCompleted, PlayTimeSeconds, VaultSecondsPaid, BestIncomePerHour)
    };

    Data Values;

    std::string GetKey() override { return "Statistics"; }
    void WriteKey(std::string& out) override { out.assign("Statistics"); }
    std::string GetStringValue() override { return WrittenText(*this); }
    void WriteStringValue(std::string& out) override;
    // Throws Engine::JsonError on a text that is not the record; a figure below 0 or not
    // finite becomes 0 (noted as a repair).
    void SetStringValue(const std::string& value) override;
    void ResetToDefaultValue() override { Values = Data{}; }
};

}  // namespace Services::Statistics
