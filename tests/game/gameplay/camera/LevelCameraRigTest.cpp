/*
 * Drives the level camera rig through a runtime and checks where it looks, what a tap selects and
 * how it drags. Each test makes its own runtime and sets the screen size before
 * LevelCameraRig::Build. Touches are queued first and take effect in the Step that follows, so a
 * gesture is spread over several steps. The last test replaces the hand-made layout with the real
 * content and projects its positions into the viewport.
 */
#include "game/gameplay/camera/LevelCameraRig.h"

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/reactive/AllocationCounter.h"
#include "engine/scene/GameObject.h"
#include "game/content/GameContent.h"
#include "game/data/MapLevelsList.h"
#include "game/data/SubLevelLayout.h"
#include "game/gameplay/selection/IClickSelectable.h"
#include "game/gameplay/systems/jobs/JobsList.h"
#include "game/ui/HudPrefabs.h"

#include <gtest/gtest.h>

namespace {

using Gameplay::Camera::LevelCameraRig;

// Counts selections instead of setting a flag, so one tap reported twice would show.
struct Worker : Engine::Component, Gameplay::Selection::IClickSelectable {
    void OnSelected() override { ++selected; }
    int selected = 0;
};

TEST(LevelCameraRigTest, LooksAtTheSpawnPointAndTapsReachSelectableColliders) {
    Engine::Runtime rt;
    rt.GetScreen().SetSize(1280, 720);
    auto& layout = rt.Assets().Create<Data::SubLevelLayout>("Layout");
    layout.GroundMin = Engine::Vector2(-20, -16);
    layout.GroundMax = Engine::Vector2(20, 16);
    layout.BoundsMin = Engine::Vector2(-14, -10);
    layout.BoundsMax = Engine::Vector2(14, 10);
    // The second number of a layout point is world z: this is world (3, 0, -2), where the worker
    // is placed and where the view centre is expected.
    layout.SpawnPoint = Engine::Vector2(3, -2);
    Engine::Scene& scene = rt.Scenes().KeepAcrossLoadsScene();

    Engine::GameObject& rig = scene.CreateObject("LevelCamera");
    auto& controller = LevelCameraRig::Build(rig, scene, layout);
    Engine::GameObject& worker = scene.CreateObject("Worker");
    worker.SetLayer(LevelCameraRig::SelectableLayer);
    worker.GetTransform().SetPosition(Engine::Vector3(3, 0, -2));
    worker.AddComponent<Engine::BoxCollider>(Engine::Vector3(1, 2, 1), Engine::Vector3(0, 1, 0));
    auto& w = worker.AddComponent<Worker>();
    rt.Step(1.0 / 60);

    ASSERT_EQ(Engine::Camera::Main(rt), rig.GetComponent<Engine::Camera>());
    const Engine::Vector3 centre = controller.GetWorldPosAtViewportPoint(0.5f, 0.5f);
    EXPECT_NEAR(centre.x, 3, 1e-3f);
    EXPECT_NEAR(centre.z, -2, 1e-3f);

    // On a 1280x720 screen the centre is (640, 360), so this touch lands 15 pixels from the spot
    // the camera looks at. Down and up share one position and get a step each, which makes a tap
    // and not a drag.
    rt.Input().QueueTouch(0, Engine::TouchAction::Down, Engine::Vector2(640, 345));
    rt.Step(1.0 / 60);
    rt.Input().QueueTouch(0, Engine::TouchAction::Up, Engine::Vector2(640, 345));
    rt.Step(1.0 / 60);
    EXPECT_EQ(w.selected, 1);

    // The ground slab is what the clearance rays see.
    EXPECT_FALSE(controller.CheckNotNearGround(Engine::Vector3(0, LevelCameraRig::GroundClearance - 1, 0)));
    // The two probes lie one unit either side of GroundClearance; the exact limit is not tested.
    EXPECT_TRUE(controller.CheckNotNearGround(Engine::Vector3(0, LevelCameraRig::GroundClearance + 1, 0)));
}

TEST(LevelCameraRigTest, ASteadyFrameOfDraggingWithAMarkerShownAllocatesNothing) {
    Engine::Runtime rt;
    rt.GetScreen().SetSize(1280, 720);
    auto& layout = rt.Assets().Create<Data::SubLevelLayout>("Layout");
    layout.GroundMin = Engine::Vector2(-20, -16);
    layout.GroundMax = Engine::Vector2(20, 16);
    layout.BoundsMin = Engine::Vector2(-14, -10);
    layout.BoundsMax = Engine::Vector2(14, 10);
    Engine::Scene& scene = rt.Scenes().KeepAcrossLoadsScene();
    auto& controller = LevelCameraRig::Build(scene.CreateObject("LevelCamera"), scene, layout);
    auto& waiting = rt.Assets().Create<Gameplay::Systems::Jobs::JobsList>("WaitingJobs");
    waiting.Init();
    UI::HudPrefabs::BuildJobMarkerOverlay(scene, &waiting, true);
    rt.Step(1.0 / 60);
    auto job = std::make_shared<Gameplay::Systems::Jobs::Job>(Gameplay::Systems::Jobs::JobType::Chop, Engine::Vector2(2, 2), 0.0f);
    job->IsStarted = true;
    waiting.AddJob(job);

    Engine::Input& in = rt.Input();
    in.QueueTouch(0, Engine::TouchAction::Down, Engine::Vector2(600, 500));
    rt.Step(1.0 / 60);
    float x = 600;
    for (int i = 0; i < 3; ++i) {  // warm up
        in.QueueTouch(0, Engine::TouchAction::Move, Engine::Vector2(x += 10, 500));
        rt.Step(1.0 / 60);
    }
    const float before = controller.GetTransform().Position().x;
    // Counting starts after the warm-up has carried the finger from x 600 to 630, so one-time
    // allocations stay outside the ten measured frames.
    Engine::Testing::AllocationGuard guard;
    for (int i = 0; i < 10; ++i) {
        in.QueueTouch(0, Engine::TouchAction::Move, Engine::Vector2(x += 10, 500));
        // Gives the marker a new value in every measured frame, 0.5 in total, so that more than an
        // idle marker is measured.
        job->Progress += 0.05f;
        rt.Step(1.0 / 60);
    }
    EXPECT_EQ(guard.Count(), 0u);
    // The finger goes right and the camera goes left. Without this check a rig that ignored the
    // touch would pass too.
    EXPECT_LT(controller.GetTransform().Position().x, before);  // it did drag
}

}  // namespace

TEST(LevelCameraRigTest, EveryStartViewShowsTheStoragesAndTheTruckBetweenTheBarsAndTheFirstForestsWhole) {
    Engine::AssetRegistry assets;
    auto content = Content::GameContent::Load(TIMBERCREW_CONTENT_DIR, assets);
    for (auto [w, h] : {std::make_pair(800, 600), std::make_pair(1280, 720), std::make_pair(1920, 1080)}) {
        for (const auto& [id, layout] : content.Layouts) {
            // Each size and layout gets its own runtime, so Camera::Main cannot return the rig of
            // an earlier case. The content is loaded once and shared.
            Engine::Runtime rt;
            rt.GetScreen().SetSize(w, h);
            Engine::Scene& scene = rt.Scenes().KeepAcrossLoadsScene();
            LevelCameraRig::Build(scene.CreateObject("LevelCamera"), scene, *layout);
            const Engine::Camera* camera = Engine::Camera::Main(rt);
            ASSERT_NE(camera, nullptr);
            // Viewport y runs up: the tab bar covers the bottom, the top bar the top.
            auto between = [&](Engine::Vector2 at, float height, const char* what) {
                // Checks the foot and the top of the object. Trees pass a height of 0, so both
                // rounds check the foot.
                for (float y : {0.0f, height}) {
                    const Engine::Vector3 v = camera->WorldToViewportPoint(Engine::Vector3(at.x, y, at.y));
                    // v.z > 0 keeps the point in front of the camera; a point behind it could
                    // still project to a y inside the range.
                    EXPECT_TRUE(v.z > 0 && v.y >= LevelCameraRig::TabBarFraction &&
                                v.y <= 1 - LevelCameraRig::TopBarFraction)
                        << id << " at " << w << "x" << h << ": the " << what << " at " << at.x << "," << at.y
                        << " shows at viewport y " << v.y;
                }
            };
            for (const auto& s : layout->Storages) between(s.Position, 3, "storage");
            for (const auto& p : layout->LoadingPlaces) between(p.Position, 3, "truck's place");
            // The first chapter's forests fit the view whole; later ones may be wider than the
            // highest view, which then shows the money loop and the forest behind it.
            if (id.rfind("c1-", 0) == 0)
                for (const auto& t : layout->Trees) between(t.Position, 0, "tree");
        }
    }
}
