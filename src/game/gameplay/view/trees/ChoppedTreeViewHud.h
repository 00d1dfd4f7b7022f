#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/WorldWidget.h"

#include <string>

namespace Engine {
class Camera;
}

namespace Gameplay::View::Trees {

class ChoppedTreeView;

// The name and health bar over the middle of a felled trunk.
class ChoppedTreeViewHud : public Engine::UI::WorldWidget {
public:
    ChoppedTreeViewHud();

    std::string NameText;
    std::string HealthText;
    float HealthSlider = 0;  // 0..1
    bool Shown = false;

    void Init(ChoppedTreeView& trunk);
    // Subscribes to the trunk's health once; the prefab does it as it builds the trunk.
    void Follow(ChoppedTreeView& trunk);

    void Refresh() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void ShowHealth(float health, float startHealth);
    void FaceCamera();

    Engine::Ref<Engine::Camera> _camera;
    // The camera rotation last copied: a display turns only when the camera has turned.
    Engine::Quaternion _faced{0, 0, 0, 0};
    // The display's local height as built; a pooled trunk's display is placed anew each life.
    float _ownHeight = 0;
    Engine::Ref<ChoppedTreeView> _trunk;  // the trunk subscribed to
    bool _watching = false;
    Engine::Rx::CompositeDisposable _disposable;
};

}  // namespace Gameplay::View::Trees
