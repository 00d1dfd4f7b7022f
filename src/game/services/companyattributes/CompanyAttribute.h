#pragma once
#include "engine/core/Log.h"
#include "engine/reactive/ReactiveProperty.h"
#include "game/services/companyattributes/CompanyAttributeData.h"
#include "game/services/companyattributes/CompanyAttributeGenerator.h"
#include "game/services/companyattributes/CompanyAttributeGeneratorData.h"
#include "game/variables/PersistableDataAsset.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Services {
class Currency;
}

namespace Services::CompanyAttributes {

// `CompanyAttribute<>` is the untyped upgrade the lists and windows see; `CompanyAttribute<T>`
// adds the effect table of T.
template <typename T = void>
class CompanyAttribute;

// A company upgrade: a level from 1 and, per level L, the company level and the coins the
// upgrade from L costs.
template <>
class CompanyAttribute<void> : public ::Variables::Source::Persistance::PersistableDataAsset {
public:
    Engine::Rx::ReactiveProperty<int> Level{1};
    std::string Name;
    std::string Icon;
    std::string Description;
    std::string Units;

    virtual int MaxLevel() const = 0;

    int GetPrice() const { return GetValueFromList(Level.Value(), _price); }
    // -1 means the current level.
    int GetCompanyLevelNeeded(int level) const { return GetValueFromList(Current(level), _companyLevelNeeded); }

    // Below the top level and allowed at this company level; the coins are a separate check.
    bool CanBeUpgradedAt(int companyLevel) const {
        return Level.Value() < MaxLevel() && companyLevel >= GetCompanyLevelNeeded(-1);
    }
    // With the price read first: when the coins cover it, one level up and the price paid.
    // Short coins refuse silently.
    bool TryBuy(Currency& coins);

    // Entry min(level - 1, entries - 1). An empty table or a level below 1 is logged and
    // answers T{} or the first entry.
    template <typename TE>
    static TE GetValueFromList(int level, const std::vector<TE>& list) {
        if (list.empty()) {
            Engine::Log::Error("Company upgrades - a level table is empty");
            return TE{};
        }
        if (level < 1) {
            Engine::Log::Error("Company upgrades - no table entry for level {}", level);
            return list.front();
        }
        return list[std::min(size_t(level - 1), list.size() - 1)];
    }

    // Content wiring.
    void SetPersistenceId(std::string id) { _persistenceId = std::move(id); }
    void SetCompanyLevelNeeded(std::vector<int> table) { _companyLevelNeeded = std::move(table); }
    void SetPrices(std::vector<int> table) { _price = std::move(table); }
    const std::vector<int>& CompanyLevelNeededTable() const { return _companyLevelNeeded; }
    const std::vector<int>& PriceTable() const { return _price; }

    std::string GetKey() override { return _persistenceId; }
    void WriteKey(std::string& out) override { out.assign(_persistenceId); }
    std::string GetStringValue() override { return WrittenText(*this); }
    void WriteStringValue(std::string& out) override;
    // Throws Engine::JsonError on a text that is not the record or a level below 1; the
    // level is then unchanged.
    void SetStringValue(const std::string& value) override;
    void ResetToDefaultValue() override { Level.SetValue(1); }

protected:
    int Current(int level) const { return level == -1 ? Level.Value() : level; }

    std::string _persistenceId;
    std::vector<int> _companyLevelNeeded;
    std::vector<int> _price;
    CompanyAttributeData _companyAttributeData;
};

// An upgrade whose effect is a T (int or double) per level.
template <typename T>
class CompanyAttribute : public CompanyAttribute<void> {
public:
    using ValueType = T;

    int MaxLevel() const override { return int(std::min(_effect.size(), _companyLevelNeeded.size())); }

    // -1 means the current level; past the table, the last entry.
    T GetEffect(int level) const { return GetValueFromList(Current(level), _effect); }

    void SetGeneratorData(const CompanyAttributeGeneratorData& levelNeeded, const CompanyAttributeGeneratorData& price,
                          const CompanyAttributeGeneratorData& effect) {
        _levelNeededData = levelNeeded;
        _priceData = price;
        _effectData = effect;
    }
    void SetEffects(std::vector<T> table) { _effect = std::move(table); }
    const std::vector<T>& EffectTable() const { return _effect; }

    // Designer tools. Every table is as long as the effect generator's Count says.
    void GenerateCompanyLevelNeeded() {
        CompanyAttributeGenerator::GenerateData(_levelNeededData, _companyLevelNeeded, _effectData.Count);
    }
    void GeneratePrices() { CompanyAttributeGenerator::GenerateData(_priceData, _price, _effectData.Count); }

protected:
    void GenerateEffectTable() { CompanyAttributeGenerator::GenerateData(_effectData, _effect, _effectData.Count); }

    std::vector<T> _effect;
    CompanyAttributeGeneratorData _levelNeededData;
    CompanyAttributeGeneratorData _priceData;
    CompanyAttributeGeneratorData _effectData;
};

}  // namespace Services::CompanyAttributes
