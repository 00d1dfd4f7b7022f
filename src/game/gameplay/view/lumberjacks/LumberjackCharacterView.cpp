/*
 * Builds the stock worker figure and dresses it in a look. MakePrefab's callback creates the
 * animator, the hit listener and one child object per body part, then passes the renderers to the
 * character view and the transforms to the pose view. Init can run again on the same figure and
 * sets meshes, material, visibility and scale from the new look. The Part value is the index into
 * both arrays, so renderers and transforms must be filled in that order.
 */
#include "game/gameplay/view/lumberjacks/LumberjackCharacterView.h"

#include "engine/Runtime.h"
#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/data/LumberjackVisualData.h"
#include "game/gameplay/view/lumberjacks/LumberjackAnimationEventListener.h"
#include "game/gameplay/view/lumberjacks/LumberjackPoseView.h"
#include "game/visuals/MeshLibrary.h"

namespace Gameplay::View::Lumberjacks {

void LumberjackCharacterView::Init(const Data::LumberjackVisualData& data) {
    namespace S = Visuals::LowPolyShapes;
    // Only the address is kept, so the look must live as long as something may read it through
    // Look().
    _look = &data;
    auto& assets = GetRuntime().Assets();
    // A look's own mesh or material wins; otherwise the library dresses it in its colours. A
    // pooled character may come back with another look, so every part is set every time.
    const auto* library = Visuals::MeshLibrary::Find(assets);
    Engine::Mesh* own = data.OwnMesh;
    Engine::Material* material = data.OwnMaterial;
    // The material is chosen in the order own, library, unchanged: with neither of the first two,
    // the renderers keep what they have.
    if (!material && library) material = library->Standard();
    for (int i = 0; i < S::WorkerPartCount; ++i) {
        const auto part = Part(i);
        Engine::MeshRenderer* renderer = _parts[size_t(i)];
        if (!renderer) continue;
        // Hidden parts keep a mesh of their own too, so nothing ever stands in as a box.
        Engine::Mesh* mesh = library ? library->WorkerPart(data, part) : nullptr;
        // The look's own mesh replaces the library's on the body; the other parts still get
        // library meshes but are hidden below.
        if (own && part == Part::Body) mesh = own;
        if (mesh) renderer->Mesh = mesh;
        if (material) renderer->Material = material;
        // With an own mesh just the body is active. Without one, every part is active except the
        // rarity ring, which the library decides from the look.
        const bool shown = own ? part == Part::Body
                               : part != Part::RarityRing || Visuals::MeshLibrary::ShowsRarityRing(data);
        renderer->GetGameObject().SetActive(shown);
    }
    GetTransform().SetLocalScale(Engine::Vector3(1.0f) * data.Scale);
}

// The parts are objects of their own, so the layer is set on each of them as well as on the root.
// A part left behind would be drawn by the cameras of the old layer.
void LumberjackCharacterView::SetLayer(int layer) {
    GetGameObject().SetLayer(layer);
    for (Engine::MeshRenderer* renderer : _parts)
        if (renderer) renderer->GetGameObject().SetLayer(layer);
}

Engine::Prefab LumberjackCharacterView::MakePrefab(std::string name) {
    return Engine::Prefab{std::move(name), [](Engine::GameObject& obj) {
                              namespace S = Visuals::LowPolyShapes;
                              auto& animator = obj.AddComponent<Engine::Animator>();
                              animator.AddClip({IdleClip, 2.0f, true, 1.0f, "", {}});
                              animator.AddClip({WalkClip, 0.8f, true, 1.0f, "", {}});
                              animator.AddClip({CarryClip, 0.9f, true, 1.0f, "", {}});
                              // At a multiplier of 1 the hit event comes 1.4 seconds into the 2
                              // second swing, so that the chop signal matches the blow and not the
                              // end of the clip. The cut below works alike, at 0.55 of 0.8
                              // seconds.
                              animator.AddClip({ChopClip, ChopClipSeconds, true, 1.0f, "ChopSpeedMultiplier",
                                                {{ChopHitAt, LumberjackAnimationEventListener::ChopHitEvent}}});
                              animator.AddClip({TruncateClip, TruncateClipSeconds, true, 1.0f, "TruncateSpeedMultiplier",
                                                {{TruncateHitAt, LumberjackAnimationEventListener::TruncateHitEvent}}});
                              // Each clip's name doubles as its trigger, so setting the trigger
                              // "Walk" switches to the walk clip.
                              for (const char* clip : {IdleClip, WalkClip, CarryClip, ChopClip, TruncateClip})
                                  animator.AddTriggerTransition(clip, clip);
                              auto& listener = obj.AddComponent<LumberjackAnimationEventListener>();
                              // Hit events reach the listener on the same object, which passes
                              // them on as chop and cut signals.
                              animator.SetEventListener(&listener);

                              // The body first: the arms hang from it.
                              PartRenderers renderers{};
                              LumberjackPoseView::Parts transforms{};
                              const Engine::Vector3 hip = S::WorkerPartPivot(Part::Body);
                              for (int i = 0; i < S::WorkerPartCount; ++i) {
                                  const auto part = Part(i);
                                  const bool onBody = S::WorkerPartRidesOnBody(part);
                                  // The body's transform is dereferenced here, so Part::Body must
                                  // have a lower index than any part that rides on it; otherwise
                                  // the pointer is still null.
                                  Engine::Transform& parent = onBody ? *transforms[size_t(Part::Body)] : obj.GetTransform();
                                  Engine::GameObject& child =
                                      obj.GetRuntime().CreateObject(S::WorkerPartName(part), &obj.GetScene(), &parent);
                                  // Pivots are given in the figure's space, but a child's position
                                  // is relative to its parent. For a part on the body the hip is
                                  // taken off: a pivot at height 1.4 over a hip at 0.9 sits at
                                  // 0.5.
                                  child.GetTransform().SetLocalPosition(S::WorkerPartPivot(part) - (onBody ? hip : Engine::Vector3(0)));
                                  renderers[size_t(i)] = &child.AddComponent<Engine::MeshRenderer>();
                                  transforms[size_t(i)] = &child.GetTransform();
                              }
                              // Added last, because both views receive arrays that are complete
                              // only after the loop.
                              obj.AddComponent<LumberjackCharacterView>(&animator, &listener, renderers);
                              obj.AddComponent<LumberjackPoseView>(&animator, transforms);
                          }};
}

}  // namespace Gameplay::View::Lumberjacks
