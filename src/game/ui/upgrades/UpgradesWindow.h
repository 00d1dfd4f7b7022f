#pragma once
#include "engine/scene/Prefab.h"
#include "game/ui/windows/Window.h"

#include <vector>

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class ListView;
}
namespace Services::CompanyAttributes {
template <typename T>
class CompanyAttribute;
class CompanyAttributesList;
}  // namespace Services::CompanyAttributes

namespace UI::Windows::Upgrades {

// The upgrades tab: one cell per company upgrade, in display order. A tab window: shown and
// hidden, never opened by the manager. Each showing marks the window as visited.
class UpgradesWindow : public Window {
public:
    // Cells are measured for a tall phone canvas; ours is half as tall.
    static constexpr float DisplayScale = 0.5f;
    static constexpr float WheelStepPixels = 60;

    struct Setup {
        Engine::UI::ListView* Scroller = nullptr;
        Engine::Prefab UpgradeCellTemplate;
        Services::CompanyAttributes::CompanyAttributesList* AllUpgrades = nullptr;
        std::vector<Services::CompanyAttributes::CompanyAttribute<void>*> Attributes;
    };

    UpgradesWindow(Parts parts, Setup setup) : Window(std::move(parts)), _s(std::move(setup)) { _usesUpdate = true; }

    // The list's data source.
    int GetNumberOfCells() const { return int(_s.Attributes.size()); }
    float GetCellViewSize(int /*dataIndex*/) const { return 316; }
    // Binds the list's cell for row `dataIndex`.
    void GetCellView(Engine::GameObject& cell, int dataIndex);
    // Orders the upgrades by the company level their first step needs, keeping ties in place
    // (a designer tool).
    void Sort();

    const std::vector<Services::CompanyAttributes::CompanyAttribute<void>*>& Attributes() const { return _s.Attributes; }

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    Setup _s;
};

}  // namespace UI::Windows::Upgrades
