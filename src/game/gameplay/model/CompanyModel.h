#pragma once
#include "engine/core/Log.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "game/gameplay/model/CompanyModelData.h"
#include "game/gameplay/model/LumberjackRarity.h"
#include "game/services/companyattributes/CompanyAttributeGeneratorData.h"
#include "game/variables/PersistableDataAsset.h"

#include <string>
#include <vector>

namespace Game::Src::Analytics {
class StackedAnalyticsEvent;
}

namespace Gameplay::Model {

// The company's level and XP, the per-level tables (XP needed, level-up rewards) and the
// rarity rule of new workers. Levelling up is the level-up window's call: nothing here
// checks or pays.
class CompanyModel final : public Variables::Source::Persistance::PersistableDataAsset {
public:
    using GeneratorData = Services::CompanyAttributes::CompanyAttributeGeneratorData;

    Engine::Rx::ReactiveProperty<int> Level{1};
    Engine::Rx::ReactiveProperty<int> CurrentXp{0};

    CompanyModel();

    // Each follows Level.
    const Engine::Rx::ReadOnlyReactiveProperty<int>& XpNextLevel() const { return _xpNextLevelView; }
    const Engine::Rx::ReadOnlyReactiveProperty<double>& RewardPerLevelNormal() const { return _rewardNormalView; }
    const Engine::Rx::ReadOnlyReactiveProperty<double>& RewardPerLevelPremium() const { return _rewardPremiumView; }
    const Engine::Rx::ReadOnlyReactiveProperty<double>& RewardPerLevelAd() const { return _rewardAdView; }
    // Gems for resetting a worker's attribute points.
    const Engine::Rx::ReadOnlyReactiveProperty<int>& StatResetPrice() const { return _statResetPriceView; }

    bool CanLevelUp() const { return CurrentXp.Value() >= XpNextLevel().Value(); }
    // Only informative: levels past it read the last entries of every table.
    int MaxLevel() const { return int(_xpNeededPerLevelList.size()) + 1; }

    // No cap and no automatic level-up.
    void AddXp(int amount);
    // Level + 1, XP back to 0 (any surplus is dropped), one count of the level-up event.
    void LevelUp();
    void AddLevel() { LevelUp(); }
    // A quarter of the current requirement, rounded halves to even.
    void Add25PercentXp();

    LumberjackRarity GetRandomRarity() const;

    // Content wiring.
    void Configure(const GeneratorData& xpPerLevel, const GeneratorData& rewardsNormal,
                   const GeneratorData& rewardsPremium, const GeneratorData& rewardsAd, int statResetPrice,
                   Game::Src::Analytics::StackedAnalyticsEvent* levelUpEvent);
    void SetXpNeededPerLevelList(std::vector<int> list);
    void SetRewardLists(std::vector<double> normal, std::vector<double> premium, std::vector<double> ad);

    // Designer tools: regenerate one table from its generator data.
    void GenerateXpPerLevelData();
    void GeneratePerLevelNormalRewards();
    void GeneratePerLevelPremiumRewards();
    void GeneratePerLevelAdRewards();

    const std::vector<int>& XpNeededPerLevelList() const { return _xpNeededPerLevelList; }
    const std::vector<double>& RewardPerLevelNormalList() const { return _rewardPerLevelNormalList; }
    const std::vector<double>& RewardPerLevelPremiumList() const { return _rewardPerLevelPremiumList; }
    const std::vector<double>& RewardPerLevelAdList() const { return _rewardPerLevelAdList; }

    // Level L reads entry L - 1; past the end, the last entry. An empty table or a level
    // below 1 is logged and answers T{} or the first entry.
    template <typename T>
    static T GetValueFromListForLevel(int level, const std::vector<T>& list) {
        if (list.empty()) {
            Engine::Log::Error("Company - a level table is empty");
            return T{};
        }
        if (level < 1) {
            Engine::Log::Error("Company - no table entry for level {}", level);
            return list.front();
        }
        const size_t index = size_t(level - 1);
        return index < list.size() ? list[index] : list.back();
    }

    // The key of its entry in the save; a golden save file in the tests pins it.
    static constexpr const char* SaveKey = "Company";
    std::string GetKey() override { return SaveKey; }
    void WriteKey(std::string& out) override { out.assign(SaveKey); }
    std::string GetStringValue() override { return WrittenText(*this); }
    void WriteStringValue(std::string& out) override;
    // Throws Engine::JsonError on a text that is not the record, or a level below 1 or a
    // negative XP; the model is then unchanged.
    void SetStringValue(const std::string& value) override;
    void ResetToDefaultValue() override;

private:
    void RefreshLevelValues();

    std::vector<int> _xpNeededPerLevelList;
    std::vector<double> _rewardPerLevelNormalList;
    std::vector<double> _rewardPerLevelPremiumList;
    std::vector<double> _rewardPerLevelAdList;
    GeneratorData _xpPerLevel, _rewardsPerLevelNormal, _rewardsPerLevelPremium, _rewardsPerLevelAd;
    Game::Src::Analytics::StackedAnalyticsEvent* _companyLevelUpAnalyticsEvent = nullptr;
    CompanyModelData _data;

    Engine::Rx::ReactiveProperty<int> _statResetPrice{10};
    Engine::Rx::ReactiveProperty<int> _xpNextLevel{0};
    Engine::Rx::ReactiveProperty<double> _rewardNormal{0.0};
    Engine::Rx::ReactiveProperty<double> _rewardPremium{0.0};
    Engine::Rx::ReactiveProperty<double> _rewardAd{0.0};
    Engine::Rx::ReadOnlyReactiveProperty<int> _statResetPriceView;
    Engine::Rx::ReadOnlyReactiveProperty<int> _xpNextLevelView;
    Engine::Rx::ReadOnlyReactiveProperty<double> _rewardNormalView, _rewardPremiumView, _rewardAdView;
    // Declared last: ends before the properties it writes.
    Engine::Rx::CompositeDisposable _subscriptions;
};

}  // namespace Gameplay::Model
