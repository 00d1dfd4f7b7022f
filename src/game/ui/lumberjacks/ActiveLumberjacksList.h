#pragma once
#include "engine/reactive/Disposable.h"
#include "engine/scene/Component.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/ui/lumberjacks/SortingType.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class ListView;
class Text;
}  // namespace Engine::UI
namespace Gameplay::Model {
class CompanyModel;
}
namespace Korvel::Variables {
class IntVariable;
}
namespace Services::CompanyAttributes {
class IntCompanyAttribute;
}

namespace UI::Windows::Lumberjacks {

// The crew tab: the crew sorted by rarity or level, the crew size against its limit, an
// explanation panel, and the empty-crew cell that fills the crew from the reserve.
class ActiveLumberjacksList : public Engine::Component {
public:
    static constexpr float CellHeight = 118;
    static constexpr float EmptyCellHeight = 408;
    static constexpr float InfoSeconds = 5.0f;

    struct Setup {
        Engine::UI::ListView* List = nullptr;
        Engine::UI::Button* SortingButton = nullptr;
        Engine::UI::Button* InfoButton = nullptr;
        Engine::GameObject* InfoObject = nullptr;
        Engine::GameObject* WorkersNotMaxedOutNotificationIcon = nullptr;
        Engine::UI::Text* SortingText = nullptr;
        Engine::UI::Text* ActiveLumberjacksText = nullptr;
        // Shown instead of the list while the crew is empty.
        Engine::GameObject* EmptyCell = nullptr;
        Gameplay::Model::LumberjacksModel* LumberjacksModel = nullptr;
        const Gameplay::Model::CompanyModel* CompanyModel = nullptr;
        const Services::CompanyAttributes::IntCompanyAttribute* MaxActiveWorkers = nullptr;
        Korvel::Variables::IntVariable* SelectedSorting = nullptr;
    };

    explicit ActiveLumberjacksList(Setup setup) : _s(setup) {}

    void ReloadSorting(SortingType type);
    // The model's list ordered by the type, stably; an unknown type logs and keeps the order.
    static void Sort(const Gameplay::Model::LumberjackList& source, SortingType type,
                     Gameplay::Model::LumberjackList& out);
    static const char* SortingName(SortingType type);

    const Gameplay::Model::LumberjackList& Shown() const { return _lumberjacks; }
    SortingType CurrentSorting() const { return _currentSorting; }

protected:
    void Start() override;
    void OnDestroy() override { _disposable.Clear(); }

private:
    void RefreshCapacity();
    void ToggleInfo();

    Setup _s;
    Gameplay::Model::LumberjackList _lumberjacks;
    SortingType _currentSorting = SortingType::Rarity;
    Engine::Rx::CompositeDisposable _disposable;
    Engine::Rx::Disposable _timer;
};

}  // namespace UI::Windows::Lumberjacks
