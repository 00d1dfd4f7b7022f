#pragma once
#include "engine/reactive/Disposable.h"
#include "engine/scene/Component.h"

namespace Engine::UI {
class Button;
}
namespace Gameplay::Model {
class LumberjacksModel;
}

namespace UI::Windows::Lumberjacks {

// What the crew tab shows while the crew is empty: a button that fills the crew from the
// reserve, highest levels first.
class EmptyLumberjacksListCell : public Engine::Component {
public:
    EmptyLumberjacksListCell(Engine::UI::Button* button, Gameplay::Model::LumberjacksModel* model)
        : _button(button), _lumberjacksModel(model) {}

    // The reserve ordered by level, lowest first (stably); the last one joins the crew while
    // there is room and someone left.
    static void FillCrew(Gameplay::Model::LumberjacksModel& model);

protected:
    void Start() override;
    void OnDestroy() override { _disposable.Clear(); }

private:
    Engine::UI::Button* _button;
    Gameplay::Model::LumberjacksModel* _lumberjacksModel;
    Engine::Rx::CompositeDisposable _disposable;
};

}  // namespace UI::Windows::Lumberjacks
