/*
 * Tests a model of timed boosters and the loader that fills it from JSON. The fixture puts the
 * model in a runtime with a simulated clock, so the tests move time with Shift and then read what
 * is enabled, how long it still runs and the resulting time scale. Jumps forward and set-backs of
 * the clock are both covered. The loader test needs no runtime, just an asset registry to receive
 * the model.
 */
#include "engine/Runtime.h"
#include "game/content/BoostersContent.h"
#include "game/content/ContentReader.h"
#include "game/gameplay/model/BoostersModel.h"

#include <gtest/gtest.h>

#include <string>

using Gameplay::Model::BoostersModel;
using Gameplay::Model::BoosterType;

namespace {
struct BoostersFixture : ::testing::Test {
    Engine::Runtime rt;
    BoostersModel* model = nullptr;

    void SetUp() override {
        // Simulated time has to be on before a booster starts, because the tests advance it by
        // Shift and compare remaining times to within a millionth of a second.
        rt.Clock().UseSimulated(1'800'000'000.0);
        model = &rt.Assets().Create<BoostersModel>(BoostersModel::AssetName);
        // Rabbit gets no duration here, so the fixture's tests just ask whether it is enabled and
        // do not start it.
        model->Duration(Gameplay::Model::BoosterType::SpeedUp) = 120;
        model->Duration(Gameplay::Model::BoosterType::Ninja) = 60;
        rt.Assets().EnableAll();
    }
};
}  // namespace

TEST_F(BoostersFixture, NothingRunsAtStartAndTheClockIsNormal) {
    for (BoosterType t : {BoosterType::Ninja, BoosterType::Rabbit, BoosterType::SpeedUp}) EXPECT_FALSE(model->Enabled(t));
    EXPECT_FLOAT_EQ(model->TimeScale(), 1.0f);
    EXPECT_FALSE(model->AnyBoosterOfferRunning());
}

TEST_F(BoostersFixture, ABoosterRunsOnTheWallClockAndARestartGivesItsFullTimeAgain) {
    model->Start(BoosterType::SpeedUp);
    EXPECT_TRUE(model->SpeedUpEnabled());
    EXPECT_FLOAT_EQ(model->TimeScale(), BoostersModel::SpeedUpAmount);
    EXPECT_FALSE(model->NinjaEnabled());

    // 100 s into the 120 s run leaves 20. The restart below then gives 120, not 20 + 120 = 140.
    rt.Clock().Shift(100);
    EXPECT_NEAR(model->SpeedUpDurationRemaining(), 20, 1e-6);
    model->Start(BoosterType::SpeedUp);
    EXPECT_NEAR(model->SpeedUpDurationRemaining(), 120, 1e-6);

    // The restart at 100 s moved the end to 220 s and this shift lands right on it: a remainder of
    // zero already counts as ended.
    rt.Clock().Shift(120);
    EXPECT_FALSE(model->SpeedUpEnabled());  // exactly over
    EXPECT_FLOAT_EQ(model->TimeScale(), 1.0f);
}

TEST_F(BoostersFixture, AClockSetBackNeitherRevivesAnEndedBoosterNorLengthensARunningOne) {
    model->Start(BoosterType::SpeedUp);
    rt.Clock().Shift(200);
    EXPECT_FALSE(model->SpeedUpEnabled());
    // 200 - 150 puts the clock 50 s after the start, inside the 120 s run, so comparing just the
    // start time with the current time would switch the booster on again.
    rt.Clock().Shift(-150);  // back inside its old run
    EXPECT_FALSE(model->SpeedUpEnabled());
    EXPECT_FLOAT_EQ(model->TimeScale(), 1.0f);

    model->Start(BoosterType::Ninja);
    rt.Clock().Shift(20);
    EXPECT_NEAR(model->NinjaDurationRemaining(), 40, 1e-6);  // read every frame in the game
    rt.Clock().Shift(-1000);  // the set-back counts as no time: 40 s stay, neither more nor less
    EXPECT_NEAR(model->NinjaDurationRemaining(), 40, 1e-6);
    rt.Clock().Shift(30);
    EXPECT_NEAR(model->NinjaDurationRemaining(), 10, 1e-6);
    rt.Clock().Shift(600);  // set forward again: over, not running on
    EXPECT_FALSE(model->NinjaEnabled());
    rt.Clock().Shift(-3155760000.0);  // before 1970: still nothing that never ran
    EXPECT_FALSE(model->RabbitEnabled());
    model->Start(BoosterType::SpeedUp);  // a new start runs again in full
    EXPECT_NEAR(model->SpeedUpDurationRemaining(), 120, 1e-6);
}

TEST(BoostersContent, ReadsTheDurationsAndRefusesNonsense) {
    // The model comes back as a pointer into the caller's registry, so that registry must outlive
    // the use of the result.
    auto load = [](const std::string& text, Engine::AssetRegistry& assets) {
        return &Content::LoadBoosters(Content::ContentFile::FromText("boosters.json", text).Root(), assets);
    };
    Engine::AssetRegistry assets;
    auto* m = load(R"({"ninjaDuration": 90, "rabbitDuration": 30, "speedUpDuration": 150, "normalRewardRabbitPerLevel": 80})",
                   assets);
    EXPECT_FLOAT_EQ(m->Duration(Gameplay::Model::BoosterType::Ninja), 90);
    EXPECT_FLOAT_EQ(m->Duration(Gameplay::Model::BoosterType::Rabbit), 30);
    EXPECT_FLOAT_EQ(m->Duration(Gameplay::Model::BoosterType::SpeedUp), 150);
    EXPECT_FLOAT_EQ(m->NormalRewardRabbitPerLevel, 80);

    // Each text breaks one rule: a zero duration, a duration of 1e9, a missing speedUpDuration, a
    // negative reward, an unknown key.
    for (const char* bad : {
             R"({"ninjaDuration": 0, "rabbitDuration": 30, "speedUpDuration": 150, "normalRewardRabbitPerLevel": 80})",
             R"({"ninjaDuration": 90, "rabbitDuration": 1e9, "speedUpDuration": 150, "normalRewardRabbitPerLevel": 80})",
             R"({"ninjaDuration": 90, "rabbitDuration": 30, "normalRewardRabbitPerLevel": 80})",
             R"({"ninjaDuration": 90, "rabbitDuration": 30, "speedUpDuration": 150, "normalRewardRabbitPerLevel": -1})",
             R"({"ninjaDuration": 90, "rabbitDuration": 30, "speedUpDuration": 150, "normalRewardRabbitPerLevel": 8, "x": 1})",
         }) {
        // A new registry for each text makes the count below speak for this load alone.
        Engine::AssetRegistry fresh;
        EXPECT_THROW(load(bad, fresh), Content::ContentError) << bad;
        EXPECT_EQ(fresh.Count(), 0u) << "nothing is made from a bad file";
    }
}
