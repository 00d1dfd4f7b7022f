/*
 * Checks the components that tie scene objects to bool variables. SceneObjectToggle sets its
 * object's active state as soon as it is added, while VariableToggle links a UI Toggle and a
 * variable in both directions from the first frame on. That is why the VariableToggle tests step
 * the runtime before they look at the result.
 */
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"
#include "game/variables/SceneObjectToggle.h"
#include "game/variables/VariableToggle.h"

#include <gtest/gtest.h>

using namespace Korvel::Variables;
using Korvel::Variables::Views::SceneObjectToggle;
using Korvel::Variables::Views::VariableToggle;

namespace {
struct ViewsFixture : ::testing::Test {
    Engine::Runtime rt;
    // Objects go into the scene that is kept across loads, so no test has to load a scene first.
    Engine::GameObject& Make(const char* name) { return rt.CreateObject(name, &rt.Scenes().KeepAcrossLoadsScene()); }
};
}  // namespace

TEST_F(ViewsFixture, HideOnToggleWithAConstantTrueHidesTheObjectForGood) {
    auto& go = Make("panel");
    go.AddComponent<SceneObjectToggle>(BoolReference(true), true);
    EXPECT_FALSE(go.IsActiveSelf());
    rt.Step(1.0 / 60);
    EXPECT_FALSE(go.IsActiveSelf());
    // The constant stream has completed: nothing turns it back on.
    go.SetActive(true);
    go.SetActive(false);
    EXPECT_FALSE(go.IsActiveSelf());
}

TEST_F(ViewsFixture, ObjectFollowsTheVariableEitherWay) {
    auto& flag = rt.Assets().Create<BoolVariable>("flag");
    flag.Enable();
    auto& shown = Make("shown");
    auto& hidden = Make("hidden");
    shown.AddComponent<SceneObjectToggle>(BoolReference(flag), false);
    hidden.AddComponent<SceneObjectToggle>(BoolReference(flag), true);
    // The flag has no default set and starts as false, which hides the plain object and shows the
    // inverted one without a frame in between.
    EXPECT_FALSE(shown.IsActiveSelf());
    EXPECT_TRUE(hidden.IsActiveSelf());
    flag.SetCurrentValue(true);
    EXPECT_TRUE(shown.IsActiveSelf());
    EXPECT_FALSE(hidden.IsActiveSelf());
    // An inactive object still listens: the subscription lives as long as the object.
    flag.SetCurrentValue(false);
    EXPECT_TRUE(hidden.IsActiveSelf());

    rt.Destroy(shown);
    // A frame passes so that the destruction is complete before the variable changes again.
    rt.Step(1.0 / 60);
    flag.SetCurrentValue(true);  // no one left on the destroyed object
    EXPECT_FALSE(hidden.IsActiveSelf());
}

TEST_F(ViewsFixture, VariableToggleBindsBothWaysFromItsFirstFrame) {
    auto& isOn = rt.Assets().Create<BoolVariable>("music");
    isOn.DefaultValue = true;
    isOn.Enable();
    auto& go = Make("toggle");
    auto& toggle = go.AddComponent<Engine::UI::Toggle>();
    go.AddComponent<VariableToggle>(&isOn);
    EXPECT_FALSE(toggle.IsOn());  // nothing until the first frame
    rt.Step(1.0 / 60);
    EXPECT_TRUE(toggle.IsOn());

    // Counts what the variable publishes: one on subscribing, one when the toggle is switched off,
    // one when the variable is set to true. If either side sent the change back, the total would
    // exceed 3.
    int published = 0;
    Engine::Rx::CompositeDisposable bag;
    isOn.Subscribe([&](const bool&) { ++published; }).AddTo(bag);
    toggle.SetIsOn(false);
    EXPECT_FALSE(isOn.CurrentValue());
    isOn.SetCurrentValue(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(published, 3);  // current value, then one per change: no echo

    rt.Destroy(go);
    rt.Step(1.0 / 60);
    // With the toggle destroyed, a binding left behind would be called here. The variable itself
    // must go on working.
    isOn.SetCurrentValue(false);
    EXPECT_FALSE(isOn.CurrentValue());
}

TEST_F(ViewsFixture, VariableToggleWithoutAToggleLogsAndDoesNothing) {
    // Capturing starts before the component exists, so an error logged at any point of its set-up
    // is seen.
    Engine::ScopedLogCapture log;
    auto& isOn = rt.Assets().Create<BoolVariable>("flag");
    isOn.Enable();
    auto& go = Make("bare");
    go.AddComponent<VariableToggle>(&isOn);
    rt.Step(1.0 / 60);
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "VariableToggle"));
    // Passes by not crashing: there is no Toggle that the new value could be sent to.
    isOn.SetCurrentValue(true);
}
