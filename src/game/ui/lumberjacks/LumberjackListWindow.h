#pragma once
#include "engine/reactive/Disposable.h"
#include "game/ui/lumberjacks/detail/LumberjackDetailType.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/ui/windows/Window.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
}
namespace Gameplay::Model {
class CompanyModel;
}
namespace Korvel::Variables {
class BoolVariable;
}

namespace UI::Windows::Lumberjacks {

class LumberjacksListTabButton;

// The worker window of the tab bar: the crew, the reserve and the hire list in three tabs.
// A tab window: made once, then shown and hidden; the window manager never opens it.
class LumberjackListWindow : public Window {
public:
    // The hire tab opens by itself until the first hire, from this company level.
    static constexpr int HireUnlockLevel = 3;

    enum class Tab { Active = 0, Inactive = 1, Hire = 2 };

    struct Setup {
        Engine::UI::Button* CloseButton = nullptr;
        LumberjacksListTabButton* ActiveButton = nullptr;
        LumberjacksListTabButton* InactiveButton = nullptr;
        LumberjacksListTabButton* HireButton = nullptr;
        Engine::GameObject* ActiveLumberjacksList = nullptr;
        Engine::GameObject* InactiveLumberjacksList = nullptr;
        Engine::GameObject* HireLumberjacksList = nullptr;
        Gameplay::Model::LumberjacksModel* LumberjacksModel = nullptr;
        const Gameplay::Model::CompanyModel* CompanyModel = nullptr;
        const Korvel::Variables::BoolVariable* FirstLumberjackPurchased = nullptr;
    };

    LumberjackListWindow(Parts parts, Setup setup) : Window(std::move(parts)), _s(setup) {}

    bool TryOpenHireTab();
    void OpenTab(Tab tab);
    Tab OpenedTab() const { return _tab; }
    const Setup& GetSetup() const { return _s; }

    // Opens the detail window on `lumberjack` as a worker of the given list.
    static void OpenDetailWindow(Engine::Runtime& runtime, const Gameplay::Model::LumberjackPtr& lumberjack,
                                 Detail::LumberjackDetailType type);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    Setup _s;
    Tab _tab = Tab::Active;
    bool _started = false;
    Engine::Rx::CompositeDisposable _disposable;
};

}  // namespace UI::Windows::Lumberjacks
