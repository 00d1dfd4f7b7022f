#include "game/gameplay/view/trees/ChoppedTreeViewHud.h"

#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/view/DisplayPriority.h"
#include "game/gameplay/view/trees/ChoppedTreeView.h"
#include "game/gameplay/view/trees/TreeView.h"
#include "game/gameplay/view/trees/TreeViewHud.h"

namespace Gameplay::View::Trees {

ChoppedTreeViewHud::ChoppedTreeViewHud() : WorldWidget(Style::Meter, DisplayPriority::Trunk) { _usesUpdate = true; }

void ChoppedTreeViewHud::Refresh() { TreeViewHud::ShowOnMeter(Shown, NameText, HealthText, HealthSlider, Face); }

void ChoppedTreeViewHud::Init(ChoppedTreeView& trunk) {
    // The middle of the fallen trunk, raised by the display's own local height.
    const Engine::Transform& model = trunk.ModelTransform ? *trunk.ModelTransform : trunk.GetTransform();
    const float height = trunk.OriginalTree() ? trunk.OriginalTree()->Height : 0.0f;
    GetTransform().SetPosition(trunk.GetTransform().Position() +
                               model.Rotation() * Engine::Vector3(0, 1, 0) * height * 0.5f +
                               Engine::Vector3(0, _ownHeight, 0));

    NameText.assign("Chopped ");
    if (trunk.OriginalTree()) NameText.append(trunk.OriginalTree()->Name);
    _watching = true;
    Follow(trunk);
    ShowHealth(trunk.CurrentHealth.Value(), trunk.StartHealth);
}

void ChoppedTreeViewHud::ShowHealth(float health, float startHealth) {
    TreeViewHud::ApplyHealth(health, startHealth, Shown, HealthSlider, HealthText);
    SetUsesUpdate(Shown);  // a hidden display has nothing to do a frame
    if (Shown && HasStarted()) FaceCamera();
}

void ChoppedTreeViewHud::Follow(ChoppedTreeView& trunk) {
    // One subscription per trunk, kept over a pooled trunk's lives; off while disabled.
    if (_trunk == &trunk && _disposable.Count() > 0) return;
    _disposable.Clear();
    _trunk = Engine::Ref<ChoppedTreeView>(trunk);
    trunk.CurrentHealth
        .Subscribe([this](const float& health) {
            if (_watching && _trunk) ShowHealth(health, _trunk->StartHealth);
        })
        .AddTo(_disposable);
}

void ChoppedTreeViewHud::FaceCamera() {
    if (!_camera) {
        _camera = Engine::Camera::Main(GetRuntime());
        return;
    }
    const Engine::Quaternion rotation = _camera->GetTransform().Rotation();
    if (rotation == _faced) return;
    _faced = rotation;
    GetTransform().SetRotation(rotation);
}

void ChoppedTreeViewHud::Awake() { _ownHeight = GetTransform().LocalPosition().y; }

void ChoppedTreeViewHud::Start() {
    _camera = Engine::Camera::Main(GetRuntime());
    FaceCamera();
}

// A hidden display need not face anything; it turns in the frame it shows.
void ChoppedTreeViewHud::Update() {
    if (Shown) FaceCamera();
}

void ChoppedTreeViewHud::OnDisable() {
    _watching = false;
    _faced = Engine::Quaternion(0, 0, 0, 0);  // taken again from the pool: face the camera anew
}

}  // namespace Gameplay::View::Trees
