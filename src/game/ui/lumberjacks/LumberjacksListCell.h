#pragma once
#include "engine/reactive/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/gameplay/systems/jobs/JobType.h"
#include "game/ui/lumberjacks/detail/LumberjackDetailType.h"

#include <array>
#include <functional>

namespace Data {
class ExperienceData;
class LumberjackVisualsList;
}  // namespace Data
namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class Image;
class ListView;
class Text;
}  // namespace Engine::UI
namespace Services {
class Currency;
}
namespace UI::Styles {
class JobIconsList;
class RarityStyles;
}  // namespace UI::Styles

namespace UI::Windows::Lumberjacks {

// One worker in a worker list: face, name, level, experience, attribute levels, job icons and
// one action button (details, level up or hire). Every button opens the detail window.
class LumberjacksListCell : public Engine::Component {
public:
    // Which list the cell stands in. It decides the action button and whether job icons show.
    enum class Type { Active = 0, Inactive = 1, Shop = 2 };

    struct Setup {
        Engine::UI::Image* FaceImage = nullptr;
        Engine::UI::Image* LevelUpImage = nullptr;
        Engine::UI::Image* BackgroundImage = nullptr;
        std::array<Engine::UI::Image*, 2> JobIcons{};
        Engine::UI::Image* XpSliderFillImage = nullptr;
        Engine::UI::Text* LevelText = nullptr;
        Engine::UI::Text* NameText = nullptr;
        Engine::UI::Text* UpgradePriceText = nullptr;
        Engine::UI::Text* BuyPriceText = nullptr;
        Engine::UI::Text* MaxLevelText = nullptr;
        Engine::UI::Text* RarityText = nullptr;
        Engine::UI::Text* ChopStrengthLevel = nullptr;
        Engine::UI::Text* ChopSpeedLevel = nullptr;
        Engine::UI::Text* WalkSpeedLevel = nullptr;
        Engine::UI::Text* CarrySpeedLevel = nullptr;
        Engine::UI::Button* Button = nullptr;
        Engine::UI::Button* DetailsButton = nullptr;
        Engine::UI::Button* UpgradeButton = nullptr;
        Engine::UI::Button* BuyButton = nullptr;
        Engine::GameObject* NotificationIcon = nullptr;
        const ::UI::Styles::RarityStyles* RarityStyles = nullptr;
        const Data::ExperienceData* ExperienceData = nullptr;
        const Data::LumberjackVisualsList* VisualsList = nullptr;
        const ::UI::Styles::JobIconsList* JobIconsList = nullptr;
        Services::Currency* Currency = nullptr;
        // Films the face; empty: the look's face icon alone.
        Engine::Prefab FaceRig;
    };

    explicit LumberjacksListCell(Setup setup) : _s(setup) {}

    // The cells of `list` show the workers `source` answers (null: none) as `type`, and any of
    // their buttons opens the detail window as `detail`.
    static void BindList(Engine::UI::ListView& list, float cellHeight,
                         std::function<const Gameplay::Model::LumberjackList*()> source, Type type,
                         Detail::LumberjackDetailType detail);

    // Replaces the worker, the type and the click callback together; the callback is replaced even
    // when the worker is null.
    void Init(const Gameplay::Model::LumberjackPtr& lumberjack, Type type, std::function<void()> onSelected);
    // Uses the type it is given without storing it, whereas ReloadJobIcons goes by the type stored
    // in the last Init.
    void ReloadType(Type type, const Gameplay::Model::Lumberjack& lumberjack);
    void ReloadJobIcons(Gameplay::Systems::Jobs::JobType availableJobs);

    const Gameplay::Model::LumberjackPtr& Lumberjack() const { return _lumberjack; }
    Type ActiveType() const { return _activeType; }
    const Setup& Parts() const { return _s; }

protected:
    void Start() override;
    void OnDestroy() override { _disposable.Clear(); }

private:
    // Leaves the action button alone, which is ReloadType's part.
    void RefreshExperience();

    Setup _s;
    // Subscriptions to the bound worker and the currency, renewed as a whole by each Init.
    Engine::Rx::CompositeDisposable _disposable;
    // Click subscriptions from Start, kept apart so that the clearing in Init doesn't cut them
    // off.
    Engine::Rx::CompositeDisposable _buttons;
    // Null until the first Init, so the refresh code tests it before use.
    Gameplay::Model::LumberjackPtr _lumberjack;
    std::function<void()> _onSelected;
    Type _activeType = Type::Active;
};

}  // namespace UI::Windows::Lumberjacks
