#include "game/gameplay/view/lumberjacks/LumberjackCharacterView.h"

#include "engine/Runtime.h"
#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/data/LumberjackVisualData.h"
#include "game/gameplay/view/lumberjacks/LumberjackAnimationEventListener.h"
#include "game/visuals/MeshLibrary.h"

namespace Gameplay::View::Lumberjacks {

void LumberjackCharacterView::Init(const Data::LumberjackVisualData& data) {
    _look = &data;
    auto& assets = GetRuntime().Assets();
    if (_meshRenderer) {
        // A look's own mesh or material wins; otherwise the library dresses it in its colours. A
        // pooled character may come back with another look, so both are set every time.
        const auto* library = Visuals::MeshLibrary::Find(assets);
        Engine::Mesh* mesh = data.Mesh.empty() ? nullptr : assets.Find<Engine::Mesh>(data.Mesh);
        if (!mesh && library) mesh = library->Worker(data);
        if (mesh) _meshRenderer->Mesh = mesh;
        Engine::Material* material = data.Material.empty() ? nullptr : assets.Find<Engine::Material>(data.Material);
        if (!material && library) material = library->Standard();
        if (material) _meshRenderer->Material = material;
    }
    GetTransform().SetLocalScale(Engine::Vector3(1.0f) * data.Scale);
}

void LumberjackCharacterView::SetLayer(int layer) {
    GetGameObject().SetLayer(layer);
    if (_meshRenderer) _meshRenderer->GetGameObject().SetLayer(layer);
}

Engine::Prefab LumberjackCharacterView::MakePrefab(std::string name) {
    return Engine::Prefab{std::move(name), [](Engine::GameObject& obj) {
                              auto& animator = obj.AddComponent<Engine::Animator>();
                              animator.AddClip({IdleClip, 2.0f, true, 1.0f, "", {}});
                              animator.AddClip({WalkClip, 0.8f, true, 1.0f, "", {}});
                              animator.AddClip({CarryClip, 0.9f, true, 1.0f, "", {}});
                              animator.AddClip({ChopClip, ChopClipSeconds, true, 1.0f, "ChopSpeedMultiplier",
                                                {{ChopHitAt, LumberjackAnimationEventListener::ChopHitEvent}}});
                              animator.AddClip({TruncateClip, TruncateClipSeconds, true, 1.0f, "TruncateSpeedMultiplier",
                                                {{TruncateHitAt, LumberjackAnimationEventListener::TruncateHitEvent}}});
                              for (const char* clip : {IdleClip, WalkClip, CarryClip, ChopClip, TruncateClip})
                                  animator.AddTriggerTransition(clip, clip);
                              auto& listener = obj.AddComponent<LumberjackAnimationEventListener>();
                              animator.SetEventListener(&listener);
                              Engine::GameObject& body =
                                  obj.GetRuntime().CreateObject("Body", &obj.GetScene(), &obj.GetTransform());
                              auto& renderer = body.AddComponent<Engine::MeshRenderer>();
                              obj.AddComponent<LumberjackCharacterView>(&animator, &listener, &renderer);
                          }};
}

}  // namespace Gameplay::View::Lumberjacks
