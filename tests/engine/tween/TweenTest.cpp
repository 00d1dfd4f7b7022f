/*
 * Steps a tween manager by hand and compares targets, handles and callback order with values
 * worked out from the frame lengths. The tests start tweens on the fixture's manager, or on one of
 * their own, advance it, then read the tweened value and ask the handle whether it is still
 * active. Callbacks append to the shared Log string, so one comparison shows both what ran and in
 * which order. Getters and setters capture test locals by reference, so those locals have to
 * outlive the tweens stepped over them. Two tests also count allocations, after warm-up frames
 * that let storage grow first.
 */
#include "TweenFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reactive/AllocationCounter.h"

#include <cmath>
#include <optional>
#include <vector>

using namespace Engine;
using Engine::Testing::AllocationGuard;
using TweenTest = Engine::Testing::TweenFixture;

namespace {
// An eps of 0 demands the exact value, since EXPECT_NEAR then accepts no difference at all.
void ExpectVec(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}
}  // namespace

TEST_F(TweenTest, MoveRunsItsDurationThenCompletesAndGoesDead) {
    Transform& t = NewTransform();
    int updates = 0;
    Tween tw = M.DoMove(t, {4, 0, 0}, 1)
                   .SetEase(Ease::Linear)
                   .OnUpdate([&] { ++updates; })
                   .OnComplete([&] { Log += "complete;"; })
                   .OnKill([&] { Log += "kill;"; });
    EXPECT_TRUE(tw.IsActive());
    EXPECT_EQ(tw.Duration(), 1);
    Frame(0.25);
    ExpectVec(t.Position(), {1, 0, 0});
    Frame(0.5);
    ExpectVec(t.Position(), {3, 0, 0});
    EXPECT_EQ(Log, "");
    Frame(0.5);  // overshoots the end: lands exactly on it
    // 1.25 s have passed on a 1 s tween. The zero tolerance means the end value itself must be
    // written, not an extrapolated 5 or a rounded 4.
    ExpectVec(t.Position(), {4, 0, 0}, 0);
    EXPECT_EQ(Log, "complete;kill;");
    // The finishing frame counts as an update too: 0.25, 0.5 and 0.5 s make three.
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(M.ActiveCount(), 0u);
    // Moved by hand after the end: a finished tween that still wrote would pull it back to 4 on x
    // in the next frame.
    t.SetPosition({9, 9, 9});
    Frame(0.5);
    ExpectVec(t.Position(), {9, 9, 9});

    // The default ease is OutQuad.
    Transform& u = NewTransform();
    // No ease is set here. OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, and 0.75 * 4 = 3,
    // where a linear ease would give 2.
    M.DoLocalMove(u, {0, 4, 0}, 1);
    Frame(0.5);
    ExpectVec(u.LocalPosition(), {0, 3, 0});
}

TEST_F(TweenTest, WorldAndLocalTargets) {
    Transform& parent = NewTransform("parent");
    parent.SetPosition({10, 0, 0});
    Transform& child = rt.CreateObject("child", nullptr, &parent).GetTransform();
    // The target is in world space. The child starts at its parent's 10, so halfway to 12 is world
    // 11, which is local 1.
    M.DoMove(child, {12, 0, 0}, 1).SetEase(Ease::Linear);
    Frame(0.5);
    ExpectVec(child.Position(), {11, 0, 0});
    ExpectVec(child.LocalPosition(), {1, 0, 0});

    Transform& r = NewTransform("r");
    M.DoRotate(r, {0, 90, 0}, 1).SetEase(Ease::Linear);
    // A single number scales all three axes: from 1 to 3, halfway is 2.
    M.DoScale(r, 3, 1).SetEase(Ease::Linear);
    Frame(0.5);
    EXPECT_NEAR(r.EulerAngles().y, 45, 1e-3);
    ExpectVec(r.LocalScale(), {2, 2, 2});
    Frame(0.5);
    EXPECT_NEAR(r.EulerAngles().y, 90, 1e-3);

    // Local rotation under a turned parent leaves the world rotation to the parent.
    parent.SetEulerAngles({0, 30, 0});
    // Start from a known local rotation, so that the tween's 60 degrees and the parent's 30 add up
    // to 90 in the world.
    child.SetLocalEulerAngles({0, 0, 0});
    M.DoLocalRotate(child, {0, 60, 0}, 1).SetEase(Ease::Linear);
    Frame(1);
    EXPECT_NEAR(child.LocalEulerAngles().y, 60, 1e-3);
    EXPECT_NEAR(child.EulerAngles().y, 90, 1e-3);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    // One play lasts 1 s, so two entries in Values make one loop. A frame that ends exactly on a
    // loop boundary shows the end of the finished loop, not the start of the next: Restart reads 1
    // there, not 0. Yoyo runs its second play backwards, so an even number of loops ends on 0 and
    // an odd one on 1.
    struct Case {
        LoopType Type;
        int Loops;
        std::vector<float> Values;  // after each 0.5 s frame
        bool ActiveAfter;
    };
    const Case cases[] = {
        {LoopType::Restart, 2, {0.5f, 1, 0.5f, 1}, false},
        {LoopType::Yoyo, 2, {0.5f, 1, 0.5f, 0}, false},
        {LoopType::Yoyo, 3, {0.5f, 1, 0.5f, 0, 0.5f, 1}, false},
        {LoopType::Yoyo, -1, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0, 0.5f}, true},
        {LoopType::Restart, 0, {0.5f, 1}, false},  // 0 counts as one play
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loops " << c.Loops << (c.Type == LoopType::Yoyo ? " yoyo" : " restart"));
        float v = 0;
        int completed = 0;
        Tween tw = Value01(v).SetLoops(c.Loops, c.Type).OnComplete([&] { ++completed; });
        for (float expected : c.Values) {
            Frame(0.5);
            EXPECT_NEAR(v, expected, 1e-5);
        }
        EXPECT_EQ(tw.IsActive(), c.ActiveAfter);
        EXPECT_EQ(completed, c.ActiveAfter ? 0 : 1);
        // The endless case is still active here and its setter refers to this round's v. Without
        // the kill, it would write to a variable that is gone once a later round steps the
        // manager. For the finished cases this does nothing.
        tw.Kill();
    }
}

TEST_F(TweenTest, DelayAndGameOrRealTime) {
    float game = 0, real = 0, delayed = 0;
    Value01(game);
    Value01(real).SetUpdate(TimeKind::Real);
    Value01(delayed).SetDelay(0.75);
    // Step gets 0 s of game time and 0.25 s of real time, so only the tween set to TimeKind::Real
    // moves.
    Frame(0.25, 0);  // game time stopped
    EXPECT_EQ(game, 0);
    EXPECT_NEAR(real, 0.25f, 1e-6);
    EXPECT_EQ(delayed, 0);
    Frame(0.25, 2);  // game time at double speed
    EXPECT_NEAR(game, 0.5f, 1e-6);
    EXPECT_NEAR(real, 0.5f, 1e-6);
    EXPECT_EQ(delayed, 0);
    Frame(0.5);  // the delay (in game time) ran out halfway through this frame
    // Game time has advanced 0 + 0.5 + 0.5 = 1 s. Taking off the 0.75 s delay leaves 0.25 s, which
    // must go into the tween in this same frame instead of being lost.
    EXPECT_NEAR(delayed, 0.25f, 1e-6);
}

TEST_F(TweenTest, PunchSwingsAndReturnsToTheStart) {
    Transform& t = NewTransform();
    t.SetLocalPosition({1, 0, 0});
    t.SetLocalScale({1, 1, 1});
    // Four swings: zero crossings at 1/4, 2/4, 3/4.
    M.DoPunchPosition(t, {0, 2, 0}, 1, 4, 1);
    M.DoPunchScale(t, {0.5f, 0.5f, 0.5f}, 1, 4, 0);  // no elasticity: never below the start
    int signChanges = 0;
    float last = 0, peak = 0, lowestScale = 1;
    for (int i = 0; i < 100; ++i) {
        Frame(0.01);
        float y = t.LocalPosition().y;
        if (y * last < 0) ++signChanges;
        // Keep the last value that was not zero. A sample landing exactly on a crossing would
        // otherwise make both products zero and hide the sign change.
        if (y != 0) last = y;
        peak = std::max(peak, y);
        lowestScale = std::min(lowestScale, t.LocalScale().x);
    }
    EXPECT_EQ(signChanges, 3);
    // Four swings give three crossings however small they are, so the peak is checked too: the
    // first swing must get near the full 2.
    EXPECT_GT(peak, 1.5f);
    EXPECT_GE(lowestScale, 1.0f);
    ExpectVec(t.LocalPosition(), {1, 0, 0}, 1e-5f);
    ExpectVec(t.LocalScale(), {1, 1, 1}, 1e-5f);

    t.SetLocalEulerAngles({0, 10, 0});
    Quaternion start = t.LocalRotation();
    M.DoPunchRotation(t, {0, 0, 30}, 0.5);
    Frame(0.03);
    EXPECT_NEAR(t.LocalEulerAngles().z, 26.8f, 0.5f);
    // This takes the punch to 0.53 s, past its 0.5 s length, so the starting rotation with its 10
    // degrees about y has to be back.
    Frame(0.5);
    EXPECT_EQ(t.LocalRotation(), start);
}

TEST_F(TweenTest, ShakeStaysInStrengthRepeatsForASeedAndEndsAtTheStart) {
    // Plays a whole 1 s shake in 50 steps of 0.02 s and returns the offsets from the start
    // position. It steps the manager it is given, because Frame only drives the fixture's own. A
    // new transform for each run keeps the runs apart.
    auto path = [&](TweenManager& m, Random* random, Vector3 strength) {
        Transform& t = NewTransform();
        t.SetLocalPosition({5, 5, 5});
        m.DoShakePosition(t, 1, strength, 20, 90, true, random);
        std::vector<Vector3> out;
        for (int i = 0; i < 50; ++i) {
            m.Step(0.02, 0.02);
            out.push_back(t.LocalPosition() - Vector3(5));
        }
        return out;
    };
    // Two generators with the same seed, not one used twice: the first run draws from its
    // generator, so a second run on it would not start from the same state.
    Random a(7), b(7), c(8);
    auto pa = path(M, &a, {1, 2, 0});
    EXPECT_EQ(pa, path(M, &b, {1, 2, 0}));
    EXPECT_NE(pa, path(M, &c, {1, 2, 0}));
    float maxX = 0, maxY = 0;
    for (const Vector3& o : pa) {
        EXPECT_LE(std::abs(o.x), 1 + 1e-5f);
        EXPECT_LE(std::abs(o.y), 2 + 1e-5f);
        EXPECT_EQ(o.z, 0);  // a flat shake stays flat
        maxX = std::max(maxX, std::abs(o.x));
        maxY = std::max(maxY, std::abs(o.y));
    }
    // The upper bounds above would also hold for a target that stood still, so require some real
    // movement on both axes.
    EXPECT_GT(maxX, 0.2f);
    EXPECT_GT(maxY, 0.4f);
    ExpectVec(pa.back(), {0, 0, 0}, 1e-5f);

    // Without a generator two fresh managers shake alike: no clock seeds.
    TweenManager m1, m2;
    EXPECT_EQ(path(m1, nullptr, {1, 1, 1}), path(m2, nullptr, {1, 1, 1}));

    Transform& r = NewTransform();
    M.DoShakeRotation(r, 0.5, {0, 0, 20});
    Frame(0.2);
    EXPECT_NE(r.LocalRotation(), Quaternion(1, 0, 0, 0));
    Frame(0.4);
    // A quaternion and its negative are the same rotation, so no rotation shows as w near 1 or
    // near -1.
    EXPECT_NEAR(std::abs(r.LocalRotation().w), 1, 1e-6);
}

TEST_F(TweenTest, ValuesOfEveryTypeAndFades) {
    int count = 0;
    double d = 0;
    Vector2 v2{0, 0};
    Color color{1, 0, 0, 1};
    float alpha = 1;
    M.DoValue<int>([&] { return count; }, [&](int x) { count = x; }, 3, 1).SetEase(Ease::Linear);
    M.DoValue<double>([&] { return d; }, [&](double x) { d = x; }, 10.0, 1).SetEase(Ease::Linear);
    M.DoValue<Vector2>([&] { return v2; }, [&](Vector2 x) { v2 = x; }, Vector2(2, -2), 1).SetEase(Ease::Linear);
    M.DoFade([&] { return alpha; }, [&](float a) { alpha = a; }, 0, 1).SetEase(Ease::Linear);
    // The colour fade leaves R, G and B to whoever else sets them.
    M.DoFade([&] { return color; }, [&](Color c) { color = c; }, 0, 1).SetEase(Ease::Linear);
    Frame(0.4);
    EXPECT_EQ(count, 1);  // 1.2
    EXPECT_NEAR(d, 4, 1e-5);
    EXPECT_NEAR(v2.x, 0.8f, 1e-6);
    EXPECT_NEAR(v2.y, -0.8f, 1e-6);
    EXPECT_NEAR(alpha, 0.6f, 1e-6);
    EXPECT_NEAR(color.A, 0.6f, 1e-6);
    // Green changes from outside in the middle of the fade. A fade that wrote back the colour it
    // read at its start would reset it to 0 in the next frame.
    color.G = 1;
    Frame(0.1);
    EXPECT_EQ(count, 2);  // 1.5 rounds up
    EXPECT_EQ(color.G, 1);
    EXPECT_NEAR(color.A, 0.5f, 1e-6);
    Frame(0.5);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(color, (Color{1, 1, 0, 0}));

    // Colours tween all four channels; a curve can be the ease.
    Color c{0, 0, 0, 0};
    // The curve reaches 1 at half time and stays there. At 0.25 s it is halfway up its first
    // segment, so each channel reads 0.5.
    M.DoValue<Color>([&] { return c; }, [&](Color x) { c = x; }, Color{1, 1, 1, 1}, 1)
        .SetEase(AnimationCurve{{0, 0}, {0.5f, 1}, {1, 1}});
    Frame(0.25);
    EXPECT_EQ(c, (Color{0.5f, 0.5f, 0.5f, 0.5f}));

    // The capture has to exist before the call, so that the error can be found in its sink. A
    // missing getter gives back a dead handle instead of a tween.
    ScopedLogCapture capture;
    EXPECT_FALSE(M.DoValue<float>(nullptr, [](float) {}, 1, 1).IsActive());
    EXPECT_TRUE(capture.Sink.Contains(LogLevel::Error, "getter and a setter"));
}

TEST_F(TweenTest, KillWithOrWithoutCompletion) {
    float a = 0, b = 0, c = 0;
    Tween ta = Value01(a).OnComplete([&] { Log += "a-complete;"; }).OnKill([&] { Log += "a-kill;"; });
    Tween tb = Value01(b).OnComplete([&] { Log += "b-complete;"; }).OnKill([&] { Log += "b-kill;"; });
    Tween tc = Value01(c, 2).SetLoops(-1, LoopType::Yoyo);
    Frame(0.25);
    ta.Kill();
    // Completing on kill first jumps to the end value, then runs OnComplete before OnKill. The
    // plain kill above leaves a at 0.25 and skips OnComplete.
    tb.Kill(true);
    EXPECT_EQ(Log, "a-kill;b-complete;b-kill;");
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FALSE(ta.IsActive());
    ta.Kill(true);  // dead: nothing happens
    EXPECT_FLOAT_EQ(a, 0.25f);
    // Now 2.75 s into loops of 2 s: 0.75 s into the way back, with c at about 0.625. An endless
    // tween has no final end, so completing it goes to the end of the running loop, which for this
    // backward one is 0.
    Frame(2.5);      // second loop, going back
    tc.Kill(true);   // ends the current loop
    EXPECT_FLOAT_EQ(c, 0);
    EXPECT_EQ(Log, "a-kill;b-complete;b-kill;");

    // By target, and all at once.
    Transform& t1 = NewTransform();
    Transform& t2 = NewTransform();
    M.DoMove(t1, {1, 0, 0}, 1);
    M.DoScale(t1, 2, 1);
    M.DoMove(t2, {1, 0, 0}, 1);
    // Both kills return how many tweens they ended. The two on t1 go, completed because of the
    // true, and the one on t2 is left for KillAll.
    EXPECT_EQ(M.KillTweensOf(&t1, true), 2);
    ExpectVec(t1.LocalScale(), {2, 2, 2});
    EXPECT_EQ(M.ActiveCount(), 1u);
    EXPECT_EQ(M.KillAll(), 1);
    EXPECT_EQ(M.ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillTweensAndStartNewOnes) {
    float a = 0, b = 0, next = 0;
    Tween tb;
    // Kills itself and a later tween of the same step mid-frame.
    Tween ta = Value01(a);
    ta.OnUpdate([&] {
        if (a >= 0.5f) {
            ta.Kill();
            tb.Kill();
        }
    });
    // The callback above refers to the handle variable, so filling it only now is enough: it is
    // read when the callback runs.
    tb = Value01(b);
    Tween started;
    Value01(next, 0.5).OnComplete([&] {
        Log += "done;";
        float* target = &next;
        started = M.DoValue<float>([target] { return *target; }, [target](float x) { *target = x; }, 0, 1)
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { Log += "second;"; });
    });
    // After this frame a and b are 0.25 and next is 0.5. In the second, a reaches 0.5 and its
    // callback kills both tweens, while next reaches 1 and its completion starts a new tween from
    // inside the step.
    Frame(0.25);
    Frame(0.25);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_FLOAT_EQ(b, 0.25f);  // ta steps first and killed tb before tb's second step
    EXPECT_EQ(Log, "done;");
    EXPECT_TRUE(started.IsActive());
    EXPECT_FLOAT_EQ(next, 1);  // the new tween waits for the next step
    Frame(0.5);
    EXPECT_FLOAT_EQ(next, 0.5f);
    Frame(0.5);
    EXPECT_EQ(Log, "done;second;");

    // A completion that kills itself again, and one that kills everything.
    float c = 0;
    Tween tc = Value01(c, 0.1);
    // Both calls come back to the tween that is completing. If either ran its completion again,
    // the callback would call itself without end.
    tc.OnComplete([&] {
        tc.Kill(true);
        M.KillAll(true);
    });
    Frame(0.2);
    EXPECT_FLOAT_EQ(c, 1);
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenWithoutTouchingIt) {
    GameObject& go = rt.CreateObject("tree");
    Transform& t = go.GetTransform();
    GameObject& label = rt.CreateObject("label");
    float alpha = 1;
    int sets = 0;
    Tween move = M.DoMove(t, {10, 0, 0}, 1).OnComplete([&] { Log += "complete;"; }).OnKill([&] { Log += "kill;"; });
    Tween fade = M.DoFade([&] { return alpha; }, [&](float a) {
                      ++sets;
                      // This tween knows its target only through the two lambdas, so the link is
                      // what ties its life to the label. DoMove and DoPunchScale get a transform
                      // and need no link.
                      alpha = a;
                  }, 0, 1).SetLink(label);
    GameObject& late = rt.CreateObject("late");
    // Still waiting out its delay when its target is destroyed, so the check must cover tweens
    // that have not begun to play.
    Tween delayed = M.DoPunchScale(late.GetTransform(), Vector3(1), 1).SetDelay(1);
    Frame(0.1);
    EXPECT_EQ(sets, 1);
    rt.Destroy(go);
    rt.Destroy(label);
    rt.Destroy(late);
    Frame(0.1);  // the objects still sit in the graveyard, but read as destroyed
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(delayed.IsActive());
    // No setter call came after the label was destroyed. The log likewise holds a kill without a
    // completion.
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(Log, "kill;");
    // From here on the references to the destroyed objects, t among them, must not be used.
    rt.Step(0.1);  // graveyard emptied
    Frame(1);
    EXPECT_EQ(M.ActiveCount(), 0u);
}

TEST_F(TweenTest, HandlesOutliveTheirManager) {
    Tween orphan;
    float v = 0;
    {
        TweenManager m;
        orphan = m.DoValue<float>([&] { return v; }, [&](float x) { v = x; }, 1, 1);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.Kill(true);  // safe
    // Setters on a dead handle are accepted and can still be chained.
    orphan.SetEase(Ease::Linear).OnComplete([] {});
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, SteadyFramesAllocateNothing) {
    std::vector<Transform*> ts;
    for (int i = 0; i < 50; ++i) ts.push_back(&NewTransform());
    for (int i = 0; i < 40; ++i) M.DoMove(*ts[i], {float(i), 1, 2}, 0.7).SetLoops(-1, LoopType::Yoyo);
    M.DoShakePosition(*ts[40], 0.5, Vector3(1)).SetLoops(-1);
    M.DoPunchRotation(*ts[41], {0, 0, 20}, 0.3).SetLoops(-1);
    M.DoRotate(*ts[42], {0, 180, 0}, 1).SetLoops(-1, LoopType::Yoyo).SetEase(AnimationCurve{{0, 0}, {1, 1}});
    int updates = 0, ticks = 0;
    float v = 0;
    Value01(v).SetLoops(-1, LoopType::Yoyo).OnUpdate([&] { ++updates; });
    Sequence seq = M.CreateSequence();
    seq.Append(M.DoLocalMove(*ts[43], {1, 0, 0}, 0.2))
        .AppendCallback([&] { ++ticks; })
        .Join(M.DoScale(*ts[43], 2, 0.3))
        .AppendInterval(0.1)
        .SetLoops(-1, LoopType::Yoyo);
    // Tweens that end and are replaced each frame reuse pooled records.
    auto restart = [&] { M.DoMove(*ts[44], {1, 1, 1}, 0.01); };
    // Warm-up: these frames let the pools and buffers reach their working size before the guard
    // starts to count.
    for (int i = 0; i < 5; ++i) {
        // At 0.01 s this tween is shorter than the 1/60 s frame, so it ends in the frame that
        // follows and its record is free for the next one.
        restart();
        Frame(1.0 / 60);
    }
    AllocationGuard guard;
    for (int i = 0; i < 120; ++i) {
        restart();
        Frame(1.0 / 60);
    }
    EXPECT_EQ(guard.Count(), 0u);
    // Zero allocations would also hold if nothing ran, so check that the update and sequence
    // callbacks did.
    EXPECT_GT(updates, 100);
    EXPECT_GT(ticks, 3);
}

// Floating labels make a fade, a move and a sequence on every event: once the pool has
// grown, such a stream reuses its records' storage for the getters, setters and items.
TEST_F(TweenTest, AStreamOfValueTweensFadesAndShortSequencesAllocatesNothingOnceWarm) {
    Transform& t = NewTransform();
    float alpha = 1;
    Color color{1, 0, 0, 1};
    Vector3 v{0};
    int completed = 0;
    auto burst = [&] {
        M.DoValue<Vector3>([&v] { return v; }, [&v](Vector3 x) { v = x; }, Vector3(1), 0.05);
        M.DoFade([&color] { return color; }, [&color](Color c) { color = c; }, 0, 0.05);
        // The fade starts as a tween of its own and is then placed in the sequence at 0.05 s, so
        // it ends together with the 0.1 s move.
        Tween fade = M.DoFade([&alpha] { return alpha; }, [&alpha](float a) { alpha = a; }, 0, 0.05);
        Sequence seq = M.CreateSequence();
        seq.Append(M.DoMove(t, {0, 1, 0}, 0.1))
            .Join(M.DoScale(t, 1.0f, 0.05))
            .Insert(0.05, fade)
            .InsertCallback(0.08, [&completed] { ++completed; });
        seq.OnComplete([&completed] { ++completed; });
    };
    // 20 frames last a third of a second, over three times the length of a sequence. By then old
    // bursts end as fast as new ones start, and the pool has stopped growing.
    for (int i = 0; i < 20; ++i) {
        burst();
        Frame(1.0 / 60);
    }
    AllocationGuard guard;
    for (int i = 0; i < 120; ++i) {
        burst();
        Frame(1.0 / 60);
    }
    EXPECT_EQ(guard.Count(), 0u);
    // Each burst adds two, one from the inserted callback and one from the sequence's end. 140
    // bursts make at most 280, less the few still running.
    EXPECT_GT(completed, 200);
    EXPECT_EQ(color.R, 1);
    EXPECT_LT(color.A, 1);
}

namespace {

// Each runtime has its own manager; a handle kept past its manager is dead, also when the
// next manager is made in the very place the old one was.
TEST(TweenHandles, AHandleOfAGoneManagerIsDeadEvenWhereANewManagerLives) {
    // An optional keeps its value inside itself, so reset followed by emplace builds the second
    // manager at the first one's address.
    std::optional<TweenManager> manager;
    manager.emplace();
    float value = 0;
    Tween old = manager->DoValue<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0);
    ASSERT_TRUE(old.IsActive());
    const TweenManager* place = &*manager;
    manager.reset();
    EXPECT_FALSE(old.IsActive());
    manager.emplace();
    // The rest proves nothing unless the address really is the same, so stop here if it is not.
    ASSERT_EQ(&*manager, place);
    Tween fresh = manager->DoValue<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(old.IsActive());  // same place, slot and first serial: only the life tells them apart
    // Killing through the dead handle must not reach the new tween that now sits in the same slot.
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

}  // namespace
