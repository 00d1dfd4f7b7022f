#include "game/gameplay/camera/LevelCameraRig.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/data/SubLevelLayout.h"
#include "game/gameplay/selection/ClickSelectionSystem.h"

#include <cmath>

namespace Gameplay::Camera {
namespace {
using Engine::Vector3;
}

void LevelCameraRig::DefineLayers() {
    Engine::Layers::Define(GroundLayer, GroundLayerName);
    Engine::Layers::Define(SelectableLayer, SelectableLayerName);
}

float LevelCameraRig::BackOffset(float height) { return height / std::tan(glm::radians(TiltDegrees)); }

CameraController::Settings LevelCameraRig::SettingsFor(const Data::SubLevelLayout& layout) {
    CameraController::Settings s;
    s.GroundOffset = GroundClearance;
    s.GroundLayerMask = Engine::LayerMask::OfLayer(GroundLayer);
    const float back = BackOffset(StartHeight);
    s.BoundsMin = Vector3(layout.BoundsMin.x, LowestHeight, layout.BoundsMin.y - back);
    s.BoundsMax = Vector3(layout.BoundsMax.x, HighestHeight, layout.BoundsMax.y - back);
    // The desktop's feel: the ground follows the hand, the wheel zooms where it points,
    // and the right button and the keys stand in for Alt (which window managers take).
    s.FollowPointer = true;
    s.ZoomTowardsPointer = true;
    s.AltPinch = false;
    s.RightDragZoom = true;
    s.KeyZoomInchesPerSecond = KeyZoomInchesPerSecond;
    s.KeyPanHeightsPerSecond = KeyPanHeightsPerSecond;
    return s;
}

CameraController& LevelCameraRig::Build(Engine::GameObject& levelCamera, Engine::Scene& scene,
                                        const Data::SubLevelLayout& layout) {
    DefineLayers();

    Engine::GameObject& ground = scene.CreateObject("GroundCollider");
    ground.SetLayer(GroundLayer);
    const Engine::Vector2 size = layout.GroundMax - layout.GroundMin;
    const Engine::Vector2 centre = (layout.GroundMin + layout.GroundMax) * 0.5f;
    // A slab whose top is the ground plane y = 0.
    ground.AddComponent<Engine::BoxCollider>(Vector3(size.x, 1, size.y), Vector3(centre.x, -0.5f, centre.y));

    const CameraController::Settings settings = SettingsFor(layout);
    Engine::Transform& t = levelCamera.GetTransform();
    t.SetPosition(glm::clamp(Vector3(layout.SpawnPoint.x, StartHeight, layout.SpawnPoint.y - BackOffset(StartHeight)),
                             settings.BoundsMin, settings.BoundsMax));
    t.SetEulerAngles(Vector3(TiltDegrees, 0, 0));

    auto& camera = levelCamera.AddComponent<Engine::Camera>();
    camera.Tag = std::string(Engine::Camera::MainCameraTag);
    camera.FieldOfView = FieldOfView;
    levelCamera.AddComponent<Selection::ClickSelectionSystem>(Engine::LayerMask::OfLayer(SelectableLayer));
    return levelCamera.AddComponent<CameraController>(settings);
}

}  // namespace Gameplay::Camera
