/*
 * Checks the two ways of shaping a tween's progress: fixed easing functions and curves built from
 * keys. Easing functions are compared with known values at sample points, then scanned for how far
 * the back eases leave the 0 to 1 range. Curves are read between, on and outside their keys, first
 * with straight segments and then with tangents.
 */
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
constexpr Ease AllEases[] = {Ease::Linear,     Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
                             Ease::InCubic,    Ease::OutCubic, Ease::InOutCubic, Ease::InBack,
                             Ease::OutBack,    Ease::InOutBack, Ease::InOutSine};
}

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease e : AllEases) {
        SCOPED_TRACE(int(e));
        EXPECT_NEAR(Easing::Evaluate(e, 0), 0, 1e-6);
        EXPECT_NEAR(Easing::Evaluate(e, 1), 1, 1e-6);
    }
}

TEST(Easing, ShapesAtSamplePoints) {
    struct Case {
        Ease E;
        float T, Expected;
    };
    // The halves of an in-out ease mirror each other: InOutQuad gives 2 * 0.25 * 0.25 = 0.125 at
    // 0.25 and 1 - 0.125 = 0.875 at 0.75.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.25f, 0.0625f},
        // Back eases leave the 0..1 band: InBack pulls back first, OutBack overshoots.
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutSine, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << int(c.E) << " at " << c.T);
        EXPECT_NEAR(Easing::Evaluate(c.E, c.T), c.Expected, 1e-5);
    }
    // InBack is only at about -0.088 at its midpoint, so the limits of -0.09 and 1.09 can be met
    // only by looking at other times. The scan uses steps of 0.01.
    float lowest = 1, highest = 0;
    for (int i = 0; i <= 100; ++i) {
        lowest = std::min(lowest, Easing::Evaluate(Ease::InBack, i / 100.0f));
        highest = std::max(highest, Easing::Evaluate(Ease::OutBack, i / 100.0f));
    }
    EXPECT_LT(lowest, -0.09f);
    EXPECT_GT(highest, 1.09f);
}

TEST(AnimationCurve, LinearKeysHoldOutsideAndStepOnEqualTimes) {
    AnimationCurve c{{0, 0}, {0.5f, 1}, {1, 0.5f}};
    EXPECT_FLOAT_EQ(c.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.75f), 0.75f);
    EXPECT_FLOAT_EQ(c.Evaluate(2), 0.5f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);

    AnimationCurve step{{1, 1}, {0, 0}, {0.5f, 0}};  // keys sort by time
    // This puts a second key at time 0.5. Just before it the curve still runs between two zeros;
    // exactly on it the key added later wins, which makes a jump from 0 to 1.
    step.AddKey({0.5f, 1});
    EXPECT_FLOAT_EQ(step.Evaluate(0.49f), 0);
    EXPECT_FLOAT_EQ(step.Evaluate(0.5f), 1);
}

TEST(AnimationCurve, SmoothKeysFollowTheirTangents) {
    // Tangents equal to the slope give a straight line; flat tangents give an S.
    AnimationCurve straight{{0, 0, 0, 2}, {1, 2, 2, 0}};
    straight.SetMode(AnimationCurve::Mode::Smooth);
    EXPECT_NEAR(straight.Evaluate(0.25f), 0.5f, 1e-6);
    AnimationCurve flat({{0, 0}, {1, 2}}, AnimationCurve::Mode::Smooth);
    // With flat tangents the progress is 3t² - 2t³, so at 0.25 it is 0.1875 - 0.03125 = 0.15625,
    // times the height 2.
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.3125f, 1e-6);
    EXPECT_NEAR(flat.Evaluate(0.5f), 1, 1e-6);
}
