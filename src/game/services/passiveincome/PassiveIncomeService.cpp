/*
 * Turns clock time into vault coins. The income rate is worked out at start and again when a
 * sub-level, the boost or the season changes, and is stored in the shared PassiveIncomeData; every
 * frame Fill multiplies that stored rate by the seconds since the last stamp and caps the sum. The
 * first fill of a run also covers the time away, so it records a report that Update later shows as
 * a toast.
 */
#include "game/services/passiveincome/PassiveIncomeService.h"
#include "game/services/statistics/StatisticEvent.h"

#include "engine/scene/GameObject.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "game/data/MapLevelsList.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/services/Currency.h"
#include "game/services/PriceFormatter.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/services/passiveincome/PassiveIncomeData.h"
#include "game/services/season/SeasonModel.h"
#include "game/ui/windows/ToastMessage.h"
#include "game/ui/windows/WindowManager.h"
#include "game/utils/Constants.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Services::PassiveIncome {

using Services::LevelProgress::LevelProgressState;

// With no upgrade the capacity is 0, so Fill can add nothing. An effect of 500 gives room for 1000
// coins.
double PassiveIncomeService::Capacity(const Services::CompanyAttributes::DoubleCompanyAttribute* vaultCapacity) {
    return vaultCapacity ? 2 * vaultCapacity->GetEffect(-1) : 0;
}

// The break leaves only the inner loop, so a gap in one level does not stop the next level from
// counting. With sub-levels earning 1, 2 and 4 where the second is not completed, and another
// level with one completed sub-level earning 3, the sum is 1 + 3 = 4; a boost of 1.5 makes it 2 x
// 4 x 1.5 = 12 per second.
double PassiveIncomeService::ComputeRate(const Data::MapLevelsList& map,
                                         const Services::LevelProgress::LevelProgressService& progress, float boost) {
    double sum = 0;
    for (const Data::MapLevel* level : map.Levels)
        for (const Data::MapSubLevel* sub : level->SubLevels) {
            // A sub-level done out of order earns nothing until the ones before it are done.
            if (progress.GetSubLevelProgressState(*sub) != LevelProgressState::Completed) break;
            sum += sub->PassiveIncomePerSecond;
        }
    return 2 * sum * double(boost);
}

std::string PassiveIncomeService::AwayText(const AwayReport& report, const std::string& coinToken) {
    // Part seconds are dropped and hours do not roll over into days: 7500 s reads 2h 5m, 100000 s
    // reads 27h 46m.
    const long total = long(report.Seconds);
    return fmt::format("While you were away for {}h {}m the vault gained {} {}", total / 3600, total / 60 % 60,
                       Services::PriceFormatter::FormatPrice(report.Coins, false), coinToken);
}

void PassiveIncomeService::Start() {
    // The first fill pays the whole time away at the stored rate, so the rate has to be right
    // before it.
    RecalculatePassiveIncome();
    if (_s.LevelProgressService)
        Disposables().Add(_s.LevelProgressService->SubLevelProgressChanged().Subscribe(
            [this](const Data::MapSubLevel* const&) { RecalculatePassiveIncome(); }));
    // A bought boost shows in the rate at once, not only after the next sub-level.
    if (_s.PassiveIncomeBoost)
        Disposables().Add(_s.PassiveIncomeBoost->Level.Subscribe([this](const int&) { RecalculatePassiveIncome(); }));
    if (_s.Season)
        Disposables().Add(_s.Season->IncomeMultiplier.Subscribe([this](const double&) { RecalculatePassiveIncome(); }));
}

// Fill goes first because its first call decides whether a notice is due.
void PassiveIncomeService::Update() {
    Fill(GetRuntime().Clock().Now());
    if (_noticePending && (!_s.LevelModel || _s.LevelModel->SubLevel())) ShowAwayNotice();
}

void PassiveIncomeService::RecalculatePassiveIncome() {
    if (!_s.PassiveIncomeData) return;
    if (!_s.AllMapLevels || !_s.LevelProgressService) {
        // Without the map or the progress no income can be proved, so a rate left from before must
        // not go on paying.
        _s.PassiveIncomeData->PassiveIncomePerSecond.SetValue(0);
        return;
    }
    const float boost = _s.PassiveIncomeBoost ? _s.PassiveIncomeBoost->GetEffectFloat(-1) : 1.0f;
    const double season = _s.Season ? _s.Season->IncomeMultiplier.Value() : 1.0;
    _s.PassiveIncomeData->PassiveIncomePerSecond.SetValue(
        ComputeRate(*_s.AllMapLevels, *_s.LevelProgressService, boost) * season);
}

void PassiveIncomeService::Fill(double now) {
    PassiveIncomeData* d = _s.PassiveIncomeData;
    // An infinite time would stay in LastIncomeTimestamp through the max below, and no later fill
    // would pay.
    if (!d || !std::isfinite(now)) return;
    if (!d->IsInitialized) {
        // Starting the stamp at now makes the first elapsed time 0, so a new vault is not paid for
        // time before it existed.
        d->LastIncomeTimestamp = now;
        d->IsInitialized = true;
    }
    const double before = d->VaultAmount.Value();
    const double elapsed = now - d->LastIncomeTimestamp;
    // The stamp moves on even while the vault is locked, so unlocking it does not release the time
    // spent locked.
    const double gained = elapsed > 0 && VaultUnlocked() ? elapsed * d->PassiveIncomePerSecond.Value() : 0;
    // With room for 1000, 950 inside, a rate of 2 and 60 s elapsed, 120 coins are gained but only
    // 50 fit; the event below then reports 25 paid seconds, not 60.
    const double amount = std::min(Capacity(_s.VaultCapacity), before + gained);
    d->VaultAmount.SetValue(amount);
    // The time that filled it: what a full vault turned away is not paid.
    if (amount > before && d->PassiveIncomePerSecond.Value() > 0)
        GetRuntime().Bus().Publish(Statistics::StatisticEvent{Statistics::StatisticEvent::Kind::VaultSecondsPaid,
                                                              (amount - before) / d->PassiveIncomePerSecond.Value()});
    // The latest time seen stays: a clock set back and then forward again pays nothing twice.
    d->LastIncomeTimestamp = std::max(d->LastIncomeTimestamp, now);

    if (!_filledOnce) {
        _filledOnce = true;
        // Both values are held at 0 or above, so a clock set back reports no time away. Exactly
        // AwayNoticeSeconds is still too short for a notice.
        _away = AwayReport{std::max(0.0, elapsed), std::max(0.0, amount - before)};
        _noticePending = _away->Seconds > AwayNoticeSeconds && _away->Coins > 0;
    }
}

// Asked again at each fill, so reaching the unlock level needs no subscription.
bool PassiveIncomeService::VaultUnlocked() const {
    return !_s.CompanyModel || ::Utils::Constants::IsUnlocked(::Utils::UnlockType::Vault, _s.CompanyModel->Level.Value());
}

void PassiveIncomeService::ShowAwayNotice() {
    // Cleared before the window is tried, so the notice gets one attempt and is dropped if no
    // toast opens. `_away` holds a value here because Fill sets it before raising this flag.
    _noticePending = false;
    auto* manager = UI::Windows::WindowManager::Instance(GetRuntime());
    if (!manager) return;
    if (auto* toast = manager->OpenWindow<UI::Windows::ToastMessage>())
        toast->Init(AwayText(*_away, _s.NormalCurrency ? _s.NormalCurrency->InTextActiveToken : ""), AwayNoticeDuration);
}

}  // namespace Services::PassiveIncome
