/*
 * Checks the display above a worker: name, level, experience, job icons and the countdown while a
 * log is carried. The tests change the worker's model or its carried log and read the display's
 * public fields. Model changes show at once, while the countdown and the turn to the camera need
 * frames to pass.
 */
#include "../actions/WorkerFixture.h"

#include "engine/nav/NavWorld.h"
#include "engine/render/Camera.h"
#include "game/gameplay/view/lumberjacks/LumberjackHudUi.h"
#include "game/ui/styles/JobIconsList.h"

namespace WorkerTest {
namespace {

using Gameplay::View::Lumberjacks::LumberjackHudUi;

TEST(LumberjackHudUiText, LevelAndCountdownNumbers) {
    EXPECT_EQ(LumberjackHudUi::LevelTextFor(3, 40), "Lv.3");
    EXPECT_EQ(LumberjackHudUi::LevelTextFor(40, 40), "Lv.MAX");
    EXPECT_EQ(LumberjackHudUi::LevelTextFor(41, 40), "Lv.MAX");
    struct Case {
        float remaining, speed;
        int seconds;
    };
    // The countdown takes the whole seconds and adds one: 12 / 4 is 3 and reads 4, while 11.9 / 4
    // is 2.975 and reads 3. A speed of 0 gives 0 instead of dividing by it.
    for (Case c : {Case{12, 4, 4}, Case{11.9f, 4, 3}, Case{0, 4, 1}, Case{10, 0, 0}})
        EXPECT_EQ(LumberjackHudUi::CarrySecondsLeft(c.remaining, c.speed), c.seconds) << c.remaining << "/" << c.speed;
}

struct HudTest : WorkerFixture {
    ::UI::Styles::JobIconsList& icons = rt.Assets().Create<::UI::Styles::JobIconsList>("JobIconsList");

    HudTest() {
        // Set before a test opens its level, so that the icons are in place when the workers and
        // their displays are made.
        jobIcons = &icons;
        icons.SetIcon(JobType::Chop, "chop");
        icons.SetIcon(JobType::Carry, "carry");
    }
    // Builds a flat 40 by 40 ground to walk on and then opens the empty level. It returns false
    // without opening anything if the build fails, so callers have to assert the result.
    bool OpenGround() {
        Engine::NavMeshInput ground;
        ground.GroundMin = {-20, -20};
        ground.GroundMax = {20, 20};
        if (!rt.Navigation().Build(ground)) return false;
        OpenEmpty();
        return true;
    }
};

TEST_F(HudTest, ShowsNameLevelExperienceAndOneIconPerJobKind) {
    OpenEmpty();
    LumberjackView& view = Spawn(Idle(), {0, 0, 0}, Record(JobType::All));
    LumberjackHudUi& hud = *view.HudUi();
    view.Model()->Name.SetValue("Ada");
    view.Model()->Experience.SetValue(5);  // of 10 at level 1
    EXPECT_EQ(hud.NameText, "Ada");
    EXPECT_EQ(hud.LevelText, "Lv.1");
    EXPECT_FLOAT_EQ(hud.XpSlider, 0.5f);
    EXPECT_FALSE(hud.LevelUpShown);
    EXPECT_TRUE(hud.JobIcons[0].Shown && hud.JobIcons[1].Shown);
    EXPECT_EQ(hud.JobIcons[0].Sprite, "chop");
    EXPECT_EQ(hud.JobIcons[1].Sprite, "carry");
    // Icons fill the slots from the front, so with Chop gone the carry icon moves into the first
    // slot and the second one is hidden.
    view.Model()->AssignedJobs.SetValue(JobType::Carry);
    EXPECT_TRUE(hud.JobIcons[0].Shown);
    EXPECT_EQ(hud.JobIcons[0].Sprite, "carry");
    EXPECT_FALSE(hud.JobIcons[1].Shown);
    // 25 of 10 would be 2.5; the bar stops at 1 and the level-up sign appears.
    view.Model()->Experience.SetValue(25);
    EXPECT_FLOAT_EQ(hud.XpSlider, 1);
    EXPECT_TRUE(hud.LevelUpShown);
}

TEST_F(HudTest, TheCarryCountdownStartsAFrameAfterThePickUpAndStopsWithTheDrop) {
    ASSERT_TRUE(OpenGround());
    LumberjackView& view = Spawn(Idle(), {-10, 0, 0});
    LumberjackHudUi& hud = *view.HudUi();
    Engine::NavAgent& agent = *view.Agent();
    agent.SetSpeed(4);
    agent.SetStoppingDistance(2);
    // The way is 12.5 units long, and the stopping distance of 2 leaves 10.5 to walk.
    ASSERT_TRUE(agent.SetDestination({2.5f, 0, 0}));
    while (agent.PathPending()) rt.Step(1.0 / 60);
    // Only whether a log is carried matters to the display; this one is never looked into.
    alignas(Gameplay::View::Trees::TruncatedTreeView) static char log[sizeof(void*)];
    view.SetCarriedLog(reinterpret_cast<Gameplay::View::Trees::TruncatedTreeView*>(log));
    EXPECT_FALSE(hud.CarryShown) << "seen one frame late";
    rt.Step(1.0 / 60);
    rt.Step(1.0 / 60);
    ASSERT_TRUE(hud.CarryShown);
    EXPECT_FLOAT_EQ(hud.CarryProgressSlider, 1) << "12.5 of 10.5 units: a full bar";
    // About 12.4 units are left after the two frames, a little over 3 s at speed 4, which reads as
    // 4s.
    EXPECT_EQ(hud.CarryProgressTimer, "4s");
    StepSeconds(1.0);
    EXPECT_LT(hud.CarryProgressSlider, 1);
    EXPECT_EQ(hud.CarryProgressTimer, "3s");
    view.SetCarriedLog(nullptr);
    rt.Step(1.0 / 60);
    rt.Step(1.0 / 60);
    EXPECT_FALSE(hud.CarryShown);
    // The last text stays in the hidden display, so comparing it a second later shows whether the
    // countdown still runs.
    std::string last = hud.CarryProgressTimer;
    StepSeconds(1.0);
    EXPECT_EQ(hud.CarryProgressTimer, last) << "stopped";
}

TEST_F(HudTest, FacesTheCameraAndMakesOneWhenThereIsNone) {
    OpenEmpty();
    LumberjackView& view = Spawn(Idle());
    LumberjackHudUi& hud = *view.HudUi();
    // The test makes no camera itself, so a camera here is one the display saw to.
    ASSERT_NE(hud.FacedCamera(), nullptr);
    hud.FacedCamera()->GetTransform().SetEulerAngles({30, 45, 0});
    rt.Step(1.0 / 60);
    ExpectNear(hud.GetTransform().EulerAngles(), hud.FacedCamera()->GetTransform().EulerAngles(), 1e-3f);
}

}  // namespace
}  // namespace WorkerTest
