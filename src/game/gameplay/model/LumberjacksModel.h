#pragma once
#include "engine/reactive/Observable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "game/gameplay/model/Lumberjack.h"
#include "game/gameplay/model/LumberjacksModelData.h"
#include "game/variables/PersistableDataAsset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Data {
class ExperienceData;
class LumberjackVisualsList;
}  // namespace Data
namespace Services {
class Currency;
}
namespace Services::CompanyAttributes {
class IntCompanyAttribute;
}

namespace Gameplay::Model {

class CompanyModel;

using LumberjackPtr = std::shared_ptr<Lumberjack>;
using LumberjackList = std::vector<LumberjackPtr>;

// The company's workers in three ordered lists: the active crew (in the level scene), the
// reserve and the hire list. Hands out ids, moves workers between the lists and announces
// each move, generates hire candidates, keeps the level-up badges, and saves all of it as
// one record. Hiring tests neither the crew limit nor the coins: the hire button does.
class LumberjacksModel final : public Variables::Source::Persistance::PersistableDataAsset {
public:
    static constexpr const char* SaveKey = "lumberjacks_data";
    static constexpr int DefaultHireListRefreshSeconds = 28800;  // 8 hours of wall-clock time

    LumberjacksModel();

    Engine::Rx::ReactiveProperty<std::int64_t> LastShopUpdateTimestamp{0};
    // The three flags are not saved; every run starts them false.
    Engine::Rx::ReactiveProperty<bool> NewLumberjacksInShop{false};
    Engine::Rx::ReactiveProperty<bool> AnyLevelUpActiveAvailable{false};
    Engine::Rx::ReactiveProperty<bool> AnyLevelUpInactiveAvailable{false};
    Engine::Rx::ReactiveProperty<bool> PremiumWorkerPurchased{false};

    LumberjackList ActiveLumberjacks;
    LumberjackList InactiveLumberjacks;
    LumberjackList HireableLumberjacks;

    // Editor data. The exclusive worker's template becomes that worker's record when it
    // joins (and receives its id); the starting worker is the level scene's first worker.
    LumberjackData PremiumLumberjack;
    LumberjackData StartingLumberjack;
    int HireListRefreshSeconds = DefaultHireListRefreshSeconds;

    // No payload: the list changed.
    Engine::Rx::Observable<Engine::Rx::Unit> OnActiveLumberjacksChanged() const { return _activeChanged.AsObservable(); }
    Engine::Rx::Observable<Engine::Rx::Unit> OnInactiveLumberjacksChanged() const {
        return _inactiveChanged.AsObservable();
    }
    Engine::Rx::Observable<Engine::Rx::Unit> OnHireableLumberjacksChanged() const {
        return _hireableChanged.AsObservable();
    }
    // The worker that entered or left the active crew.
    Engine::Rx::Observable<LumberjackPtr> OnLumberjackActivated() const { return _activated.AsObservable(); }
    Engine::Rx::Observable<LumberjackPtr> OnLumberjackDeactivated() const { return _deactivated.AsObservable(); }

    // New owned workers take the next id. No limit test.
    LumberjackPtr AddActiveLumberjack(const LumberjackData& data);
    LumberjackPtr AddInactiveLumberjack(const LumberjackData& data);
    // Refused with an error log while the crew is at the limit.
    void ActivateLumberjack(const LumberjackPtr& worker);
    void DeactivateLumberjack(const LumberjackPtr& worker);
    // From the crew if it is there, else from the reserve.
    void FireLumberjack(const LumberjackPtr& worker);
    // Hire-list worker into the crew or the reserve, with a new id. No limit test, no payment.
    void PurchaseLumberjackToActive(const LumberjackPtr& worker);
    void PurchaseLumberjackToInactive(const LumberjackPtr& worker);
    // A fresh hire list, as long as the hire-list upgrade says; restarts the refresh clock.
    void ReloadHireableLumberjacks();
    // A candidate in no list, id 0. Draws from the shared generator in a fixed order.
    LumberjackPtr GenerateLumberjack();
    // Makes sure the exclusive worker is owned: the crew if there is room, else the reserve.
    void AddPremiumLumberjack();
    void UpdateLevelUpReadyFlags();
    void SetNotificationEnabled() { NewLumberjacksInShop.SetValue(true); }

    // The crew limit, read afresh from the crew-size upgrade.
    int MaxActiveLumberjacks() const;

    void Configure(CompanyModel* companyModel, Data::LumberjackVisualsList* visuals, Data::ExperienceData* experience,
                   Services::CompanyAttributes::IntCompanyAttribute* numberOfWorkersInShop,
                   Services::CompanyAttributes::IntCompanyAttribute* numberOfActiveWorkers,
                   Services::Currency* normalCurrency);

    std::string GetKey() override { return SaveKey; }
    void WriteKey(std::string& out) override { out.assign(SaveKey); }
    std::string GetStringValue() override { return WrittenText(*this); }
    void WriteStringValue(std::string& out) override;
    // Throws Engine::JsonError on a text that is not the record or breaks its rules (rarity,
    // levels, owned ids); the model is then unchanged.
    void SetStringValue(const std::string& value) override;
    void ResetToDefaultValue() override;

protected:
    void OnEnable() override;

private:
    static LumberjackData DefaultPremiumLumberjack();
    static LumberjackData DefaultStartingLumberjack();
    static void Remove(LumberjackList& list, const LumberjackPtr& worker);
    int TakeId();
    bool IsReady(Lumberjack& worker) const;
    bool AnyReady(const LumberjackList& workers) const;
    void ClearLists();

    CompanyModel* _companyModel = nullptr;
    Data::LumberjackVisualsList* _lumberjackVisualsList = nullptr;
    Data::ExperienceData* _experienceData = nullptr;
    Services::CompanyAttributes::IntCompanyAttribute* _numberOfWorkersInShop = nullptr;
    Services::CompanyAttributes::IntCompanyAttribute* _numberOfActiveWorkers = nullptr;
    Services::Currency* _normalCurrency = nullptr;

    int _lastId = 1;

    Engine::Rx::Subject<Engine::Rx::Unit> _activeChanged, _inactiveChanged, _hireableChanged;
    Engine::Rx::Subject<LumberjackPtr> _activated, _deactivated;
};

}  // namespace Gameplay::Model
