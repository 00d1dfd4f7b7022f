#include "e2e/StallWatch.h"

#include <gtest/gtest.h>

using Testing::StallWatch;

namespace {
constexpr double Step = 5;
const std::string Tree = R"({"tree":27})";
}  // namespace

// The last tree of a sub-level, 900 health, chopped alone by a worker of chop power 1 at
// about one hit a second: the sub-level's progress stands for some 900 s, the chop moves.
TEST(StallWatch, ASlowChopIsWorkGoingOn) {
    StallWatch watch;
    watch.Enter("c3-s1", 0);
    for (double t = 0, health = 900; health > 0; t += Step, health -= Step) {
        watch.SubLevelProgress(0.968, t);
        watch.Job(Tree, 1 - health / 900, t);
        EXPECT_LT(watch.StillFor(t), 2 * Step) << "at " << t << " s";
    }
}

TEST(StallWatch, WorkThatStandsStillIsAStall) {
    struct Case {
        const char* what;
        double jobProgressAfterwards;  // of the same tree's job, every step
    };
    for (const Case& c : {Case{"a chop whose hits stop", 0.974}, Case{"a job handed back and taken anew", 0.5}}) {
        StallWatch watch;
        watch.Enter("c3-s1", 0);
        watch.SubLevelProgress(0.968, 0);
        watch.Job(Tree, 0.974, 0);
        for (double t = Step; t <= 700; t += Step) {
            watch.SubLevelProgress(0.968, t);
            watch.Job(Tree, c.jobProgressAfterwards, t);
        }
        EXPECT_DOUBLE_EQ(watch.StillFor(700), 700) << c.what;
    }
}

TEST(StallWatch, ANewSubLevelStartsAfresh) {
    StallWatch watch;
    watch.Enter("c1-s1", 0);
    watch.SubLevelProgress(0.5, 0);
    watch.Job(Tree, 0.9, 0);
    watch.Enter("c1-s2", 100);
    // The same progress and target in the next sub-level are no movement, and no stall yet.
    watch.SubLevelProgress(0.5, 100);
    watch.Job(Tree, 0.2, 100);
    EXPECT_DOUBLE_EQ(watch.StillFor(150), 50);
    watch.Job(Tree, 0.3, 150);
    EXPECT_DOUBLE_EQ(watch.StillFor(150), 0);
}
