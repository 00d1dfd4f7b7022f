/*
 * Takes log storages through their whole life: loading a record, reserving room, processing a
 * delivered log for 2.5 s, storing it, and saving again. Capacity and processing time come from
 * two shared attributes, so a change of level reaches a pile that already exists. Room is first
 * reserved in LogsAllocated, then AnimateTreeProcessing starts the countdown, and the stepped
 * frames turn the reservation into stored logs. Other tests cover what follows from the stored
 * count, such as the label and the stage objects, as well as the sawmill's unlocks and the
 * machinery sound.
 */
#include "engine/Runtime.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/AudioManager.h"
#include "game/audio/Sound.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/view/dropspaces/LogPile.h"
#include "game/gameplay/view/dropspaces/LogStorageHud.h"
#include "game/gameplay/view/dropspaces/SawmillView.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"
#include "game/variables/JsonHelper.h"

#include <gtest/gtest.h>

using namespace Engine;
using Gameplay::View::DropSpaces::LogPile;
using Gameplay::View::DropSpaces::LogStorage;
using Gameplay::View::DropSpaces::LogStorageHud;
using Services::CompanyAttributes::DoubleCompanyAttribute;
using Services::CompanyAttributes::IntCompanyAttribute;

namespace {

// One pile with a log model and a processing display, capacity 20/30/40 by upgrade level and
// a processing time of 2.5 s.
struct LogStorageTest : ::testing::Test {
    Runtime rt;
    // Declared after rt because members are initialised in this order and both attributes are
    // created in its registry.
    IntCompanyAttribute& capacity = rt.Assets().Create<IntCompanyAttribute>("StorageCapacity");
    DoubleCompanyAttribute& processing = rt.Assets().Create<DoubleCompanyAttribute>("ProcessingTime");
    GameObject* logModel = nullptr;
    GameObject* hud = nullptr;

    LogStorageTest() {
        // Level 1 uses the first entry, so a new storage holds 20 and level 3 gives 40.
        capacity.SetEffects({20, 30, 40});
        processing.SetEffects({2.5});
        rt.Scenes().Register("Level", [](Scene&) {});
        rt.Scenes().LoadScene("Level");
    }

    LogPile& MakePile(std::vector<LogPile::Stage> stages = {}, Audio::Sound* processingSound = nullptr) {
        GameObject& obj = rt.CreateObject("pile");
        // The fixture's logModel and hud are overwritten by each call, so after two calls they
        // belong to the later pile only.
        logModel = &rt.CreateObject("log", nullptr, &obj.GetTransform());
        hud = &rt.CreateObject("hud", nullptr, &obj.GetTransform());
        LogStorage::Setup s;
        s.LogStorageCapacity = &capacity;
        s.LogProcessingTime = &processing;
        s.LogTransform = &logModel->GetTransform();
        s.HudObject = hud;
        s.StartLocalPos = {0, 0, 0};
        s.EndLocalPos = {0, 0, 5};
        s.ProcessingSound = processingSound;
        auto& pile = obj.AddComponent<LogPile>(std::move(s), std::move(stages));
        // Saves carry this Id even if the loaded record has another: a pile loaded from a record
        // with Id 9 still writes 4.
        pile.Id = 4;
        return pile;
    }
};

TEST_F(LogStorageTest, FreshStorageFollowsTheCapacityUpgradeAndItsLabel) {
    LogPile& pile = MakePile();
    EXPECT_EQ(pile.LogsCapacity.Value(), LogStorage::InitialCapacity) << "15 only until Load";
    // The label is attached while the capacity is still 15, so it has to follow the change to 20
    // that Load makes.
    auto& label = pile.GetGameObject().AddComponent<LogStorageHud>(&pile);
    pile.Load(nullptr);
    rt.Step(0.1);
    EXPECT_EQ(pile.LogsStored.Value(), 0);
    EXPECT_EQ(label.AmountText(), "0/20");
    EXPECT_FALSE(logModel->IsActiveSelf());
    EXPECT_FALSE(hud->IsActiveSelf());

    capacity.Level.SetValue(3);
    EXPECT_EQ(pile.LogsCapacity.Value(), 40);
    EXPECT_EQ(label.AmountText(), "0/40");
    // Setting the count directly is not limited by the capacity of 40; the label shortens 1500 to
    // 1.5K.
    pile.LogsStored.SetValue(1500);
    EXPECT_EQ(label.AmountText(), "1.5K/40");
}

TEST_F(LogStorageTest, SavesStoredLogsAndTheLogInTheMachineButNoReservations) {
    LogPile& pile = MakePile();
    Gameplay::Model::LogStorage record{9, 7};
    pile.Load(&record);
    rt.Step(0.1);
    // Reservations belong to carriers that are on their way at this moment, so neither counter
    // appears in the saved text.
    pile.LogsAllocated += 3;
    pile.PickupsAllocated += 2;
    pile.LogsStored.SetValue(8);
    std::string json = Korvel::Variables::Utils::JsonHelper::ObjectToJson(pile.GetData());
    EXPECT_EQ(json, R"({"Id":4,"LogsStored":8,"LogsProcessing":0})");

    // Saved while a log of value 3 is processed: it is not lost, it comes back stored.
    pile.AnimateTreeProcessing(3);
    // Only 1.0 of the 2.5 s has passed, so the log is still in the machine and is saved apart from
    // the 8 stored ones.
    rt.Step(1.0);
    json = Korvel::Variables::Utils::JsonHelper::ObjectToJson(pile.GetData());
    EXPECT_EQ(json, R"({"Id":4,"LogsStored":8,"LogsProcessing":3})");

    LogPile& next = MakePile();
    auto back = Korvel::Variables::Utils::JsonHelper::ObjectFromJson<Gameplay::Model::LogStorage>(json);
    next.Load(&back);
    // 8 stored plus 3 from the machine. The processing does not start again after loading, and the
    // logs are available at once.
    EXPECT_EQ(next.LogsStored.Value(), 11);
    EXPECT_EQ(next.LogsAllocated, 0);
    EXPECT_EQ(next.PickupsAllocated, 0);
    EXPECT_FALSE(next.IsProcessing());
    // A file from before the field existed loads as it did.
    auto old = Korvel::Variables::Utils::JsonHelper::ObjectFromJson<Gameplay::Model::LogStorage>(R"({"Id":4,"LogsStored":5})");
    // The missing LogsProcessing counts as 0, and loading replaces the 11 logs of before instead
    // of adding to them.
    next.Load(&old);
    EXPECT_EQ(next.LogsStored.Value(), 5);
}

TEST_F(LogStorageTest, DeliveredLogCountsAsStoredOnlyAfterProcessing) {
    LogPile& pile = MakePile();
    pile.Load(nullptr);
    rt.Step(0.5);  // first frame: idle
    // An idle storage switches itself off after its first frame; as the countdown below runs in
    // stepped frames, a delivery has to wake it.
    ASSERT_FALSE(pile.Enabled());

    pile.LogsAllocated += 3;  // the carrier's reservation
    pile.AnimateTreeProcessing(3);
    EXPECT_TRUE(pile.IsProcessing());
    EXPECT_EQ(pile.ProgressText(), "2.5s");
    EXPECT_TRUE(logModel->IsActiveSelf());
    EXPECT_TRUE(hud->IsActiveSelf());
    // 3 reserved and 18 more make 21, one above the capacity of 20.
    EXPECT_FALSE(pile.HasRoomFor(18)) << "the log in processing keeps its room";

    rt.Step(0.5);
    EXPECT_EQ(pile.ProgressText(), "2.0s");
    // 0.5 of 2.5 s is done, a share of 0.2.
    EXPECT_FLOAT_EQ(pile.ProgressValue(), 0.2f);
    // Together with the step above this is 2.5 s. Both 0.5 and 2.5 are exact in binary, so the
    // time left is exactly 0; the log is stored only in the step that goes below it.
    for (int i = 0; i < 4; ++i) rt.Step(0.5);
    EXPECT_EQ(pile.LogProcessingTime, 0.0f);
    EXPECT_EQ(pile.ProgressText(), "0.0s") << "exactly 0 still counts down";
    EXPECT_EQ(pile.LogsStored.Value(), 0);
    EXPECT_EQ(pile.LogsAllocated, 3);
    EXPECT_FALSE(logModel->IsActiveSelf()) << "the slide ended with the processing time";

    rt.Step(0.5);
    // Storing the logs and releasing their reservation happen in the same step, so the room they
    // take stays at 3 throughout.
    EXPECT_EQ(pile.LogsStored.Value(), 3);
    EXPECT_EQ(pile.LogsAllocated, 0);
    EXPECT_FALSE(pile.IsProcessing());
    EXPECT_FALSE(pile.Enabled());
    EXPECT_FALSE(hud->IsActiveSelf());
    rt.Step(0.5);
    EXPECT_EQ(pile.LogsStored.Value(), 3) << "stored once";
}

TEST_F(LogStorageTest, CountersNeverGoNegative) {
    LogPile& pile = MakePile();
    Gameplay::Model::LogStorage bad{1, -5};
    pile.Load(&bad);
    EXPECT_EQ(pile.LogsStored.Value(), 0);

    // Captures the log, because a release of more than was reserved is reported as an error as
    // well as being stopped at 0.
    ScopedLogCapture log;
    pile.LogsAllocated += 2;
    // 2 - 5 ends at 0; a counter left at -3 would later make the storage seem to have more room
    // than it has.
    pile.LogsAllocated -= 5;  // released twice
    pile.PickupsAllocated -= 1;
    EXPECT_EQ(pile.LogsAllocated, 0);
    EXPECT_EQ(pile.PickupsAllocated, 0);
    EXPECT_TRUE(log.Sink.Contains(LogLevel::Error, "LogsAllocated"));

    pile.LogsStored.SetValue(3);
    // The result is what was really taken: 10 asked of 3 stored gives 3. A negative request takes
    // 0, as it would otherwise add logs.
    EXPECT_EQ(pile.TakeStoredLogs(10), 3);
    EXPECT_EQ(pile.LogsStored.Value(), 0);
    EXPECT_EQ(pile.TakeStoredLogs(-2), 0);

    capacity.SetEffects({-4});
    // The level may already be 1, and setting an equal value need not notify, so the notification
    // is forced to make the pile read the new effect. The -4 becomes a capacity of 0.
    capacity.Level.SetValueAndForceNotify(1);
    EXPECT_EQ(pile.LogsCapacity.Value(), 0);
}

TEST_F(LogStorageTest, PileShowsTheLargestStageNotAboveTheStoredCount) {
    struct Case {
        std::vector<int> thresholds;
        int stored;
        int shown;  // index of the stage shown, -1 for none
    };
    // In order: a stage between two thresholds, a count below them all, a count equal to a
    // threshold, two equal thresholds where the first one wins, and a list that is not sorted.
    const Case cases[] = {
        {{0, 5, 10}, 7, 1}, {{5, 10}, 3, -1}, {{0, 5, 10}, 10, 2}, {{0, 5, 5}, 6, 1}, {{10, 0}, 4, 1},
    };
    for (const Case& c : cases) {
        std::vector<LogPile::Stage> stages;
        std::vector<GameObject*> objects;
        for (int t : c.thresholds) {
            GameObject& o = rt.CreateObject("stage");
            // Stages start hidden, so an active one was switched on by the pile.
            o.SetActive(false);
            objects.push_back(&o);
            stages.push_back({t, {&o}});
        }
        LogPile& pile = MakePile(stages);
        // The stored counts stay below the capacity of 20, so Load does not reduce them and the
        // stage depends on the thresholds alone.
        Gameplay::Model::LogStorage record{1, c.stored};
        pile.Load(&record);
        for (size_t i = 0; i < objects.size(); ++i)
            EXPECT_EQ(objects[i]->IsActiveSelf(), int(i) == c.shown) << "stored " << c.stored << " stage " << i;
    }
}

TEST_F(LogStorageTest, PileSwapsStagesAsLogsComeAndGo) {
    GameObject& small = rt.CreateObject("small");
    GameObject& big = rt.CreateObject("big");
    small.SetActive(false);
    big.SetActive(false);
    // No stage starts at 0, so an empty pile shows nothing and CurrentStage is null.
    LogPile& pile = MakePile({{1, {&small}}, {5, {&big}}});
    pile.Load(nullptr);
    EXPECT_EQ(pile.CurrentStage(), nullptr);
    // Going from 0 to 6 passes both thresholds at once; only the larger stage may appear.
    pile.LogsStored.SetValue(6);
    EXPECT_FALSE(small.IsActiveSelf());
    EXPECT_TRUE(big.IsActiveSelf());
    pile.LogsStored.SetValue(2);
    EXPECT_TRUE(small.IsActiveSelf());
    EXPECT_FALSE(big.IsActiveSelf());
    pile.LogsStored.SetValue(0);
    EXPECT_FALSE(small.IsActiveSelf());
    EXPECT_EQ(pile.CurrentStage(), nullptr);
}

TEST_F(LogStorageTest, SawmillShowsUnlocksUpToTheCompanyLevel) {
    auto& company = rt.Assets().Create<Gameplay::Model::CompanyModel>("CompanyModel");
    GameObject& a = rt.CreateObject("a");
    GameObject& b = rt.CreateObject("b");
    GameObject& c = rt.CreateObject("c");
    // Each entry pairs a level with the objects it unlocks. None of them is hidden beforehand, so
    // the view itself has to switch off those above the current level.
    rt.CreateObject("sawmill").AddComponent<Gameplay::View::SawmillView>(
        &company, std::vector<Gameplay::View::SawmillView::UnlockData>{{1, {&a}}, {3, {&b}}, {5, {&c}}});
    rt.Step(0.1);
    EXPECT_TRUE(a.IsActiveSelf());
    EXPECT_FALSE(b.IsActiveSelf());
    company.Level.SetValue(4);
    EXPECT_TRUE(b.IsActiveSelf());
    EXPECT_FALSE(c.IsActiveSelf());
    company.Level.SetValue(2);
    EXPECT_TRUE(b.IsActiveSelf()) << "never hidden again";
}

}  // namespace

TEST_F(LogStorageTest, EachStorageStopsItsOwnMachineryLoop) {
    auto& manager = rt.Assets().Create<Audio::AudioManager>("AudioManager");
    auto& clip = rt.Assets().Create<Engine::AudioClip>("clip_loop", 2.0);
    auto& loop = rt.Assets().Create<Audio::Sound>("SoundMachineryLoop");
    loop.Clips.push_back({&clip, 1.0f});
    loop.SetOneShot(false);
    loop.Loop = true;
    loop.SetAudioManager(&manager);
    LogPile& first = MakePile({}, &loop);
    LogPile& second = MakePile({}, &loop);
    first.Load(nullptr);
    second.Load(nullptr);
    rt.Step(0.1);
    // Both storages share one Sound asset, so the sources that really play are counted across the
    // loaded scenes.
    auto playing = [&] {
        int n = 0;
        for (auto* source : rt.Scenes().FindObjectsOfType<Engine::AudioSource>())
            if (source->IsPlaying()) ++n;
        return n;
    };
    first.LogsAllocated += 1;
    first.AnimateTreeProcessing(1);
    // 1.0 s passes, so the first storage has 1.5 s left when the second starts its 2.5 s.
    for (int i = 0; i < 4; ++i) rt.Step(0.25);
    second.LogsAllocated += 1;
    second.AnimateTreeProcessing(1);  // the sound's latest play is now the second storage's
    EXPECT_EQ(playing(), 2);
    // After 2.0 s more the first has run for 3.0 s and is done, while the second has 0.5 s left.
    for (int i = 0; i < 8; ++i) rt.Step(0.25);  // the first is done
    EXPECT_FALSE(first.IsProcessing());
    EXPECT_TRUE(second.IsProcessing());
    EXPECT_EQ(playing(), 1);
    // If the first had stopped the second's loop by mistake, one source would still have played
    // above; its own loop would then play on, and the final count would be 1 instead of 0.
    for (int i = 0; i < 4; ++i) rt.Step(0.25);
    EXPECT_FALSE(second.IsProcessing());
    EXPECT_EQ(playing(), 0) << "no loop plays on once every storage is idle";
}

TEST_F(LogStorageTest, SavedLogsAboveTheCapacityAreClampedWithAWarning) {
    Engine::ScopedLogCapture log;
    LogPile& pile = MakePile();
    auto record = Korvel::Variables::Utils::JsonHelper::ObjectFromJson<Gameplay::Model::LogStorage>(
        R"({"Id":4,"LogsStored":1000000})");
    // The storage is at level 1 with a capacity of 20, so Load keeps 20 logs and names the saved
    // number in the warning.
    pile.Load(&record);
    EXPECT_EQ(pile.LogsStored.Value(), 20);
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Warning, "1000000 saved logs exceed its capacity"));
    // A count outside an int is a read error, not a wrapped number.
    EXPECT_THROW(Korvel::Variables::Utils::JsonHelper::ObjectFromJson<Gameplay::Model::LogStorage>(
                     R"({"Id":4,"LogsStored":3e9})"),
                 Engine::JsonError);
}
