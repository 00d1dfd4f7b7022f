#include "game/gameplay/view/trees/TreeViewHud.h"

#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/view/DisplayPriority.h"
#include "game/gameplay/view/trees/TreeView.h"
#include "game/utils/LabelFormat.h"

#include <algorithm>
#include <cmath>

namespace Gameplay::View::Trees {
namespace {

// Health in tenths, rounded up: chops leave float noise behind (7.599987 of 40), and a tree
// with any health left never reads 0. The small allowance keeps 0.8000206 at 0.8.
double Tenths(float health) {
    const double up = std::ceil(double(health) * 10 - 0.01) / 10;
    return health > 0 ? std::max(up, 0.1) : up;
}

}  // namespace

TreeViewHud::TreeViewHud() : WorldWidget(Style::Meter, DisplayPriority::Tree) { _usesUpdate = true; }

void TreeViewHud::ShowOnMeter(bool shown, const std::string& name, const std::string& health, float slider,
                              Content& face) {
    face.Visible = shown;
    if (!shown) return;
    face.Title = name;
    face.Text = health;
    face.Value = slider;
}

void TreeViewHud::Refresh() { ShowOnMeter(Shown, NameText, HealthText, HealthSlider, Face); }

void TreeViewHud::ApplyHealth(float health, float startHealth, bool& shown, float& slider, std::string& text) {
    const float r = startHealth != 0 ? health / startHealth : 0.0f;
    if (!(r > 0 && r < 1)) {
        shown = false;
        return;
    }
    shown = true;
    slider = r;
    text = Utils::LabelFormat::Format("{0:0.#}/{1:0.#}", Tenths(health), Tenths(startHealth));
}

void TreeViewHud::Init(TreeView& tree) {
    _disposable.Clear();
    NameText = tree.Name;
    Engine::Ref<TreeView> ref(tree);
    tree.CurrentHealth
        .Subscribe([this, ref](const float& health) {
            if (ref) ShowHealth(health, ref->StartHealth);
        })
        .AddTo(_disposable);
    ShowHealth(tree.CurrentHealth.Value(), tree.StartHealth);
}

void TreeViewHud::ShowHealth(float health, float startHealth) {
    ApplyHealth(health, startHealth, Shown, HealthSlider, HealthText);
    // Only a shown display has work each frame (facing the camera); most trees stand untouched.
    SetUsesUpdate(Shown);
    if (Shown && HasStarted()) FaceCamera();
}

void TreeViewHud::FaceCamera() {
    if (!_camera) {
        _camera = Engine::Camera::Main(GetRuntime());
        return;
    }
    const Engine::Quaternion rotation = _camera->GetTransform().Rotation();
    if (rotation == _faced) return;
    _faced = rotation;
    GetTransform().SetRotation(rotation);
}

void TreeViewHud::Start() {
    _camera = Engine::Camera::Main(GetRuntime());
    FaceCamera();
}

// A hidden display need not face anything; it turns in the frame it shows.
void TreeViewHud::Update() {
    if (Shown) FaceCamera();
}

void TreeViewHud::OnDisable() {
    _disposable.Clear();
    _faced = Engine::Quaternion(0, 0, 0, 0);  // taken again from the pool: face the camera anew
}

}  // namespace Gameplay::View::Trees
