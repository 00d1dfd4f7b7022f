#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "engine/ui/InterfaceTree.h"
#include "engine/Runtime.h"
#include "game/content/GameContent.h"
#include "game/gameplay/systems/jobs/JobsList.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Nobody taps a job that waits for a start in a run without a script: it starts by itself
// after a short wait, as a player would have tapped it.
TEST(HeadlessRunner, AJobWaitingForAStartStartsAfterAShortWait) {
    Testing::TempDir tmp;
    App::GameHost host;
    App::GameHost::Options options;
    options.DataDir = tmp.Path();
    options.ContentDir = Content::GameContent::DefaultDirectory();
    std::string error;
    ASSERT_TRUE(host.Start(options, error)) << error;
    host.Advance(2);
    // The game stands still until the terms of use are accepted.
    ASSERT_EQ(Engine::UI::ClickPath(host.Runtime(), App::HeadlessRunner::AcceptTermsPath), "");
    App::CommandLine cli;
    App::HeadlessRunner runner(host, cli);
    auto* waiting = host.GameContent().Level.WaitingJobs;
    ASSERT_NE(waiting, nullptr);
    auto job = std::make_shared<Gameplay::Systems::Jobs::Job>(Gameplay::Systems::Jobs::JobType::Chop,
                                                              Engine::Vector2(1, 1), 0.0f);
    auto tapped = std::make_shared<Gameplay::Systems::Jobs::Job>(Gameplay::Systems::Jobs::JobType::Chop,
                                                                 Engine::Vector2(2, 2), 0.0f);
    waiting->AddJob(job);
    waiting->AddJob(tapped);
    runner.StartWaitingJobs();
    tapped->IsStarted = true;  // the player was quicker
    waiting->RemoveJob(tapped);
    for (int s = 0; s < 4; ++s) {
        host.Advance(1);
        runner.StartWaitingJobs();
    }
    EXPECT_FALSE(job->IsStarted) << "4 s is not long enough";
    host.Advance(1.5);
    runner.StartWaitingJobs();
    EXPECT_TRUE(job->IsStarted);
    waiting->RemoveJob(job);
    host.Quit();
}

}  // namespace
