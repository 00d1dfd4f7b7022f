#pragma once
#include "engine/core/Color.h"
#include "engine/core/Json.h"
#include "engine/reactive/ReactiveProperty.h"
#include "game/variables/PersistableDataAsset.h"

#include <string>

namespace Services {

struct CurrencyData {
    double Amount = 0;
    ENGINE_JSON_RECORD(CurrencyData, Amount)
};

// A balance of coins or gems. Money is added only through AddMoneySafe; a spender checks
// Amount >= price and then sets Amount to Amount - price.
class Currency : public ::Variables::Source::Persistance::PersistableDataAsset {
public:
    static constexpr double MaxBalance = 2e307;

    Engine::Rx::ReactiveProperty<double> Amount{0.0};
    std::string InTextActiveToken = "$";
    std::string InTextInactiveToken = "$";
    Engine::Color TextColor;

    void Configure(std::string id, double startAmount) {
        _id = std::move(id);
        _startAmount = startAmount;
    }
    const std::string& Id() const { return _id; }
    double StartAmount() const { return _startAmount; }

    // Keeps a balance from growing into infinity: past the cap the addition is dropped.
    void AddMoneySafe(double amount);
    bool CanAfford(double price) const { return Amount.Value() >= price; }
    // Takes a price the caller checked with CanAfford; the statistics count it as spent.
    void Spend(double price);

    std::string GetKey() override { return _id; }
    void WriteKey(std::string& out) override { out.assign(_id); }
    std::string GetStringValue() override { return WrittenText(*this); }
    void WriteStringValue(std::string& out) override;
    void SetStringValue(const std::string& value) override;
    void ResetToDefaultValue() override { Amount.SetValue(_startAmount); }

protected:
    void OnEnable() override { Amount.SetValue(_startAmount); }

private:
    double _startAmount = 0;
    std::string _id;
    CurrencyData _data;
};

}  // namespace Services
