#pragma once
#include "engine/reactive/Disposable.h"
#include "engine/scene/Component.h"
#include "game/gameplay/model/LumberjacksModel.h"

#include <functional>
#include <string>

namespace Data {
class AttributeData;
}
namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI
namespace Gameplay::Model {
class CompanyModel;
}
namespace Services {
class Currency;
}

namespace UI::Windows::Lumberjacks::Detail {

// The info tab of the detail window: the worker's name, level and rarity, the stat reset for
// gems and the fire button, which fires only when held down for more than two seconds.
class LumberjackInfoTab : public Engine::Component {
public:
    static constexpr double FireHoldSeconds = 2.0;
    static constexpr float ToastSeconds = 5.0f;
    // From this company level, too few gems for a reset opens the shop instead of a toast.
    static constexpr int ShopUnlockLevel = 5;

    struct Setup {
        Engine::UI::Text* NameText = nullptr;
        Engine::UI::Text* LevelText = nullptr;
        Engine::UI::Text* RarityText = nullptr;
        Engine::UI::Text* ApText = nullptr;
        Engine::UI::Text* ResetButtonText = nullptr;
        Engine::UI::Button* ResetButton = nullptr;
        Engine::UI::Button* FireButton = nullptr;
        Engine::UI::Image* FireProgressImage = nullptr;  // fills while the fire button is held
        Engine::GameObject* FireSection = nullptr;
        Services::Currency* PremiumCurrency = nullptr;
        Gameplay::Model::LumberjacksModel* LumberjacksModel = nullptr;
        const Gameplay::Model::CompanyModel* CompanyModel = nullptr;
        const Data::AttributeData* ChopSpeed = nullptr;
        const Data::AttributeData* ChopStrength = nullptr;
        const Data::AttributeData* MoveSpeed = nullptr;
        const Data::AttributeData* CarrySpeed = nullptr;
    };

    explicit LumberjackInfoTab(Setup setup) : _s(setup) { _usesUpdate = true; }

    void Init(const Gameplay::Model::LumberjackPtr& lumberjack, std::function<void()> onFire);
    int GetTotalInvestedAp(const Gameplay::Model::Lumberjack& lumberjack) const;
    // What the reset button does.
    void ResetStats();
    // Ends the subscriptions of the shown worker (the window does it when it closes).
    void Clear();

    bool IsHoldingDown() const { return _isHoldingDown; }
    const Setup& Parts() const { return _s; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void RefreshApText();

    Setup _s;
    Engine::Rx::CompositeDisposable _disposable;
    Engine::Rx::CompositeDisposable _buttons;
    double _fireDownTime = 0;
    bool _isHoldingDown = false;
    bool _apDirty = false;
    Gameplay::Model::LumberjackPtr _lumberjack;
    std::function<void()> _onFire;
};

}  // namespace UI::Windows::Lumberjacks::Detail
