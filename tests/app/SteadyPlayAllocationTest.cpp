#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "engine/Runtime.h"
#include "engine/reactive/AllocationCounter.h"
#include "game/content/GameContent.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The real game as the window plays it (saves on the writer thread): once every kind of thing
// has been used once, a frame allocates nothing, the autosave frames (every 30 s) included.
TEST(SteadyPlay, FramesAllocateNothingOnceWarmTheAutosavesIncluded) {
    Testing::TempDir tmp;
    App::GameHost host;
    App::GameHost::Options options;
    options.DataDir = tmp.Path();
    options.ContentDir = Content::GameContent::DefaultDirectory();
    options.HasSeed = true;
    options.Seed = 7;
    options.BackgroundWrites = true;
    std::string error;
    ASSERT_TRUE(host.Start(options, error)) << error;
    App::CommandLine cli;
    cli.Headless = true;
    App::HeadlessRunner runner(host, cli);
    // Bob at work, his first logs sold, two autosaves written.
    for (int s = 0; s < 65; ++s) {
        host.Advance(1);
        runner.AcceptTermsIfAsked();
    }
    ASSERT_GT(host.Runtime().GetTime().GameTime, 60.0);
    std::vector<std::string> allocating;
    for (int frame = 0; frame < 60 * 60; ++frame) {  // the autosaves at 90 and 120 s
        size_t count = 0;
        {
            Engine::Testing::AllocationGuard guard;
            host.Frame(App::GameHost::FixedStep);
            count = guard.Count();
        }
        if (count > 0)
            allocating.push_back(std::to_string(count) + " at " + std::to_string(host.Runtime().GetTime().GameTime) + " s");
    }
    EXPECT_TRUE(allocating.empty()) << [&] {
        std::string s;
        for (auto& a : allocating) s += a + "\n";
        return s;
    }();
    host.Quit();
}

}  // namespace
