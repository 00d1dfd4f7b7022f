#include "game/gameplay/camera/LevelCameraRig.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/data/SubLevelLayout.h"

#include <algorithm>
#include <vector>
#include "game/gameplay/selection/ClickSelectionSystem.h"
#include "game/gameplay/selection/HoverRing.h"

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

void LevelCameraRig::FrameForest(Engine::Camera& camera, const Data::SubLevelLayout& layout,
                                 const CameraController::Settings& settings) {
    constexpr float Margin = 0.02f;
    constexpr float StorageHeight = 3;
    constexpr float TruckHeight = 3;
    const float topLimit = 1 - TopBarFraction - Margin;
    // What shows the money loop (storages, the truck's place) must not sit under the tab bar.
    const float bottomLimit = TabBarFraction + Margin;
    std::vector<Vector3> points, loop;
    for (const auto& storage : layout.Storages) {
        loop.emplace_back(storage.Position.x, 0, storage.Position.y);
        loop.emplace_back(storage.Position.x, StorageHeight, storage.Position.y);
    }
    for (const auto& place : layout.LoadingPlaces) {
        loop.emplace_back(place.Position.x, 0, place.Position.y);
        loop.emplace_back(place.Position.x, TruckHeight, place.Position.y);
    }
    points = loop;
    for (const auto& tree : layout.Trees) {
        const float height = tree.Kind ? tree.Kind->Height : 6.0f;
        points.emplace_back(tree.Position.x, 0, tree.Position.y);
        points.emplace_back(tree.Position.x, height, tree.Position.y);
    }
    if (points.empty()) return;
    Engine::Transform& t = camera.GetTransform();
    auto extent = [&](const std::vector<Vector3>& seen, float& top, float& bottom) {
        top = -1e9f;
        bottom = 1e9f;
        for (const Vector3& p : seen) {
            const Vector3 v = camera.WorldToViewportPoint(p);
            if (!(v.z > 0)) {  // behind the camera: below the view
                bottom = -1e9f;
                continue;
            }
            top = std::max(top, v.y);
            bottom = std::min(bottom, v.y);
        }
    };
    auto place = [&](const Vector3& at) {
        t.SetPosition(glm::clamp(at, settings.BoundsMin, settings.BoundsMax));
    };
    float top = 0, bottom = 0;
    extent(points, top, bottom);
    if (top <= topLimit && bottom >= bottomLimit) return;

    // From the start height up: the nearest spot back along the view whose top point sits at
    // the limit, and the first height at which the nearest points stay above the tab bar too.
    const Vector3 start = t.Position();
    for (float h = start.y; h <= settings.BoundsMax.y + 1e-3f; h += 1.0f) {
        // Forward (+z) lowers what is seen; back raises it towards the horizon.
        float back = start.z - 60, forward = start.z + 60;
        for (int i = 0; i < 30; ++i) {
            const float mid = 0.5f * (back + forward);
            t.SetPosition(Vector3(start.x, h, mid));
            extent(points, top, bottom);
            (top > topLimit ? back : forward) = mid;
        }
        place(Vector3(start.x, h, forward));
        extent(points, top, bottom);
        if (bottom >= bottomLimit && top <= topLimit + 1e-3f) return;
    }
    if (loop.empty()) {
        place(start);
        return;
    }
    // A forest too wide for the highest view: the money loop (storages, the truck's place)
    // just above the tab bar, and as much of the forest behind it as the view holds.
    const float h = settings.BoundsMax.y;
    float back = start.z - 60, forward = start.z + 60;
    for (int i = 0; i < 30; ++i) {
        const float mid = 0.5f * (back + forward);
        t.SetPosition(Vector3(start.x, h, mid));
        extent(loop, top, bottom);
        (bottom < bottomLimit ? forward : back) = mid;
    }
    place(Vector3(start.x, h, back));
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
    // The portrait rigs film their models far off on a layer of their own.
    camera.CullingMask = Engine::LayerMask(~Engine::LayerMask::OfLayer(PreviewLayer).Value);
    FrameForest(camera, layout, settings);
    levelCamera.AddComponent<Selection::ClickSelectionSystem>(Engine::LayerMask::OfLayer(SelectableLayer));
    levelCamera.AddComponent<Selection::HoverRing>(Engine::LayerMask::OfLayer(SelectableLayer));
    return levelCamera.AddComponent<CameraController>(settings);
}

}  // namespace Gameplay::Camera
