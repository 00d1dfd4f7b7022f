#pragma once
#include "engine/core/Color.h"
#include "engine/reactive/Disposable.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/ui/lumberjacks/detail/LumberjackDetailType.h"
#include "game/ui/windows/Window.h"

#include <cstdint>

namespace Audio {
class Sound;
}
namespace Data {
class ExperienceData;
}
namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class Gradient;
class Image;
class Text;
}  // namespace Engine::UI
namespace Game::Scripts::Services::Analytics {
class AnalyticsEvent;
}
namespace Gameplay::Model {
class CompanyModel;
}
namespace Gameplay::View::Lumberjacks {
class CharacterPreviewRenderer;
}
namespace Korvel::Variables {
class BoolVariable;
}
namespace Services {
class Currency;
}
namespace UI::Styles {
class RarityStyles;
}

namespace UI::Windows::Lumberjacks::Detail {

class JobToggleButton;
class LumberjackInfoTab;
class LumberjackStatsTab;

// One worker up close, from the crew, the reserve or the hire list: its portrait, level and
// experience, and the buttons that hire it, level it up, move it between crew and reserve and
// assign its jobs; the attributes tab spends its points, the info tab resets or fires it.
class LumberjackDetailWindow : public Window {
public:
    using Type = LumberjackDetailType;
    using Tab = LumberjackDetailTab;

    // Company levels at which parts of the window open up.
    static constexpr int HireUnlockLevel = 3;
    static constexpr int InfoTabUnlockLevel = 4;
    static constexpr int JobAssignmentUnlockLevel = 6;
    static constexpr float CrewFullHintSeconds = 5.0f;
    static constexpr Engine::Color SelectedTabColor{0.9098039f, 0.92941177f, 0.94509804f, 1};
    static constexpr Engine::Color TabColor{0.44705883f, 0.5137255f, 0.6666667f, 1};

    struct Setup {
        Engine::UI::Text* NameText = nullptr;
        Engine::UI::Text* RarityText = nullptr;
        Engine::UI::Text* LevelText = nullptr;
        Engine::UI::Image* XpSliderFillImage = nullptr;  // the bar: its fill amount is the slider
        Engine::UI::Image* CharacterPreviewImage = nullptr;
        Engine::UI::Gradient* LevelBackground = nullptr;
        Engine::UI::Button* LevelUpButton = nullptr;
        Engine::UI::Text* LevelUpButtonTitle = nullptr;
        Engine::UI::Text* LevelUpButtonSubtitle = nullptr;
        Engine::UI::Button* HireButton = nullptr;
        Engine::UI::Text* HireButtonPrice = nullptr;
        Engine::UI::Button* ActivateButton = nullptr;
        Engine::UI::Button* DeactivateButton = nullptr;
        Engine::GameObject* JobsObject = nullptr;
        Engine::GameObject* TooManyWorkersObject = nullptr;
        Engine::UI::Button* AttributesTabButton = nullptr;
        Engine::UI::Button* PerksTabButton = nullptr;
        Engine::UI::Button* InfoTabButton = nullptr;
        Engine::GameObject* AttributesContent = nullptr;
        Engine::GameObject* PerksContent = nullptr;
        Engine::GameObject* InfoContent = nullptr;
        JobToggleButton* ChopJobButton = nullptr;
        JobToggleButton* CarryJobButton = nullptr;
        LumberjackStatsTab* AttributesTab = nullptr;
        LumberjackInfoTab* InfoTab = nullptr;
        Engine::Prefab PreviewTemplate;
        const Data::ExperienceData* ExperienceData = nullptr;
        Services::Currency* MoneyCurrency = nullptr;
        const ::UI::Styles::RarityStyles* RarityStyles = nullptr;
        Gameplay::Model::LumberjacksModel* LumberjacksModel = nullptr;
        Gameplay::Model::CompanyModel* CompanyModel = nullptr;
        Korvel::Variables::BoolVariable* AnyLumberjackHired = nullptr;
        Audio::Sound* LevelUpSound = nullptr;
        Game::Scripts::Services::Analytics::AnalyticsEvent* LumberjackHiredAnalyticsEvent = nullptr;
        Game::Scripts::Services::Analytics::AnalyticsEvent* LumberjackLevelUpAnalyticsEvent = nullptr;
    };

    // Tapping a worker in the level opens its window from this company level.
    static constexpr int TapUnlockLevel = 2;
    static constexpr float LockedToastSeconds = 2.5f;

    LumberjackDetailWindow(Parts parts, Setup setup);

    // What a tap on a crew worker in the level does: its window from company level 2, below
    // that the toast "Unlocks at company level 2". Answers the window opened, if any.
    static LumberjackDetailWindow* OpenForCrewWorker(Engine::Runtime& runtime, const Gameplay::Model::LumberjackPtr& lumberjack,
                                                     int companyLevel);
    ~LumberjackDetailWindow() override;

    void Init(const Gameplay::Model::LumberjackPtr& lumberjack, Type type);
    void SetTabSelected(Tab tab);
    void ReloadWindowType(Type type);
    void LevelUp();
    void ReloadLevelUpButton();
    // What the hire, activate and deactivate buttons do.
    void Hire();
    void Activate();
    void Deactivate();

    const Gameplay::Model::LumberjackPtr& Lumberjack() const { return _lumberjack; }
    Type SelectedType() const { return _selectedType; }
    Tab SelectedTab() const { return _selectedTab; }
    Gameplay::View::Lumberjacks::CharacterPreviewRenderer* PreviewRenderer() const { return _previewRenderer.Get(); }
    const Setup& GetSetup() const { return _s; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    int CompanyLevel() const;
    bool CrewHasRoom() const;
    void RefreshExperience();
    void RefreshHireButton();
    void ShowCrewFullHint();

    Setup _s;
    Engine::Rx::CompositeDisposable _tabButtons;
    Engine::Ref<Gameplay::View::Lumberjacks::CharacterPreviewRenderer> _previewRenderer;
    Gameplay::Model::LumberjackPtr _lumberjack;
    Engine::Rx::Disposable _timer;
    Tab _selectedTab = Tab::Attributes;
    Type _selectedType = Type::Active;
    bool _levelUpDirty = false;
};

}  // namespace UI::Windows::Lumberjacks::Detail
