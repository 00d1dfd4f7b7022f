/*
 * Checks the ninja and rabbit boosters against the real game content, on a simulated clock. SetUp
 * loads the content and the shared logic scene where the two booster services live; OpenLevel then
 * adds the first sub-level, which the services need before they can act. Starting a booster on the
 * model has no visible result until a frame is stepped, and the same goes for ending one, so the
 * tests step after both. The rabbit's drop schedule is also tested on a bare view without any
 * level.
 */
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/boot/GameScenes.h"
#include "game/content/GameContent.h"
#include "game/data/MapLevelsList.h"
#include "game/data/MapSubLevel.h"
#include "game/gameplay/model/BoostersModel.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/gameplay/systems/boosters/BoosterNinjaService.h"
#include "game/gameplay/systems/boosters/BoosterRabbitService.h"
#include "game/gameplay/systems/jobs/JobSystem.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/boosters/RabbitBoosterView.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"
#include "game/gameplay/view/trees/TreeView.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/services/Currency.h"
#include "support/TempDir.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace Gameplay;
using Gameplay::Model::BoosterType;
using Gameplay::View::Boosters::RabbitBoosterView;

namespace {

int Count(const Engine::CaptureLogSink& sink, const std::string& message) {
    int n = 0;
    // The whole message has to match, not just a part of it.
    for (const auto& e : sink.Entries()) n += e.Message == message ? 1 : 0;
    return n;
}

// The shared level logic and the first sub-level of the real content.
struct BoosterLevel : ::testing::Test {
    // Declared first and so destroyed last: the folder is still there while the runtime shuts
    // down.
    Testing::TempDir dir;
    Engine::Runtime rt;
    Content::GameContent content;
    Engine::ScopedLogCapture log;

    void SetUp() override {
        // The order matters: the data folder and the clock are set before any content is loaded,
        // assets are enabled once they are all in, and scenes are registered from the loaded
        // content before one is opened by name.
        rt.SetDataFolder(dir.Path());
        rt.Clock().UseSimulated(1'800'000'000.0);
        content = Content::GameContent::Load(TIMBERCREW_CONTENT_DIR, rt.Assets());
        rt.Assets().EnableAll();
        Boot::RegisterGameScenes(rt, content);
        rt.Scenes().LoadScene("SharedLevelLogic");
    }
    View::LevelView* OpenLevel() {
        rt.Scenes().LoadScene(content.Map->Levels[0]->SubLevels[0]->SceneName);
        // Six frames for the new scene to start up. The result may be null, so callers assert it
        // first.
        Step(0.1);
        return rt.Scenes().FindObjectOfType<View::LevelView>();
    }
    void Step(double seconds) {
        // The half rounds to the nearest frame: 0.95 s is 57 frames, even if the product comes out
        // slightly below 57.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) rt.Step(1.0 / 60);
    }
    Systems::Boosters::BoosterNinjaService& Ninja() {
        // Dereferenced without a check, so it needs the shared logic scene that SetUp loads.
        return *rt.Scenes().FindObjectOfType<Systems::Boosters::BoosterNinjaService>();
    }
    Systems::Boosters::BoosterRabbitService& Rabbit() {
        return *rt.Scenes().FindObjectOfType<Systems::Boosters::BoosterRabbitService>();
    }
    // An hour is far beyond the 60 s and 30 s runs used here. The services notice only on the next
    // step.
    void EndBoosters() { rt.Clock().UseSimulated(rt.Clock().Now() + 3600); }
};

TEST_F(BoosterLevel, WithoutALevelViewEveryDueFrameLogsAndNothingChanges) {
    Step(0.5);
    EXPECT_EQ(Count(log.Sink, "Unable to find level view"), 0);  // nothing is due
    content.Boosters->Start(BoosterType::Ninja);
    content.Boosters->Start(BoosterType::Rabbit);
    rt.Step(1.0 / 60);
    rt.Step(1.0 / 60);
    rt.Step(1.0 / 60);
    // Two services over three frames make six messages.
    EXPECT_EQ(Count(log.Sink, "Unable to find level view"), 6);  // each service, each frame
    EXPECT_FALSE(Ninja().NinjaActive());
    EXPECT_FALSE(Rabbit().RabbitActive());
    // A booster started before the level exists acts on the level's first frame.
    View::LevelView* level = OpenLevel();
    ASSERT_TRUE(level);
    EXPECT_TRUE(Ninja().NinjaActive());
    EXPECT_TRUE(level->ViewOf(Ninja().Ninja()));
    EXPECT_TRUE(Rabbit().RabbitActive());
}

TEST_F(BoosterLevel, TheNinjaComesOnceWorksAndLeavesHandingBackItsJob) {
    View::LevelView* level = OpenLevel();
    ASSERT_TRUE(level);
    // Taken before the booster starts, so the later counts show exactly one extra worker and then
    // none.
    size_t crew = level->SpawnedCount();
    // Long enough for the 15 s below, whatever run time the content gives the ninja.
    content.Boosters->Duration(Gameplay::Model::BoosterType::Ninja) = 60;
    content.Boosters->Start(BoosterType::Ninja);
    Step(0.1);
    ASSERT_EQ(level->SpawnedCount(), crew + 1);
    auto ninja = Ninja().Ninja();
    // The id also serves below to show that the ninja is in the level without being listed in the
    // player's active crew.
    EXPECT_EQ(ninja->Id(), -999);
    EXPECT_EQ(ninja->Level.Value(), 500);
    EXPECT_FALSE(ninja->Selectable);
    EXPECT_EQ(ninja->AssignedJobs.Value(), Systems::Jobs::JobType::Chop);
    // Started again while in the level: it only stays longer.
    content.Boosters->Start(BoosterType::Ninja);
    Step(0.1);
    EXPECT_EQ(level->SpawnedCount(), crew + 1);
    for (const auto& w : content.Workforce->ActiveLumberjacks) EXPECT_NE(w->Id(), -999);

    int standing = 0;
    for (auto* tree : content.Level.Level->Trees()) standing += tree->IsAlive().Value() ? 1 : 0;
    Step(15);
    int after = 0;
    for (auto* tree : content.Level.Level->Trees()) after += tree->IsAlive().Value() ? 1 : 0;
    // Counts trees still alive: with 12 before, at most 9 may be left after the 15 s.
    EXPECT_LE(after, standing - 3);  // it fells trees fast

    View::LumberjackView* view = level->ViewOf(ninja);
    ASSERT_TRUE(view);
    auto chopsBefore = content.Level.Jobs->JobsOfType(Systems::Jobs::JobType::Chop);
    // The lookup gives null when there is no list for the type, which counts as zero jobs.
    size_t waiting = chopsBefore ? chopsBefore->size() : 0;
    // Read while the ninja is still in the level, since its view is gone from there after the next
    // step.
    bool holdsChop = view->CurrentJob && view->CurrentJob->Type == Systems::Jobs::JobType::Chop;
    EndBoosters();
    rt.Step(1.0 / 60);
    EXPECT_FALSE(Ninja().NinjaActive());
    EXPECT_EQ(level->SpawnedCount(), crew);
    EXPECT_FALSE(level->ViewOf(ninja));
    if (holdsChop) {
        auto* chops = content.Level.Jobs->JobsOfType(Systems::Jobs::JobType::Chop);
        // A job handed back makes waiting + 1. The bound is one lower, so it still holds if a crew
        // member takes one in the same frame.
        EXPECT_GE(chops ? chops->size() : 0, waiting);
    }
}

TEST(RabbitSchedule, DropCountsRoundUpAndEachDropIsAnEqualShare) {
    struct Case {
        float duration;
        double coins, gems;
        int coinDrops, gemDrops;
        double coinAmount, gemAmount;
    };
    // The first case has one drop a second: 3 for gems and the other 27 of 30 for coins, at 1000 /
    // 27 each. In the second, gems get no more than half of the 10 seconds, so 12 gems fall as 5
    // drops of 2.4. In the third, 7.5 coin drops become 8 of 13.33, which pays about 106.67
    // instead of 100, and 2.5 gems become 3 drops of 1.
    for (Case c : {Case{30, 1000, 3, 27, 3, 1000.0 / 27, 1},
                   Case{10, 1000, 12, 5, 5, 200, 2.4},       // fewer seconds than twice the gems
                   Case{10, 100, 2.5, 8, 3, 100 / 7.5, 1},  // counts rounded up pay a little more
                   Case{20, 500, 0, 20, 0, 25, 0}}) {
        Engine::Runtime rt;
        auto& obj = rt.CreateObject("Rabbit");
        auto& view = obj.AddComponent<RabbitBoosterView>(RabbitBoosterView::Setup{});
        view.Init(c.duration, c.coins, c.gems, nullptr);
        int coins = 0, gems = 0;
        // NextTick only looks at the front of the queue. The step below removes the entry, and
        // null ends the loop.
        while (const auto* tick = view.NextTick()) {
            (tick->Premium ? gems : coins) += 1;
            EXPECT_NEAR(tick->Amount, tick->Premium ? c.gemAmount : c.coinAmount, 1e-4) << c.duration;
            // Empty the queue through the view's own step.
            size_t left = view.TicksLeft();
            // Slightly over a second, so one drop falls due in each step. Over 30 steps the excess
            // adds up to only 0.3 s, too little for two drops at once.
            rt.Step(1.01);
            ASSERT_EQ(view.TicksLeft(), left - 1);
        }
        EXPECT_EQ(coins, c.coinDrops) << c.duration << " " << c.gems;
        EXPECT_EQ(gems, c.gemDrops) << c.duration << " " << c.gems;
        EXPECT_FALSE(view.Enabled());
    }
}

TEST_F(BoosterLevel, TheRabbitRunsThePathAndPaysOncePerRealSecondWhateverTheClock) {
    View::LevelView* level = OpenLevel();
    ASSERT_TRUE(level);
    // The crew sits still, so no truck sells anything meanwhile.
    for (const auto& w : content.Workforce->ActiveLumberjacks) w->AssignedJobs.SetValue(Systems::Jobs::JobType::Invalid);
    content.Boosters->CurrentNormalReward = 900;
    content.Boosters->CurrentPremiumReward = 3;
    content.Boosters->Duration(Gameplay::Model::BoosterType::Rabbit) = 30;
    // The balances before the run; the checks at the end compare only what the rabbit added.
    double coins = content.Coins->Amount.Value(), gems = content.Gems->Amount.Value();
    content.Boosters->Start(BoosterType::Rabbit);
    rt.Step(1.0 / 60);
    RabbitBoosterView* rabbit = Rabbit().Rabbit();
    ASSERT_TRUE(rabbit);
    Engine::Vector3 start = rabbit->GetTransform().Position();
    EXPECT_NEAR(glm::length(start - level->StartAnimalWaypoint()->Position()), 0, 1e-3);
    // 27 coin drops and 3 gem drops, by the same split as in the schedule test.
    EXPECT_EQ(rabbit->TicksLeft(), 30u);
    rt.GetTime().TimeScale = 3;  // the game clock's speed leaves the drops alone
    // With the earlier frame this makes 58 frames, just under a real second. Were the drops on the
    // game clock, at triple speed nearly three would have fallen by now.
    Step(0.95);
    EXPECT_EQ(rabbit->TicksLeft(), 30u);
    Step(0.1);
    EXPECT_EQ(rabbit->TicksLeft(), 29u);
    Step(5);
    EXPECT_GT(glm::length(rabbit->GetTransform().Position() - start), 1.0f);
    Step(25);  // past the run's end: the last drop fell due just as it ended, and is paid
    EXPECT_FALSE(Rabbit().RabbitActive());
    EXPECT_EQ(rabbit->TicksLeft(), 0u);
    // 27 drops of 900 / 27 add up to the full reward, which shows that the last one was paid too.
    EXPECT_NEAR(content.Coins->Amount.Value() - coins, 900, 1e-3);
    EXPECT_NEAR(content.Gems->Amount.Value() - gems, 3, 1e-9);
    EndBoosters();
    rt.Step(1.0 / 60);
    EXPECT_FALSE(Rabbit().RabbitActive());
    // The service lets go of the rabbit, while the test's own pointer stays usable because the
    // object went back to the pool instead of being destroyed.
    EXPECT_FALSE(Rabbit().Rabbit());
    EXPECT_FALSE(rabbit->GetGameObject().IsActiveSelf());  // back in the pool
}

}  // namespace
