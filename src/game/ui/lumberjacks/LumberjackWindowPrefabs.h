#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Prefab.h"

#include <string>

namespace Audio {
class Sound;
}
namespace Data {
class AttributeData;
class ExperienceData;
class LumberjackVisualsList;
}  // namespace Data
namespace Engine {
class AssetRegistry;
class GameObject;
}  // namespace Engine
namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI
namespace Game::Scripts::Services::Analytics {
class AnalyticsEvent;
}
namespace Gameplay::Model {
class CompanyModel;
class LumberjacksModel;
}  // namespace Gameplay::Model
namespace Korvel::Variables {
class BoolVariable;
class IntVariable;
class LightVariable;
}  // namespace Korvel::Variables
namespace Services {
class Currency;
}
namespace Services::CompanyAttributes {
class IntCompanyAttribute;
}
namespace Content {
struct GameContent;
}
namespace UI::Styles {
class JobIconsList;
class RarityStyles;
}  // namespace UI::Styles
namespace UI::Windows {
struct WindowFrame;
}

namespace UI::Windows::Lumberjacks {

class LumberjackListWindow;

// What the worker windows are wired to; any may be null.
struct LumberjackWindowReferences {
    Services::Currency* Coins = nullptr;
    Services::Currency* Gems = nullptr;
    Gameplay::Model::LumberjacksModel* Workforce = nullptr;
    Gameplay::Model::CompanyModel* Company = nullptr;
    const Data::ExperienceData* Experience = nullptr;
    const Data::LumberjackVisualsList* Looks = nullptr;
    const ::UI::Styles::RarityStyles* RarityStyles = nullptr;
    const ::UI::Styles::JobIconsList* JobIcons = nullptr;
    const Data::AttributeData* ChopPower = nullptr;
    const Data::AttributeData* ChopSpeed = nullptr;
    const Data::AttributeData* WalkSpeed = nullptr;
    const Data::AttributeData* CarrySpeed = nullptr;
    // The hire flow sets it and the list window reads it: one variable, so the hire tab
    // stops opening by itself after the first hire.
    Korvel::Variables::BoolVariable* AnyLumberjackHired = nullptr;
    Korvel::Variables::IntVariable* SelectedSorting = nullptr;
    const Korvel::Variables::LightVariable* MainLight = nullptr;
    Audio::Sound* OpenSound = nullptr;
    Audio::Sound* CloseSound = nullptr;
    Audio::Sound* LevelUpSound = nullptr;
    Audio::Sound* ApLevelUpSound = nullptr;
    Game::Scripts::Services::Analytics::AnalyticsEvent* HiredEvent = nullptr;
    Game::Scripts::Services::Analytics::AnalyticsEvent* LevelUpEvent = nullptr;
    Game::Scripts::Services::Analytics::AnalyticsEvent* StatIncreasedEvent = nullptr;
    const Services::CompanyAttributes::IntCompanyAttribute* CrewSize = nullptr;

    static LumberjackWindowReferences From(const Content::GameContent& content);
};

// The portrait rig: a camera filming the "PreviewRender" layer into the rig's texture.
Engine::Prefab CharacterPreviewRendererPrefab(const LumberjackWindowReferences& refs);
// The same rig framed on head and shoulders into a small square: a face of the worker lists.
Engine::Prefab LumberjackFacePrefab(const LumberjackWindowReferences& refs);
// The detail window ("LumberjackDetailWindow"), over the whole canvas with a panel in the middle.
Engine::Prefab LumberjackDetailWindowPrefab(const LumberjackWindowReferences& refs, const WindowFrame& frame);

// Builds the worker-list window ("LumberjackListWindow") under `parent` and answers it. It is a
// tab window: made once, then shown and hidden, never opened by the manager.
LumberjackListWindow& BuildLumberjackListWindow(Engine::GameObject& parent, const LumberjackWindowReferences& refs);
// The same window as the worker tab's template.
Engine::Prefab LumberjackListWindowPrefab(const LumberjackWindowReferences& refs);

// Layout helpers shared by the worker windows' builders: a box of `size` whose top-left
// corner sits at `topLeft` inside its parent.
namespace Layout {
// The colours both worker windows draw with.
inline constexpr Engine::Color PanelColor{0.13f, 0.16f, 0.22f, 1};
inline constexpr Engine::Color BarBackColor{0.08f, 0.09f, 0.12f, 1};
inline constexpr Engine::Color GreenButton{0.36f, 0.66f, 0.29f, 1};
inline constexpr Engine::Color BlueButton{0.27f, 0.49f, 0.78f, 1};
inline constexpr Engine::Color GreyButton{0.42f, 0.46f, 0.54f, 1};

Engine::GameObject& Box(Engine::GameObject& parent, const char* name, Engine::Vector2 topLeft, Engine::Vector2 size);
Engine::UI::Text* Label(Engine::GameObject& parent, const char* name, const std::string& value, Engine::Vector2 topLeft,
                        Engine::Vector2 size);
Engine::UI::Image* Picture(Engine::GameObject& parent, const char* name, const std::string& sprite,
                           const Engine::Color& color, Engine::Vector2 topLeft, Engine::Vector2 size);
// A button with an image and a "Label" text child.
Engine::UI::Button* Press(Engine::GameObject& parent, const char* name, const std::string& caption,
                          Engine::Vector2 topLeft, Engine::Vector2 size, const Engine::Color& color);
}  // namespace Layout

}  // namespace UI::Windows::Lumberjacks
