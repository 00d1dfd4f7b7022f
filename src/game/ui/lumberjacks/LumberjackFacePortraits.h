#pragma once
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Runtime;
}
namespace Gameplay::View::Lumberjacks {
class CharacterPreviewRenderer;
}

namespace UI::Windows::Lumberjacks {

// The faces of the worker lists: one portrait rig per look, filmed for a few frames when a
// cell first asks for it and kept, so a long list costs one small picture per look and no
// drawing per frame. A runtime service; where nothing draws pictures (headless) it makes none.
class LumberjackFacePortraits {
public:
    // Rig places far along the left axis, clear of the detail windows' portraits.
    static constexpr int FirstSlot = 1000;
    // The first frame already shows the animator's pose; one more covers a late light.
    static constexpr int FramesFilmed = 2;

    explicit LumberjackFacePortraits(Engine::Runtime& runtime) : _runtime(runtime) {}

    // The render texture (its id) that shows the face of look `visualsId`, filmed by a rig
    // taken from `rig` on first ask; 0 while the backend draws nothing or `rig` is empty.
    uint32_t TextureFor(const Engine::Prefab& rig, int visualsId);
    size_t Count() const { return _faces.size(); }

private:
    struct Face {
        int VisualsId = 0;
        Engine::Ref<Gameplay::View::Lumberjacks::CharacterPreviewRenderer> Rig;
        bool SetAside = false;  // filmed: its model is switched off
    };
    void SetAsideFilmed();
    Engine::Runtime& _runtime;
    std::vector<Face> _faces;
    int _nextSlot = FirstSlot;
};

}  // namespace UI::Windows::Lumberjacks
