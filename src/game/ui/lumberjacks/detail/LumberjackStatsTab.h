#pragma once
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/ui/lumberjacks/detail/LumberjackDetailType.h"

#include <string>

namespace Audio {
class Sound;
}
namespace Data {
class AttributeData;
}
namespace Engine::UI {
class Text;
}
namespace Game::Scripts::Services::Analytics {
class AnalyticsEvent;
}

namespace UI::Windows::Lumberjacks::Detail {

class StatRow;

// The attributes tab of the detail window: the unassigned points and one row per attribute,
// each spending points on its attribute.
class LumberjackStatsTab : public Engine::Component {
public:
    struct Setup {
        Engine::UI::Text* AttributePoints = nullptr;
        StatRow* ChopPowerRow = nullptr;
        StatRow* ChopSpeedRow = nullptr;
        StatRow* WalkSpeedRow = nullptr;
        StatRow* CarrySpeedRow = nullptr;
        const Data::AttributeData* ChopPowerData = nullptr;
        const Data::AttributeData* ChopSpeedData = nullptr;
        const Data::AttributeData* WalkSpeedData = nullptr;
        const Data::AttributeData* CarrySpeedData = nullptr;
        Audio::Sound* ApLevelUpSound = nullptr;
        Game::Scripts::Services::Analytics::AnalyticsEvent* StatIncreasedAnalyticsEvent = nullptr;
    };

    explicit LumberjackStatsTab(Setup setup) : _s(setup) {}

    void Init(const Gameplay::Model::LumberjackPtr& lumberjack, LumberjackDetailType type);
    void InitRow(StatRow* statRow, const Gameplay::Model::LumberjackPtr& lumberjack,
                 Engine::Rx::ReactiveProperty<int>& rowLevel, const Data::AttributeData* data, LumberjackDetailType type,
                 int decimals);

    // "{0:0.#}" for 1 decimal and "{0:0.##}" for 2: rounded, without trailing zeros. Other
    // counts log "Unsupported number of decimals {0}" and use 2.
    static std::string FormatNumber(float value, int decimals);
    // Points that spend on `rowLevel` now, when there are enough; false otherwise.
    static bool Spend(Gameplay::Model::Lumberjack& worker, Engine::Rx::ReactiveProperty<int>& rowLevel,
                      const Data::AttributeData& data);

    const Setup& Parts() const { return _s; }
    // Ends the subscriptions of the shown worker (the window does it when it closes).
    void Clear() { _disposable.Clear(); }

private:
    void RefreshRow(StatRow& row, const Gameplay::Model::Lumberjack& worker, int level, const Data::AttributeData& data,
                    LumberjackDetailType type, int decimals);

    Setup _s;
    Engine::Rx::CompositeDisposable _disposable;
};

}  // namespace UI::Windows::Lumberjacks::Detail
