/*
 * Puts a pooled character model in front of a camera that draws into a texture, and takes both
 * down again when the rig is disabled. OnEnable creates the texture and raises a count shared by
 * the rigs of one runtime; Show then swaps the model, turns the rig by the scene's light and uses
 * that count to choose its place. The rig should therefore be enabled before Show runs. OnDisable
 * undoes these steps and hands the model back to the pool.
 */
#include "game/gameplay/view/lumberjacks/CharacterPreviewRenderer.h"

#include "engine/Runtime.h"
#include "engine/animation/Animator.h"
#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectPool.h"
#include "game/data/LumberjackVisualData.h"
#include "game/data/LumberjackVisualsList.h"
#include "game/gameplay/view/lumberjacks/LumberjackCharacterView.h"
#include "game/gameplay/camera/LevelCameraRig.h"
#include "game/variables/LightVariable.h"

namespace Gameplay::View::Lumberjacks {

// The two constants are declared apart, so changing one alone stops the build instead of letting
// portrait models appear in the level view.
static_assert(CharacterPreviewRenderer::PreviewLayer == Camera::LevelCameraRig::PreviewLayer,
              "the level camera leaves out the portraits' layer");

const int CharacterPreviewRenderer::Cheer = Engine::Animator::StringToHash("Cheer");

CharacterPreviewRenderer::CharacterPreviewRenderer(Setup setup) : _s(std::move(setup)) { DefineLayer(); }

CharacterPreviewRenderer::~CharacterPreviewRenderer() = default;

namespace {
// Held as a service of the runtime, so each runtime counts its own portraits.
struct ActivePortraits {
    int Count = 0;
};
}  // namespace

int& CharacterPreviewRenderer::ActiveCount(Engine::Runtime& runtime) { return runtime.Service<ActivePortraits>().Count; }

void CharacterPreviewRenderer::DefineLayer() { Engine::Layers::Define(PreviewLayer, PreviewLayerName); }

void CharacterPreviewRenderer::OnEnable() {
    _renderTexture = std::make_unique<Engine::RenderTexture>(GetRuntime().Render(), _s.Width, _s.Height, TextureDepthBits);
    if (_s.Camera) _s.Camera->TargetTexture = Engine::Ref<Engine::RenderTexture>(_renderTexture.get());
    ++ActiveCount(GetRuntime());
    // Remembers that this rig raised the count, so OnDisable lowers it once at most and not for a
    // rig that was never counted.
    _counted = true;
}

// A null worker changes nothing: a model already on show stays.
void CharacterPreviewRenderer::Init(const Model::LumberjackPtr& lumberjack) {
    if (lumberjack) Show(lumberjack->VisualsId.Value());
}

void CharacterPreviewRenderer::Show(int visualsId) {
    ReturnModel();
    // Static because the character view keeps a pointer to its look after Init returns; a local
    // would leave that pointer dangling.
    static const Data::LumberjackVisualData fallback;
    const Data::LumberjackVisualData& look = _s.VisualsList ? _s.VisualsList->Get(visualsId) : fallback;

    // Lit from where the scene's light shines: its pitch turned round and its yaw reversed.
    Engine::Vector3 light(0.0f);
    if (_s.MainLight)
        if (const Engine::Light* l = _s.MainLight->CurrentValue().Get()) light = l->GetTransform().EulerAngles();
    Engine::Transform& rig = GetTransform();
    // A light at pitch 50 and yaw 30 gives the rig pitch -50 and yaw -150. Without a light the
    // angles are 0, -180, 0.
    rig.SetLocalEulerAngles(Engine::Vector3(-light.x, light.y - 180, 0));

    auto it = _s.CharacterTemplates.find(look.CharacterTemplate);
    // An unknown template name falls back to the stock character; if that is missing too, the rig
    // stays empty.
    if (it == _s.CharacterTemplates.end()) it = _s.CharacterTemplates.find("");
    if (it != _s.CharacterTemplates.end()) {
        Engine::GameObject& model = GetRuntime().Pool().Take(it->second, &rig);
        model.GetTransform().SetLocalPosition(Engine::Vector3(0.0f));
        model.GetTransform().SetLocalRotation(Engine::Quaternion(1, 0, 0, 0));
        if (auto* view = model.GetComponent<LumberjackCharacterView>()) {
            view->Init(look);
            _characterView = view;
            // Read before SetLayer overwrites it. Otherwise the model would go back to the pool on
            // the portrait layer, which the level camera leaves out.
            _originalLayer = model.Layer();
            view->SetLayer(PreviewLayer);
        }
    }
    // Comes after the rotation is set, since the place is measured along the rig's turned axis.
    PlaceInSlot(ActiveCount(GetRuntime()));
}

void CharacterPreviewRenderer::PlaceInSlot(int slot) {
    Engine::Transform& rig = GetTransform();
    // The local position is in the parent's axes, so the offset is turned by the rig's own
    // rotation first. Slot 2 lies 200 units from the parent's origin.
    rig.SetLocalPosition(rig.LocalRotation() * Engine::Vector3(-Spacing * float(slot), 0, 0));
}

void CharacterPreviewRenderer::AnimateCheer() {
    if (LumberjackCharacterView* view = _characterView.Get())
        if (Engine::Animator* animator = view->Animator()) animator->SetTrigger(Cheer);
}

void CharacterPreviewRenderer::OnDisable() {
    // The camera lets go of the texture before the texture is destroyed.
    if (_s.Camera) _s.Camera->TargetTexture.Reset();
    _renderTexture.reset();
    if (_counted) {
        --ActiveCount(GetRuntime());
        _counted = false;
    }
    LumberjackCharacterView* view = _characterView.Get();
    if (!view) return;
    view->SetLayer(_originalLayer);
    // Forgotten now, so a Show before the delayed release can't return the same model a second
    // time.
    _characterView.Reset();
    // A frame later: the model may still be drawn by whatever runs after this in the frame.
    Engine::Ref<Engine::GameObject> model(view->GetGameObject());
    // The task captures the runtime and a checked reference, not this rig, which may be destroyed
    // before the next frame.
    Engine::Runtime* rt = &GetRuntime();
    rt->GetScheduler().ScheduleFrames(1, [rt, model] {
        if (Engine::GameObject* m = model.Get()) rt->Pool().Release(*m);
    });
}

// Releases at once, unlike OnDisable, because Show is about to put another model in its place.
void CharacterPreviewRenderer::ReturnModel() {
    LumberjackCharacterView* view = _characterView.Get();
    if (!view) return;
    view->SetLayer(_originalLayer);
    _characterView.Reset();
    GetRuntime().Pool().Release(view->GetGameObject());
}

}  // namespace Gameplay::View::Lumberjacks
