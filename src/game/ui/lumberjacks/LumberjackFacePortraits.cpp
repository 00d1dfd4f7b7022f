/*
 * Films each worker look once with its own portrait rig and hands out the id of the resulting
 * texture. TextureFor first switches off the models of finished rigs, then answers from the kept
 * faces or sets up a new rig. There is no update per frame, so a finished model is put aside only
 * at the next request.
 */
#include "game/ui/lumberjacks/LumberjackFacePortraits.h"

#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectPool.h"
#include "game/gameplay/view/lumberjacks/CharacterPreviewRenderer.h"
#include "game/gameplay/view/lumberjacks/LumberjackCharacterView.h"

namespace UI::Windows::Lumberjacks {

using Gameplay::View::Lumberjacks::CharacterPreviewRenderer;

void LumberjackFacePortraits::SetAsideFilmed() {
    // Once its camera is done the picture stays; the model would only animate unseen.
    for (Face& f : _faces) {
        if (f.SetAside) continue;
        CharacterPreviewRenderer* portrait = f.Rig.Get();
        Engine::Camera* camera = portrait ? portrait->PortraitCamera() : nullptr;
        // A count other than zero means frames are still to be filmed, so the model must stay
        // visible.
        if (!camera || camera->FramesToRender != 0) continue;
        if (auto* view = portrait->CharacterView()) view->GetGameObject().SetActive(false);
        f.SetAside = true;
    }
}

uint32_t LumberjackFacePortraits::TextureFor(const Engine::Prefab& rig, int visualsId) {
    if (!rig.Build || !_runtime.Render().DrawsPictures()) return 0;
    SetAsideFilmed();
    // Faces are matched by look alone, so a later call with another `rig` still gets the first
    // picture.
    for (auto it = _faces.begin(); it != _faces.end(); ++it) {
        if (it->VisualsId != visualsId) continue;
        if (CharacterPreviewRenderer* portrait = it->Rig.Get())
            return portrait->RenderTexture() ? portrait->RenderTexture()->Id() : 0;
        _faces.erase(it);  // gone with its scene: filmed again below
        break;
    }
    Engine::GameObject& obj = _runtime.Pool().Take(rig, Engine::Vector3(0.0f), Engine::Quaternion(1, 0, 0, 0));
    auto* portrait = obj.GetComponent<CharacterPreviewRenderer>();
    if (!portrait) return 0;
    portrait->Show(visualsId);
    // Slot numbers only go up, so a look filmed again does not land on a place already given out.
    portrait->PlaceInSlot(_nextSlot++);
    if (Engine::Camera* camera = portrait->PortraitCamera()) camera->FramesToRender = FramesFilmed;
    _faces.push_back({visualsId, Engine::Ref<CharacterPreviewRenderer>(portrait)});
    return portrait->RenderTexture() ? portrait->RenderTexture()->Id() : 0;
}

}  // namespace UI::Windows::Lumberjacks
