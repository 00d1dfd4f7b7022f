#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/WorldWidget.h"

#include <string>

namespace Engine {
class Camera;
}

namespace Gameplay::View::Trees {

class TreeView;

// The name and health bar over a standing tree, as a meter floating in the level.
class TreeViewHud : public Engine::UI::WorldWidget {
public:
    TreeViewHud();

    std::string NameText;
    std::string HealthText;
    float HealthSlider = 0;  // 0..1
    bool Shown = false;

    void Init(TreeView& tree);

    // Hidden at or past either end of the bar; otherwise "current/start".
    static void ApplyHealth(float health, float startHealth, bool& shown, float& slider, std::string& text);
    // Copies the name and health into a meter's face; a hidden one copies nothing.
    static void ShowOnMeter(bool shown, const std::string& name, const std::string& health, float slider,
                            Content& face);

    void Refresh() override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void ShowHealth(float health, float startHealth);
    void FaceCamera();

    Engine::Ref<Engine::Camera> _camera;
    // The camera rotation last copied: a display turns only when the camera has turned.
    Engine::Quaternion _faced{0, 0, 0, 0};
    Engine::Rx::CompositeDisposable _disposable;
};

}  // namespace Gameplay::View::Trees
