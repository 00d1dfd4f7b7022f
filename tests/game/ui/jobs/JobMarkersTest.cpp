#include "game/ui/jobs/JobsDisplayItem.h"
#include "game/ui/jobs/JobsDisplayUi.h"

#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/camera/CenterCameraEvent.h"
#include "game/gameplay/systems/jobs/JobsList.h"
#include "game/ui/HudPrefabs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

using Engine::Camera;
using Engine::GameObject;
using Engine::Runtime;
using Engine::Screen;
using Engine::Vector2;
using Engine::Vector3;
namespace Rx = Engine::Rx;
using Gameplay::Systems::Jobs::Job;
using Gameplay::Systems::Jobs::JobPtr;
using Gameplay::Systems::Jobs::JobsList;
using Gameplay::Systems::Jobs::JobType;
using ::UI::Jobs::JobsDisplayItem;
using ::UI::Jobs::JobsDisplayUi;

namespace {

// A square screen and a camera at the origin looking along +z with a 90-degree view: a
// point (x, y, z) shows at viewport (0.5 + x / 2z, 0.5 + y / 2z), exactly. Markers float 8
// above their job, so a job on the ground at distance 12 shows at viewport y 5/6.
class JobMarkersTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.GetScreen().SetSize(800, 800);
        GameObject& cam = rt.CreateObject("Camera");
        camera = &cam.AddComponent<Camera>();
        camera->Tag = std::string(Camera::MainCameraTag);
        camera->FieldOfView = 90;
        waiting.Init();
        overlay = &::UI::HudPrefabs::BuildJobMarkerOverlay(rt.Scenes().KeepAcrossLoadsScene(), &waiting, true);
        rt.Step(1.0 / 60);
        centred = rt.Bus().Receive<Gameplay::Camera::CenterCameraEvent>().Subscribe(
            [this](const Gameplay::Camera::CenterCameraEvent& e) { lastCentre = e; });
    }
    void TearDown() override {
        centred.Dispose();
        rt.GetScreen().Reset();
    }

    JobPtr Waiting(float x, float z) {
        auto job = std::make_shared<Job>(JobType::Chop, Vector2(x, z), 0.0f);
        waiting.AddJob(job);
        return job;
    }
    static Vector2 Anchor(const JobsDisplayItem& item) {
        return item.GetGameObject().GetComponent<Engine::UI::RectTransform>()->AnchorMin;
    }

    Runtime rt;
    Camera* camera = nullptr;
    JobsList& waiting = rt.Assets().Create<JobsList>(JobsList::WaitingJobsAssetName);
    JobsDisplayUi* overlay = nullptr;
    Rx::Disposable centred;
    std::optional<Gameplay::Camera::CenterCameraEvent> lastCentre;
};

TEST_F(JobMarkersTest, MarkersFollowTheirJobsAndStickToTheEdgeOffScreen) {
    struct Case {
        Vector2 Job;  // x, z on the ground
        Vector2 Anchor;  // interface anchor: y runs down
        bool Offscreen;
        float Angle;
    };
    const Case cases[] = {
        {{0, 12}, {0.5f, 1 - 5.0f / 6}, false, 0},
        {{12, 12}, {1, 1 - 5.0f / 6}, false, 0},    // exactly on the right edge: on screen
        {{-12, 12}, {0, 1 - 5.0f / 6}, false, 0},   // and the left one
        {{1, 4}, {0.625f, 0}, true, 180},           // above the view: on the top edge, turned over
        {{8, 4}, {1, 0}, true, 135},                // past the top right corner
        {{24, 12}, {1, 1 - 5.0f / 6}, true, 90},    // right of the view
    };
    for (const Case& c : cases) {
        JobPtr job = Waiting(c.Job.x, c.Job.y);
        JobsDisplayItem* item = overlay->MarkerOf(job);
        ASSERT_NE(item, nullptr);
        // Whole on the screen: the centre stays half the marker in from each edge.
        const auto* rect = item->GetGameObject().GetComponent<Engine::UI::RectTransform>();
        const Vector2 inset = Engine::UI::CanvasLayout::RectOf(rect->GetGameObject()).Size() * (0.5f * overlay->Scale() / 800);
        ASSERT_GT(inset.x, 0.01f);
        EXPECT_NEAR(Anchor(*item).x, std::clamp(c.Anchor.x, inset.x, 1 - inset.x), 1e-5f) << c.Job.x << "," << c.Job.y;
        EXPECT_NEAR(Anchor(*item).y, std::clamp(c.Anchor.y, inset.y, 1 - inset.y), 1e-5f) << c.Job.x << "," << c.Job.y;
        EXPECT_EQ(item->IsOffscreen(), c.Offscreen) << c.Job.x << "," << c.Job.y;
        EXPECT_NEAR(item->Angle(), c.Angle, 1e-3f) << c.Job.x << "," << c.Job.y;
        // The object is turned about the screen's normal: by 90 degrees its up points left.
        if (c.Angle == 90) {
            const Vector3 up = item->GetTransform().LocalRotation() * Vector3(0, 1, 0);
            EXPECT_NEAR(glm::distance(up, Vector3(-1, 0, 0)), 0, 1e-5f);
        }
        waiting.RemoveJob(job);
    }
}

TEST_F(JobMarkersTest, WithoutOffscreenMarkersAJobOutsideTheViewLeavesItsMarkerOutside) {
    auto& item = rt.CreateObject("Marker", nullptr, &overlay->GetTransform());
    auto& rect = item.AddComponent<Engine::UI::RectTransform>();
    rect.Place(Vector2(0.5f), Vector2(40, 40), Vector2(7, 7));
    auto& marker = item.AddComponent<JobsDisplayItem>(nullptr, nullptr, &rect);
    marker.Load(std::make_shared<Job>(JobType::Chop, Vector2(1, 4), 0.0f), camera, false);
    EXPECT_FALSE(marker.IsOffscreen());
    EXPECT_NEAR(rect.AnchorMin.y, 1 - 1.5f, 1e-5f);
    EXPECT_EQ(marker.Angle(), 0);
    // The pivot sits on the anchor.
    EXPECT_EQ(rect.OffsetMin, Vector2(-20, -20));
    EXPECT_EQ(rect.OffsetMax, Vector2(20, 20));
}

TEST_F(JobMarkersTest, ATapStartsAWaitingJobOrCentresTheCameraOnAFarOne) {
    JobPtr near = Waiting(4, 12);
    JobPtr far = Waiting(30, 12);
    JobsDisplayItem* nearMarker = overlay->MarkerOf(near);
    JobsDisplayItem* farMarker = overlay->MarkerOf(far);
    // Through the interface's own hit test, at the marker's place on the screen.
    const Vector2 nearAt(Anchor(*nearMarker).x * 800, Anchor(*nearMarker).y * 800);
    EXPECT_TRUE(Engine::UI::EventSystem::TapAt(rt, nearAt).Activated);
    EXPECT_TRUE(near->IsStarted);
    EXPECT_FALSE(lastCentre.has_value());

    farMarker->GetGameObject().GetComponent<Engine::UI::Button>()->Click();
    EXPECT_FALSE(far->IsStarted);
    ASSERT_TRUE(lastCentre.has_value());
    EXPECT_EQ(lastCentre->Position, Vector3(30, 0, 12));
    EXPECT_EQ(lastCentre->Duration, 1);

    // A job that was started already when its marker came cannot be started by it.
    auto started = std::make_shared<Job>(JobType::Chop, Vector2(0, 12), 0.0f);
    started->IsStarted = true;
    waiting.AddJob(started);
    EXPECT_FALSE(overlay->MarkerOf(started)->GetGameObject().GetComponent<Engine::UI::Button>()->Interactable);
}

TEST_F(JobMarkersTest, ProgressFillsFromNearlyFullToNearlyEmptyOnceStarted) {
    JobPtr job = Waiting(0, 12);
    JobsDisplayItem* item = overlay->MarkerOf(job);
    auto* ring = item->GetGameObject().GetTransform().Children()[0]->GetGameObject().GetComponent<Engine::UI::Image>();
    EXPECT_NEAR(ring->FillAmount(), 0.85f, 1e-6f);

    job->Progress = 0.5f;
    rt.Step(1.0 / 60);
    EXPECT_NEAR(ring->FillAmount(), 0.85f, 1e-6f);  // not started: not followed
    job->IsStarted = true;
    job->Progress = 1;
    rt.Step(1.0 / 60);
    EXPECT_NEAR(ring->FillAmount(), 0.15f, 1e-6f);
}

TEST_F(JobMarkersTest, MarkersLiveExactlyWhileTheirJobsWait) {
    JobPtr first = Waiting(0, 12);
    GameObject* marker = &overlay->MarkerOf(first)->GetGameObject();
    EXPECT_TRUE(marker->IsActiveSelf());
    EXPECT_EQ(marker->GetTransform().Parent(), &overlay->GetTransform());

    waiting.RemoveJob(first);
    EXPECT_EQ(overlay->MarkerCount(), 0u);
    EXPECT_FALSE(marker->IsActiveSelf());
    waiting.RemoveJob(first);  // twice: nothing more

    JobPtr second = Waiting(1, 12);
    EXPECT_EQ(&overlay->MarkerOf(second)->GetGameObject(), marker);  // the pooled one again
    EXPECT_EQ(overlay->MarkerOf(second)->LoadedJob(), second);

    // Jobs that waited before the overlay's first frame get markers too.
    JobsList& other = rt.Assets().Create<JobsList>("OtherJobs");
    other.Init();
    other.AddJob(std::make_shared<Job>(JobType::Chop, Vector2(0, 12), 0.0f));
    auto& late = ::UI::HudPrefabs::BuildJobMarkerOverlay(rt.Scenes().KeepAcrossLoadsScene(), &other, true);
    rt.Step(1.0 / 60);
    EXPECT_EQ(late.MarkerCount(), 1u);
}

}  // namespace

TEST(JobMarkerPlace, AMarkerStaysWholeOnTheScreenAndBesideEveryPanel) {
    using Engine::UI::Rect;
    const Vector2 half(30, 30), screen(800, 600);
    const std::vector<Rect> bars = {Rect{{0, 0}, {800, 80}}, Rect{{0, 500}, {800, 600}}, Rect{{700, 380}, {800, 480}}};
    struct Case {
        Vector2 At, Expected;
    };
    const Case cases[] = {
        {{400, 300}, {400, 300}},  // clear of everything: left alone
        {{0, 300}, {30, 300}},     // half off the left edge: pulled in whole
        {{820, 300}, {770, 300}},  // off the right edge
        {{400, 60}, {400, 110}},   // under the top bar: just below it
        {{400, 590}, {400, 470}},  // under the tab bar: just above it
        {{760, 420}, {760, 350}},  // on the button above the tab bar: over it, the nearest way out
        {{790, 490}, {670, 470}},  // on the button's corner and the bar: beside the button, clear of both
    };
    for (const Case& c : cases) {
        Vector2 p = JobsDisplayItem::KeepClear(c.At, half, screen, bars);
        EXPECT_NEAR(p.x, c.Expected.x, 0.01f) << c.At.x << "," << c.At.y;
        EXPECT_NEAR(p.y, c.Expected.y, 0.01f) << c.At.x << "," << c.At.y;
        for (const Rect& r : bars)
            EXPECT_FALSE(p.x + half.x > r.Min.x && p.x - half.x < r.Max.x && p.y + half.y > r.Min.y && p.y - half.y < r.Max.y)
                << c.At.x << "," << c.At.y << " lands under a panel";
    }
}
