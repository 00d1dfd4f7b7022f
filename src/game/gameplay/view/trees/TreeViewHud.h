#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string>

namespace Engine {
class Camera;
}

namespace Gameplay::View::Trees {

class TreeView;

// The name and health bar over a standing tree. Widgets are plain data here: the front end
// paints Shown, NameText, HealthText and HealthSlider.
class TreeViewHud : public Engine::Component {
public:
    TreeViewHud() { _usesUpdate = true; }

    std::string NameText;
    std::string HealthText;
    float HealthSlider = 0;  // 0..1
    bool Shown = false;

    void Init(TreeView& tree);

    // Hidden at or past either end of the bar; otherwise "current/start".
    static void ApplyHealth(float health, float startHealth, bool& shown, float& slider, std::string& text);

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
