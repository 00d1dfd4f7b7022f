/*
 * Declares the component behind the hire tab, which holds the widgets and models handed to it in
 * one Setup struct. Its subscriptions have two lifetimes: the ones in _disposable last until the
 * component is destroyed, while _timer is dropped each time the component is disabled.
 */
#pragma once
#include "engine/reactive/Disposable.h"
#include "engine/scene/Component.h"
#include "game/gameplay/model/LumberjacksModel.h"

#include <string>

namespace Engine::UI {
class Button;
class ListView;
class Text;
}  // namespace Engine::UI
namespace Gameplay::Model {
class CompanyModel;
}
namespace Services {
class Currency;
}

namespace UI::Windows::Lumberjacks {

// The hire tab: the model's hire list, when it renews, and a free refresh.
class HireLumberjacksList : public Engine::Component {
public:
    static constexpr float CellHeight = 118;

    // These are plain pointers that default to null, and the component copies the struct without
    // taking ownership, so the widgets and models must outlive it.
    struct Setup {
        Engine::UI::ListView* List = nullptr;
        Engine::UI::Button* ReloadLumberjacksButton = nullptr;
        Engine::UI::Text* ReloadLumberjacksTimer = nullptr;
        Engine::UI::Text* ReloadButtonText = nullptr;
        Gameplay::Model::LumberjacksModel* LumberjacksModel = nullptr;
        Services::Currency* ReloadLumberjacksCurrency = nullptr;
        const Gameplay::Model::CompanyModel* CompanyModel = nullptr;
    };

    explicit HireLumberjacksList(Setup setup) : _s(setup) {}

    void ReloadSorting();
    // "New hires in: hh:mm:ss" for `secondsLeft`.
    static std::string CountdownText(int secondsLeft);

protected:
    void Start() override;
    void OnEnable() override;
    // Disposing here stops the timer subscription while the tab is hidden; the subscriptions in
    // _disposable stay alive until OnDestroy.
    void OnDisable() override { _timer.Dispose(); }
    void OnDestroy() override { _disposable.Clear(); }

private:
    void Tick();

    Setup _s;
    Engine::Rx::CompositeDisposable _disposable;
    Engine::Rx::Disposable _timer;
};

}  // namespace UI::Windows::Lumberjacks
