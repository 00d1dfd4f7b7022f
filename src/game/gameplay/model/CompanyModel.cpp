/*
 * Keeps the company's level and XP and republishes the four table values that belong to the
 * current level. A change of Level runs RefreshLevelValues through the constructor's subscription,
 * and each method that replaces a table runs it directly. Configure stores the generator data that
 * the Generate methods turn into tables, so it comes before them. Saving copies the live values
 * into the record and writes that as JSON, while loading checks a parsed record before touching
 * the live values.
 */
#include "game/gameplay/model/CompanyModel.h"

#include "engine/Runtime.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "game/analytics/StackedAnalyticsEvent.h"
#include "game/services/companyattributes/CompanyAttributeGenerator.h"
#include "game/variables/JsonHelper.h"

#include <limits>

namespace Gameplay::Model {

using Korvel::Variables::Utils::JsonHelper;
using Services::CompanyAttributes::CompanyAttributeGenerator;

namespace {
// Tables are empty until content fills them; that is not worth a log line.
template <typename T>
T LookUp(int level, const std::vector<T>& list) {
    // The test has to come first, because GetValueFromListForLevel logs an error for an empty
    // table.
    return list.empty() ? T{} : CompanyModel::GetValueFromListForLevel(level, list);
}
}  // namespace

CompanyModel::CompanyModel()
    : _statResetPriceView(_statResetPrice.AsReadOnly()),
      _xpNextLevelView(_xpNextLevel.AsReadOnly()),
      _rewardNormalView(_rewardNormal.AsReadOnly()),
      _rewardPremiumView(_rewardPremium.AsReadOnly()),
      _rewardAdView(_rewardAd.AsReadOnly()) {
    // The first subscriber of Level: anyone told of a new level already reads its values.
    _subscriptions.Add(Level.Subscribe([this](const int&) { RefreshLevelValues(); }));
}

// Runs on a new level and after a table change. The second case needs the direct call, as Level
// itself does not change then.
void CompanyModel::RefreshLevelValues() {
    const int level = Level.Value();
    _xpNextLevel.SetValue(LookUp(level, _xpNeededPerLevelList));
    _rewardNormal.SetValue(LookUp(level, _rewardPerLevelNormalList));
    _rewardPremium.SetValue(LookUp(level, _rewardPerLevelPremiumList));
    _rewardAd.SetValue(LookUp(level, _rewardPerLevelAdList));
}

// The sum is taken in long long so that it cannot overflow, then held to the int range. With
// 2147483600 XP, adding 100 gives 2147483700, which is stored as 2147483647.
void CompanyModel::AddXp(int amount) {
    const long long sum = (long long)CurrentXp.Value() + amount;
    const long long top = std::numeric_limits<int>::max();
    const long long bottom = std::numeric_limits<int>::min();
    CurrentXp.SetValue(int(sum > top ? top : (sum < bottom ? bottom : sum)));
}

// Level is set before the XP, so whoever is told of the XP reset already reads the new level's
// requirement. At the largest int the level stays put, but the XP is still cleared and the event
// still counted.
void CompanyModel::LevelUp() {
    if (Level.Value() < std::numeric_limits<int>::max()) Level.SetValue(Level.Value() + 1);
    CurrentXp.SetValue(0);
    if (_companyLevelUpAnalyticsEvent)
        _companyLevelUpAnalyticsEvent->MarkEvent();
    else
        Engine::Log::Error("Company - the level-up analytics event is missing");
}

void CompanyModel::Add25PercentXp() {
    // A requirement of 250 gives 62.5, which is rounded to the even 62. With an empty XP table the
    // requirement is 0 and nothing is added.
    AddXp(CompanyAttributeGenerator::RoundToInt(double(XpNextLevel().Value()) * 0.25));
}

// One draw is compared with rising limits, so each limit belongs to the rarity after it: exactly
// 0.4 is Uncommon. For an even draw from 0 to 1 the shares are 40, 20, 20 and 20 percent.
// Legendary is never returned.
LumberjackRarity CompanyModel::GetRandomRarity() const {
    const float r = GetRuntime().GetRandom().Value();
    if (r < 0.4f) return LumberjackRarity::Common;
    if (r < 0.6f) return LumberjackRarity::Uncommon;
    if (r < 0.8f) return LumberjackRarity::Rare;
    return LumberjackRarity::Epic;
}

// Stores the generator data without building tables from it; the lists keep their content until a
// Generate method or a setter runs. The event is held as a plain pointer and has to outlive its
// use in LevelUp.
void CompanyModel::Configure(const GeneratorData& xpPerLevel, const GeneratorData& rewardsNormal,
                             const GeneratorData& rewardsPremium, const GeneratorData& rewardsAd, int statResetPrice,
                             Game::Src::Analytics::StackedAnalyticsEvent* levelUpEvent) {
    _xpPerLevel = xpPerLevel;
    _rewardsPerLevelNormal = rewardsNormal;
    _rewardsPerLevelPremium = rewardsPremium;
    _rewardsPerLevelAd = rewardsAd;
    _statResetPrice.SetValue(statResetPrice);
    _companyLevelUpAnalyticsEvent = levelUpEvent;
}

void CompanyModel::SetXpNeededPerLevelList(std::vector<int> list) {
    _xpNeededPerLevelList = std::move(list);
    RefreshLevelValues();
}

void CompanyModel::SetRewardLists(std::vector<double> normal, std::vector<double> premium, std::vector<double> ad) {
    // All three tables are in place before the refresh, so no observer sees a new normal reward
    // beside an old premium table.
    _rewardPerLevelNormalList = std::move(normal);
    _rewardPerLevelPremiumList = std::move(premium);
    _rewardPerLevelAdList = std::move(ad);
    RefreshLevelValues();
}

void CompanyModel::GenerateXpPerLevelData() {
    // Builds the table from the data that Configure stored, and the refresh then publishes the
    // current level's entry.
    CompanyAttributeGenerator::GenerateData(_xpPerLevel, _xpNeededPerLevelList);
    RefreshLevelValues();
}

void CompanyModel::GeneratePerLevelNormalRewards() {
    CompanyAttributeGenerator::GenerateData(_rewardsPerLevelNormal, _rewardPerLevelNormalList);
    RefreshLevelValues();
}

void CompanyModel::GeneratePerLevelPremiumRewards() {
    CompanyAttributeGenerator::GenerateData(_rewardsPerLevelPremium, _rewardPerLevelPremiumList);
    RefreshLevelValues();
}

void CompanyModel::GeneratePerLevelAdRewards() {
    CompanyAttributeGenerator::GenerateData(_rewardsPerLevelAd, _rewardPerLevelAdList);
    RefreshLevelValues();
}

void CompanyModel::WriteStringValue(std::string& out) {
    _data.Level = Level.Value();
    _data.Xp = CurrentXp.Value();
    // AppendJson adds to the end, so text left in the caller's buffer has to go first.
    out.clear();
    Engine::AppendJson(out, _data);
}

void CompanyModel::SetStringValue(const std::string& value) {
    auto data = JsonHelper::ObjectFromJson<CompanyModelData>(value);
    // Level 1 is the first table entry; there is nothing below it.
    if (data.Level < 1) throw Engine::JsonError("the company level must be at least 1");
    if (data.Xp < 0) throw Engine::JsonError("the company XP must not be negative");
    // Both checks are behind us here, so a refused record has changed nothing. Level goes first
    // for the same reason as in LevelUp.
    _data = data;
    Level.SetValue(_data.Level);
    CurrentXp.SetValue(_data.Xp);
}

// Only the progress is reset; the tables, the generator data and the reset price stay.
void CompanyModel::ResetToDefaultValue() {
    Level.SetValue(1);
    CurrentXp.SetValue(0);
}

}  // namespace Gameplay::Model
