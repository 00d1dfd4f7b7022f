#include "WorkerFixture.h"

#include "engine/core/Log.h"
#include "engine/nav/NavWorld.h"
#include "game/content/GameContent.h"

#include <fstream>
#include <iterator>

// A full crew of 15 on the game's own worker graph at a tree that waits for a start: a
// colleague has to come and help. Nobody may give up a job it cannot reach and take the
// same one straight back.
namespace WorkerTest {
namespace {

constexpr int FullCrew = 15;

struct BigCrewTest : WorkerFixture {
    std::shared_ptr<const Engine::Fsm::Graph> WorkerGraph() {
        std::ifstream in(Content::GameContent::DefaultDirectory() / "fsm" / "worker.json");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        return std::make_shared<const Engine::Fsm::Graph>(Engine::Fsm::Graph::FromText("worker.json", text, registry));
    }
    // 40 x 40 m of open ground with the tree at (5, 0, 5).
    void OpenGround() {
        Engine::NavMeshInput ground;
        ground.GroundMin = {-20, -20};
        ground.GroundMax = {20, 20};
        ASSERT_TRUE(rt.Navigation().Build(ground));
        Open();
    }
    static int Lines(const Engine::CaptureLogSink& sink, const std::string& part) {
        int n = 0;
        for (const auto& e : sink.Entries()) n += e.Message.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(BigCrewTest, AColleagueReachesAWorkerWaitingAtABigTreeAndStartsItsChop) {
    OpenGround();
    tree->NeedsStart = true;
    const JobPtr chop = tree->ChopJob();
    Engine::ScopedLogCapture capture;
    auto graph = WorkerGraph();
    std::vector<LumberjackView*> crew;
    for (int i = 0; i < FullCrew; ++i)
        crew.push_back(&Spawn(graph, {-12.0f + float(i % 5) * 1.5f, 0, -12.0f + float(i / 5) * 1.5f}, Record(JobType::All)));
    double startedAt = -1;
    for (int s = 0; s < 120 && startedAt < 0; ++s) {
        StepSeconds(1);
        if (chop->IsStarted) startedAt = rt.GetTime().GameTime;
    }
    EXPECT_GE(startedAt, 0) << "nobody started the chop in 2 minutes; stuck lines: " << Lines(capture.Sink, "is stuck at")
                            << ", handed back: " << Lines(capture.Sink, "hands its job back");
    EXPECT_EQ(Lines(capture.Sink, "hands its job back"), 0) << "a helper stopped short of its colleague";
}

// The worker that gave a job up leaves it to others until it moved or a minute passed.
TEST_F(BigCrewTest, AJobGivenUpIsNotTakenAgainUntilSomethingChanged) {
    OpenGround();
    const JobPtr chop = tree->ChopJob();
    auto graph = Graph({R"({"name": "Act", "actions": [{"type": "SelectJob", "jobSystem": "JobSystem",
                          "dropPoints": "DropPointsList", "jobPosition": "JobPosition"}],
                          "transitions": {"Chop": "Chop", "NoJob": "NoJob", "Wander": "Wander"}})"});
    auto choose = [&](LumberjackView& view) {
        view.Fsm()->Stop();
        view.Fsm()->Run();
        view.Fsm()->SendEvent("Go");
        rt.Step(1.0 / 60);
        return StateOf(view);
    };
    LumberjackView& view = Spawn(graph, {-5, 0, -5}, Record(JobType::Chop));
    view.GiveUp(chop);
    EXPECT_EQ(choose(view), "Wander") << "the only job is the one it gave up";
    EXPECT_TRUE(jobs.Contains(chop));
    StepSeconds(LumberjackView::GivenUpJobSeconds - 2);
    EXPECT_EQ(choose(view), "Wander") << "nothing changed yet";

    LumberjackView& other = Spawn(graph, {-6, 0, -5}, Record(JobType::Chop));
    EXPECT_EQ(choose(other), "Chop") << "another worker may take it";
    EXPECT_EQ(other.CurrentJob, chop);
    jobs.RegisterJob(chop);
    other.CurrentJob.reset();

    StepSeconds(2.5);
    EXPECT_EQ(choose(view), "Chop") << "a minute on, it tries again";
    jobs.RegisterJob(chop);
    view.CurrentJob.reset();

    view.GiveUp(chop);
    chop->Position += Engine::Vector2(LumberjackView::GivenUpJobMoved, 0);
    EXPECT_EQ(choose(view), "Chop") << "the job moved";
}

}  // namespace
}  // namespace WorkerTest
