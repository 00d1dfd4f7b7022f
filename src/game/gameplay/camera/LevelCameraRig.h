#pragma once
#include "game/gameplay/camera/CameraController.h"

namespace Engine {
class Camera;
class GameObject;
class Scene;
}  // namespace Engine
namespace Data {
class SubLevelLayout;
}

namespace Gameplay::Camera {

// The sub-level's camera set-up: a main camera looking down at the forest at a tilt, the
// controller with a box fitted to the layout, tap selection, and a ground collider for the
// controller's clearance rays.
class LevelCameraRig {
public:
    static constexpr int GroundLayer = 8;
    static constexpr const char* GroundLayerName = "Ground";
    // Colliders of tappable level objects (workers) go on this layer.
    static constexpr int SelectableLayer = 9;
    // The worker portraits' layer ("PreviewRender"), which the level camera leaves out.
    static constexpr int PreviewLayer = 10;
    static constexpr const char* SelectableLayerName = "Selectable";

    static constexpr float TiltDegrees = 50;
    static constexpr float FieldOfView = 45;
    static constexpr float LowestHeight = 8;
    static constexpr float HighestHeight = 34;
    static constexpr float StartHeight = 18;
    static constexpr float GroundClearance = 8;
    // The interface's top bar covers this much of the screen's height (96 of 720 units, as
    // the canvas scales by height), the tab bar 116: the start view keeps the forest, the
    // storages and the truck's place between them.
    static constexpr float TopBarFraction = 96.0f / 720.0f;
    static constexpr float TabBarFraction = 116.0f / 720.0f;
    static constexpr float KeyZoomInchesPerSecond = 4;
    static constexpr float KeyPanHeightsPerSecond = 1.2f;

    // Names the two layers (once per process; naming them again is fine).
    static void DefineLayers();
    // The controller's box: the layout's bounds, moved back by the distance the tilt puts
    // between the camera and the ground point it looks at.
    static CameraController::Settings SettingsFor(const Data::SubLevelLayout& layout);
    // Adds Camera, CameraController and ClickSelectionSystem to `levelCamera` and places it
    // over the spawn point; adds the ground collider to `scene`.
    static CameraController& Build(Engine::GameObject& levelCamera, Engine::Scene& scene, const Data::SubLevelLayout& layout);

    // Moves the camera back (and up where needed) until every tree, top included, and every
    // storage is seen below the top bar; leaves it where it is when they are already.
    static void FrameForest(Engine::Camera& camera, const Data::SubLevelLayout& layout,
                            const CameraController::Settings& settings);

private:
    static float BackOffset(float height);
};

}  // namespace Gameplay::Camera
