#pragma once
#include "engine/scene/Component.h"

namespace Audio {
class Sound;
}
namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class Image;
class Slider;
class Text;
}  // namespace Engine::UI
namespace Gameplay::Model {
class CompanyModel;
}
namespace Gameplay::UI {
class ParticleEffect;
}

namespace UI::Windows::Company {

// The company's level in the top bar: the number, the XP bar and the level-up button that
// glows once the XP is there and opens the level-up window.
class CompanyLevelPanelView : public Engine::Component {
public:
    // The editor-set parts; any may be null.
    struct Setup {
        Engine::UI::Button* LevelUpButton = nullptr;
        Engine::GameObject* LevelUpIcon = nullptr;
        Engine::UI::Slider* ProgressSlider = nullptr;
        Engine::UI::Image* SliderFillImage = nullptr;
        Engine::UI::Text* LevelText = nullptr;
        Engine::GameObject* SpinningView = nullptr;
        Gameplay::UI::ParticleEffect* Particles = nullptr;
        Gameplay::Model::CompanyModel* CompanyModel = nullptr;
        Audio::Sound* CompanyLevelUpSound = nullptr;
    };

    explicit CompanyLevelPanelView(Setup setup) : _s(setup) {}

    // The panel's reading of the model: what the console reports.
    bool CanLevelUp() const;

protected:
    void Start() override;

private:
    void ShowProgress(int xp, int needed);

    Setup _s;
};

}  // namespace UI::Windows::Company
