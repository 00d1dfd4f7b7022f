#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "game/gameplay/model/LumberjacksModel.h"

#include <map>
#include <memory>
#include <string>

namespace Data {
class LumberjackVisualsList;
}
namespace Engine {
class Camera;
class RenderTexture;
}  // namespace Engine
namespace Korvel::Variables {
class LightVariable;
}

namespace Gameplay::View::Lumberjacks {

class LumberjackCharacterView;

// An off-screen rig that films one worker's character model into a texture: the portrait of
// the detail window. Each enabled rig sits 100 units further along its own left axis, so
// portraits never see each other's models.
class CharacterPreviewRenderer : public Engine::Component {
public:
    static constexpr int PreviewLayer = 10;
    static constexpr const char* PreviewLayerName = "PreviewRender";
    static constexpr int TextureWidth = 256;
    static constexpr int TextureHeight = 512;
    static constexpr int TextureDepthBits = 16;
    static constexpr float Spacing = 100;
    static const int Cheer;  // the animator's "Cheer"

    struct Setup {
        Engine::Camera* Camera = nullptr;
        const Korvel::Variables::LightVariable* MainLight = nullptr;
        const Data::LumberjackVisualsList* VisualsList = nullptr;
        // Character templates by the looks' template names; "" is the stock character.
        std::map<std::string, Engine::Prefab> CharacterTemplates;
        int Width = TextureWidth;
        int Height = TextureHeight;
    };

    explicit CharacterPreviewRenderer(Setup setup);
    ~CharacterPreviewRenderer() override;

    // Enabled portraits of the runtime.
    static int RenderersActive(Engine::Runtime& runtime) { return ActiveCount(runtime); }
    // Defines the portrait layer in the layer table (idempotent).
    static void DefineLayer();

    void Init(const Model::LumberjackPtr& lumberjack);
    // Shows the model of one look (what Init does with the worker's look).
    void Show(int visualsId);
    // Moves the rig to its own place, `slot` spacings along its left axis: for rigs that stay
    // enabled while others come and go, whose count-based places would then meet.
    void PlaceInSlot(int slot);
    void AnimateCheer();
    Engine::RenderTexture* RenderTexture() const { return _renderTexture.get(); }
    LumberjackCharacterView* CharacterView() const { return _characterView.Get(); }
    Engine::Camera* PortraitCamera() const { return _s.Camera; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReturnModel();

    Setup _s;
    std::unique_ptr<Engine::RenderTexture> _renderTexture;
    Engine::Ref<LumberjackCharacterView> _characterView;
    int _originalLayer = 0;
    bool _counted = false;
    static int& ActiveCount(Engine::Runtime& runtime);
};

}  // namespace Gameplay::View::Lumberjacks
