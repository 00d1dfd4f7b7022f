#pragma once
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "game/ui/shop/CellType.h"
#include "game/ui/windows/Window.h"

#include <array>
#include <optional>
#include <vector>

namespace Engine {
class GameObject;
}
namespace Korvel::Variables {
class BoolVariable;
}
namespace Services::DailyReward {
class DailyRewardModel;
}

namespace UI::Shop {

// The shop tab: the daily gift (ready, or its countdown) over the coin offers, in one list
// of rows of different heights. A tab window: shown and hidden, never opened by the manager.
class ShopWindow : public UI::Windows::Window {
public:
    static constexpr double CheckPeriodSeconds = 15;
    // Rows are measured for a tall phone canvas; ours is a little under half as tall, so both
    // rows fit between the title and the tab bar at 720 units.
    static constexpr float DisplayScale = 0.46f;

    struct Setup {
        // The viewport the rows are laid out in, top to bottom.
        Engine::GameObject* Scroller = nullptr;
        Engine::Prefab DailyRewardReadyTemplate;
        Engine::Prefab DailyRewardClaimedTemplate;
        Engine::Prefab CoinsTemplate;
        Services::DailyReward::DailyRewardModel* DailyRewardModel = nullptr;
        Korvel::Variables::BoolVariable* BonusOffersEnabled = nullptr;
    };

    ShopWindow(Parts parts, Setup setup) : Window(std::move(parts)), _s(std::move(setup)) { _usesLateUpdate = true; }

    // Lists the rows again from the gift's state and the bonus switch and rebuilds the views.
    void ReloadData();

    // The list's data source.
    int GetNumberOfCells() const { return int(_cells.size()); }
    // In the rows' own units; an unknown kind logs an error and measures 100.
    float GetCellViewSize(int dataIndex) const;
    static float CellViewSize(CellType type);
    // The view of row `dataIndex` (the `cellIndex`-th shown), or null for an unknown kind.
    Engine::GameObject* GetCellView(int dataIndex, int cellIndex);

    const std::vector<CellType>& Cells() const { return _cells; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void CheckReady();

    Setup _s;
    std::vector<CellType> _cells;
    // Views made so far, by kind; the ones not shown are inactive.
    std::array<std::vector<Engine::Ref<Engine::GameObject>>, 3> _views;
    std::array<size_t, 3> _viewsInUse{};
    bool _reloadAtEndOfFrame = false;
    std::optional<bool> _lastBelowZero;
};

}  // namespace UI::Shop
