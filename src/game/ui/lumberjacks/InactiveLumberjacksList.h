/*
 * Declares the reserve tab's component, which owns a sorted list of workers for display and
 * remembers the current sorting. The model's own list is the source, and ReloadSorting rebuilds
 * the displayed one from it.
 */
#pragma once
#include "engine/reactive/Disposable.h"
#include "engine/scene/Component.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/ui/lumberjacks/SortingType.h"

namespace Engine::UI {
class Button;
class ListView;
class Text;
}  // namespace Engine::UI
namespace Korvel::Variables {
class IntVariable;
}

namespace UI::Windows::Lumberjacks {

// The reserve tab: the reserve sorted by rarity or level.
class InactiveLumberjacksList : public Engine::Component {
public:
    static constexpr float CellHeight = 118;

    struct Setup {
        Engine::UI::ListView* List = nullptr;
        Engine::UI::Button* SortingButton = nullptr;
        Engine::UI::Text* SortingText = nullptr;
        Gameplay::Model::LumberjacksModel* LumberjacksModel = nullptr;
        Korvel::Variables::IntVariable* SelectedSorting = nullptr;
    };

    // The struct is copied, so later changes to the caller's Setup have no effect here.
    explicit InactiveLumberjacksList(Setup setup) : _s(setup) {}

    void ReloadSorting(SortingType type);
    // Returns a reference to the member, so its contents change with the next ReloadSorting, and
    // it must not be kept beyond the component's life.
    const Gameplay::Model::LumberjackList& Shown() const { return _lumberjacks; }
    SortingType CurrentSorting() const { return _currentSorting; }

protected:
    void Start() override;
    void OnDestroy() override { _disposable.Clear(); }

private:
    Setup _s;
    Gameplay::Model::LumberjackList _lumberjacks;
    // Holds only until Start, which replaces it with the saved sorting, or with value 0 when no
    // variable is given.
    SortingType _currentSorting = SortingType::Rarity;
    Engine::Rx::CompositeDisposable _disposable;
};

}  // namespace UI::Windows::Lumberjacks
