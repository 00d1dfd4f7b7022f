/*
 * Steps sequences by hand through the fixture's manager and checks positions, a string of callback
 * marks and whether handles are still active. A sequence takes over the tweens given to it and
 * plays them on its own timeline, so a kill or a destroyed target inside it ends the whole
 * sequence. Building has to be finished before the first frame, because a sequence refuses changes
 * once it has begun. Frame lengths are chosen to land on, or jump across, the borders between
 * items.
 */
#include "TweenFixture.h"

#include "engine/core/Log.h"

using namespace Engine;
using SequenceTest = Engine::Testing::TweenFixture;

TEST_F(SequenceTest, TimelinePlacesTweensAndCallbacks) {
    Transform& t = NewTransform();
    float side = 0;
    Sequence seq = M.CreateSequence();
    // The timeline in seconds: first move 0 to 1 with `side` beside it from 0 to 0.5, a gap to 1.5
    // where the callback sits, second move 1.5 to 2.5, and the delayed insert 2.5 to 2.75. The
    // last end gives the duration.
    seq.Append(M.DoLocalMove(t, {1, 0, 0}, 1).SetEase(Ease::Linear))
        .Join(Value01(side, 0.5).OnComplete([&] { Log += "side;"; }))
        .AppendInterval(0.5)
        .AppendCallback([&] { Log += "c1.5;"; })
        // Starts where the first move ended, so it picks up x = 1.
        .Append(M.DoLocalMove(t, {3, 0, 0}, 1).SetEase(Ease::Linear))
        .InsertCallback(0.25, [&] { Log += "c0.25;"; })
        .Insert(2.25, M.DoLocalMove(t, {0, 5, 0}, 0.25).SetEase(Ease::Linear).SetDelay(0.25));  // at 2.5
    seq.OnComplete([&] { Log += "done;"; });
    EXPECT_DOUBLE_EQ(seq.Duration(), 2.75);
    // The tweens inside do not count on their own; the sequence is the one active entry.
    EXPECT_EQ(M.ActiveCount(), 1u);

    Frame(0.25);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.25f);
    EXPECT_FLOAT_EQ(side, 0.5f);
    EXPECT_EQ(Log, "c0.25;");
    // Time goes from 0.25 to 1.75. The second move is a quarter done, so x = 1 + 2 * 0.25 = 1.5,
    // and the marks come in timeline order although one frame covers both.
    Frame(1.5);  // one frame across the first move's end, the callback and the second start
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 1.5f);
    EXPECT_FLOAT_EQ(side, 1);
    EXPECT_EQ(Log, "c0.25;side;c1.5;");
    // Time is now 2.5, where the inserted move's delay has just run out, so y has not moved yet.
    Frame(0.75);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 3);
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 0);
    Frame(0.25);
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 5);
    EXPECT_EQ(Log, "c0.25;side;c1.5;done;");
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, LoopsRestartOrYoyoWithTheirCallbacks) {
    struct Case {
        LoopType Type;
        std::vector<float> X;  // after each 0.5 s frame
        std::string Log;       // frames separated by '|'
    };
    // One loop lasts 1 s, or two frames. Restart fires both marks again in its second loop. Yoyo
    // turns round at the end without a second "e", and its "s" comes when the way back reaches
    // time 0.
    const Case cases[] = {
        {LoopType::Restart, {1, 2, 1, 2}, "s|e|s|e|"},
        {LoopType::Yoyo, {1, 2, 1, 0}, "s|e||s|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type == LoopType::Yoyo ? "yoyo" : "restart");
        Transform& t = NewTransform();
        std::string log;
        Sequence seq = M.CreateSequence();
        seq.InsertCallback(0, [&] { log += "s"; })
            .Append(M.DoLocalMove(t, {2, 0, 0}, 1).SetEase(Ease::Linear))
            .AppendCallback([&] { log += "e"; })
            .SetLoops(2, c.Type);
        for (float x : c.X) {
            Frame(0.5);
            log += "|";
            EXPECT_FLOAT_EQ(t.LocalPosition().x, x);
        }
        EXPECT_EQ(log, c.Log);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(SequenceTest, NestedSequencesAndKillingFromInside) {
    Transform& t = NewTransform();
    Sequence inner = M.CreateSequence();
    // Two loops of 0.5 s make the inner sequence 1 s long, and the outer one adds its gap of 0.5
    // to reach 1.5.
    inner.Append(M.DoLocalMove(t, {1, 0, 0}, 0.5).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
    Sequence outer = M.CreateSequence();
    outer.AppendInterval(0.5).Append(inner);
    EXPECT_DOUBLE_EQ(outer.Duration(), 1.5);
    Frame(0.75);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.5f);
    // Outer time 1.25 is 0.75 into the inner sequence, so its second loop is halfway back from 1.
    Frame(0.5);  // inner's second loop runs back
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.5f);

    // Killing a nested tween kills its whole sequence.
    Tween part = M.DoLocalMove(t, {9, 9, 9}, 1);
    Sequence s2 = M.CreateSequence();
    s2.Append(part);
    part.Kill();
    EXPECT_FALSE(s2.IsActive());

    // A callback that kills its sequence stops everything after it at once.
    float after = 0;
    Sequence s3 = M.CreateSequence();
    // The callback captures the handle by reference, so `s3` must stay in scope while the sequence
    // can still run.
    s3.AppendCallback([&] {
          Log += "cb;";
          s3.Kill();
      })
        .Join(Value01(after))
        .OnKill([&] { Log += "killed;"; });
    Frame(0.5);
    EXPECT_EQ(Log, "cb;killed;");
    EXPECT_EQ(after, 0);

    // Complete from inside a callback: the rest plays to its end right away.
    float rest = 0;
    Sequence s4 = M.CreateSequence();
    s4.AppendCallback([&] { s4.Kill(true); }).Append(Value01(rest)).OnComplete([&] { Log += "s4;"; });
    Frame(0.1);
    // Just 0.1 s has passed, so a value of 1 can come only from the completing kill and not from
    // normal play.
    EXPECT_EQ(rest, 1);
    EXPECT_EQ(Log, "cb;killed;s4;");
}

TEST_F(SequenceTest, DestroyedTargetInsideASequenceKillsIt) {
    GameObject& go = rt.CreateObject("pile");
    Transform& keep = NewTransform("keep");
    Sequence seq = M.CreateSequence();
    seq.Append(M.DoLocalMove(keep, {1, 0, 0}, 1).SetEase(Ease::Linear))
        .Append(M.DoPunchScale(go.GetTransform(), Vector3(1), 1))
        .OnKill([&] { Log += "kill;"; });
    Frame(0.5);
    rt.Destroy(go);
    Frame(0.25);  // the move still plays: the destroyed object is not reached yet
    EXPECT_FLOAT_EQ(keep.LocalPosition().x, 0.75f);
    EXPECT_TRUE(seq.IsActive());
    // This frame crosses 1 s, where the punch on the destroyed object would begin. The sequence
    // ends there with its kill callback.
    Frame(0.5);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Log, "kill;");
}

TEST_F(SequenceTest, RefusesChangesOnceBegunAndTweensAlreadyPlaying) {
    ScopedLogCapture capture;
    float a = 0, b = 0;
    Tween playing = Value01(a);
    Frame(0.1);
    Sequence seq = M.CreateSequence();
    seq.Append(playing);
    Tween fresh = Value01(b);
    seq.Append(fresh);
    Sequence other = M.CreateSequence();
    other.Append(fresh);  // already in `seq`
    // A duration of 1 means `fresh` was accepted and `playing`, which had already been stepped,
    // was not. `other` stays at 0 because its one tween was refused.
    EXPECT_DOUBLE_EQ(seq.Duration(), 1);
    EXPECT_DOUBLE_EQ(other.Duration(), 0);
    // This frame starts `seq`, which is why the interval after it is turned away and the duration
    // stays at 1.
    Frame(0.1);
    seq.AppendInterval(5);
    EXPECT_DOUBLE_EQ(seq.Duration(), 1);
    EXPECT_TRUE(capture.Sink.Contains(LogLevel::Warning, "only before it begins"));
    EXPECT_TRUE(capture.Sink.Contains(LogLevel::Warning, "cannot change once it has begun"));
    EXPECT_NEAR(a, 0.2f, 1e-6);  // still playing on its own
}
