/*
 * Drives a truck through its whole round: idle, in to the pickup place, loading, out of the map
 * and idle again. Tests give it a job with SetJob and then step frames until the state they need,
 * since each state leads to the next by itself. Along the way they check what the round touches:
 * the logs and reservations of the storage, the coins, the display, the motor sound and the pooled
 * leading point. The last two tests look at wheel steering and at frames that must not allocate
 * memory.
 */
#include "engine/reactive/AllocationCounter.h"
#include "game/gameplay/vehicles/VehicleFixture.h"

#include <vector>

using Testing::VehicleFixture;
using State = Gameplay::View::VehicleView::State;

namespace {

using VehicleViewTest = VehicleFixture;

TEST_F(VehicleViewTest, DrivesInLoadsEveryLogAndDrivesOut) {
    auto& storage = MakeStorage(3);
    auto& place = MakePlace(storage);
    auto& truck = MakeTruck();
    EXPECT_EQ(truck.CurrentState(), State::Idle);
    EXPECT_TRUE(truck.Available);
    EXPECT_FALSE(graphics->IsActiveSelf());
    EXPECT_FALSE(hudObject->IsActiveSelf());
    EXPECT_EQ(hud->AmountText(), "0/5");

    truck.SetJob(&place);
    EXPECT_EQ(truck.CurrentState(), State::GoingForPickup);
    EXPECT_FALSE(truck.Available);
    // The truck reserves its full capacity of 5, although the storage holds just 3 logs.
    EXPECT_EQ(storage.PickupsAllocated, 5);
    EXPECT_NEAR(truck.GetTransform().Position().z, -21, 1e-3) << "starts at the head of the entry path";
    // Eleven frames are 1.375 s; the twelfth makes it 1.5 s, when the graphics appear.
    for (int i = 0; i < 11; ++i) rt.Step(Frame);
    EXPECT_FALSE(graphics->IsActiveSelf());
    rt.Step(Frame);
    EXPECT_TRUE(graphics->IsActiveSelf()) << "shown 12 frames after the job";

    ASSERT_TRUE(StepUntil([&] { return truck.CurrentState() == State::PickingUp; }));
    EXPECT_TRUE(hudObject->IsActiveSelf());
    EXPECT_TRUE(hud->IsProgressVisible());
    // The truck trails one unit behind the leading point at the path's end. A spring pulls it
    // along, so the place where it comes to rest gets some slack.
    EXPECT_LT(glm::length(truck.GetTransform().Position() - Engine::Vector3(0, 0, -1)), 1.5f);

    // 2 logs a second at a quarter log a frame: a log is paid on the frame progress passes 1.
    std::vector<int> paidOnFrame;
    std::vector<double> coinsAfter;
    // After four frames progress is exactly 1, which is not yet past 1, so the first sale falls on
    // frame 5 at 1.25. The 0.25 left over puts the next ones on frames 9 and 13. The limit of 20
    // keeps a truck that never leaves from hanging the test.
    for (int frame = 1; frame <= 20 && truck.CurrentState() == State::PickingUp; ++frame) {
        double before = coins.Amount.Value();
        rt.Step(Frame);
        if (coins.Amount.Value() != before) {
            paidOnFrame.push_back(frame);
            coinsAfter.push_back(coins.Amount.Value());
        }
    }
    EXPECT_EQ(paidOnFrame, (std::vector<int>{5, 9, 13}));
    EXPECT_EQ(coinsAfter, (std::vector<double>{7.5, 15, 22.5}));
    EXPECT_EQ(truck.CurrentState(), State::GoingOutOfMap) << "left in the frame the storage ran empty";
    EXPECT_EQ(truck.LogsLoaded, 3);
    EXPECT_EQ(storage.LogsStored.Value(), 0);
    // The whole reservation of 5 is given back, including the two logs that were never there to
    // load.
    EXPECT_EQ(storage.PickupsAllocated, 0);
    EXPECT_EQ(hud->AmountText(), "3/5");
    EXPECT_FALSE(hud->IsProgressVisible());

    // The 28th frame completes the 3.5 s. The display goes before the truck reaches the end of the
    // exit path, so the state is still GoingOutOfMap.
    for (int i = 0; i < 27; ++i) rt.Step(Frame);  // 3.375 s
    EXPECT_TRUE(hudObject->IsActiveSelf());
    rt.Step(Frame);
    EXPECT_FALSE(hudObject->IsActiveSelf()) << "hidden 3.5 s after departure";
    EXPECT_EQ(truck.CurrentState(), State::GoingOutOfMap);

    ASSERT_TRUE(StepUntil([&] { return truck.CurrentState() == State::Idle; }));
    EXPECT_TRUE(truck.Available);
    EXPECT_EQ(truck.LogsLoaded, 0);
    EXPECT_EQ(truck.CurrentLeadingPoint(), nullptr);
    EXPECT_EQ(rt.Pool().FreeCount("LeadingPoint"), 1u) << "the leading point went back to the pool";
    EXPECT_FALSE(graphics->IsActiveSelf());
    EXPECT_EQ(hud->AmountText(), "0/5");
    EXPECT_EQ(coins.Amount.Value(), 22.5);
}

TEST_F(VehicleViewTest, TheMotorPlaysWhileTheTruckDrives) {
    auto& place = MakePlace(MakeStorage(2));
    auto& truck = MakeTruck(true);
    rt.Step(Frame);
    // The source has its clip and loops, but must stay silent until there is a job.
    EXPECT_FALSE(motor->IsPlaying());
    truck.SetJob(&place);
    EXPECT_TRUE(motor->IsPlaying()) << "driving in";
    ASSERT_TRUE(StepUntil([&] { return truck.CurrentState() == State::PickingUp; }));
    EXPECT_FALSE(motor->IsPlaying()) << "loading";
    ASSERT_TRUE(StepUntil([&] { return truck.CurrentState() == State::GoingOutOfMap; }));
    EXPECT_TRUE(motor->IsPlaying()) << "driving out";
    ASSERT_TRUE(StepUntil([&] { return truck.Available; }));
    EXPECT_FALSE(motor->IsPlaying()) << "back and idle";
}

TEST_F(VehicleViewTest, LeavesInTheFrameItFillsUp) {
    // With room for 2 and 5 logs in store, the truck's capacity ends the loading, not the storage.
    capacity.SetEffects({2});
    auto& storage = MakeStorage(5);
    auto& truck = MakeTruck();
    truck.SetJob(&MakePlace(storage));
    ASSERT_TRUE(StepUntil([&] { return truck.CurrentState() == State::PickingUp; }));
    ASSERT_TRUE(StepUntil([&] { return truck.LogsLoaded == 2; }));
    // StepUntil stops on the frame that loaded the second log, so this also proves that no further
    // frame is spent at the place.
    EXPECT_EQ(truck.CurrentState(), State::GoingOutOfMap);
    EXPECT_EQ(storage.LogsStored.Value(), 3);
    EXPECT_EQ(coins.Amount.Value(), 15);
}

TEST_F(VehicleViewTest, EachLogSellsForTheSeasonsBonusOnTopOfItsPrice) {
    Services::Season::SeasonModel season;
    season.Advance();  // x1.25
    capacity.SetEffects({2});
    auto& storage = MakeStorage(5);
    auto& truck = MakeTruck(false, &season);
    truck.SetJob(&MakePlace(storage));
    ASSERT_TRUE(StepUntil([&] { return truck.LogsLoaded == 2; }));
    // 7.5 with the 1.25 of the season is 9.375 a log, so two logs bring 18.75.
    EXPECT_DOUBLE_EQ(coins.Amount.Value(), 2 * 7.5 * 1.25);
}

TEST_F(VehicleViewTest, FastLoaderTakesWholeLogsPerFrameButKeepsItsSurplus) {
    capacity.SetEffects({20});
    loadingSpeed.SetEffects({100});  // 12.5 logs a frame
    auto& storage = MakeStorage(30);
    auto& truck = MakeTruck();
    truck.SetJob(&MakePlace(storage));
    ASSERT_TRUE(StepUntil([&] { return truck.CurrentState() == State::PickingUp; }));
    // 100 logs a second for 0.125 s is a progress of 12.5, so 12 whole logs go in and 11.5
    // remains. The next frame adds 12.5 again for 24, but 20 - 12 leaves room for 8 and the truck
    // is full.
    rt.Step(Frame);
    EXPECT_EQ(truck.LogsLoaded, 12);
    EXPECT_FLOAT_EQ(truck.LoadingProgress(), 11.5f) << "progress drops by one whatever was loaded";
    EXPECT_EQ(coins.Amount.Value(), 12 * 7.5);
    rt.Step(Frame);  // 24 whole logs of progress, 8 of room
    EXPECT_EQ(truck.LogsLoaded, 20);
    EXPECT_EQ(storage.LogsStored.Value(), 10);
    EXPECT_EQ(truck.CurrentState(), State::GoingOutOfMap);
    EXPECT_EQ(coins.Amount.Value(), 20 * 7.5);
}

TEST_F(VehicleViewTest, PromisedLogsStillOnTheirWayMeanAnEmptyTrip) {
    auto& storage = MakeStorage(0);
    storage.LogsAllocated += 3;  // carried in or being processed
    auto& truck = MakeTruck();
    truck.SetJob(&MakePlace(storage));
    ASSERT_TRUE(StepUntil([&] { return truck.CurrentState() == State::PickingUp; }));
    // One frame of loading is enough to find the storage empty; the truck does not wait for the
    // promised logs.
    rt.Step(Frame);
    EXPECT_EQ(truck.CurrentState(), State::GoingOutOfMap);
    EXPECT_EQ(truck.LogsLoaded, 0);
    EXPECT_EQ(coins.Amount.Value(), 0);
    // The truck returns its own reservation even though it took nothing.
    EXPECT_EQ(storage.PickupsAllocated, 0);
    EXPECT_EQ(storage.LogsAllocated, 3) << "the carriers' reservation is theirs";
}

TEST_F(VehicleViewTest, WheelsSteerTowardsTheLeadingPoint) {
    auto& truck = MakeTruck();
    truck.SetJob(&MakePlace(MakeStorage(1)));
    auto* point = truck.CurrentLeadingPoint();
    ASSERT_NE(point, nullptr);
    truck.GetTransform().SetEulerAngles({0, 10, 0});
    point->GetTransform().SetEulerAngles({0, 40, 0});
    // The point and the truck's body are both held still, so the two headings stay as set and the
    // wheel should turn by their difference, about 40 - 10 = 30 degrees. The expected angle is
    // read back from the transforms.
    point->Cart()->SetSpeed(0);  // hold the point still for one frame
    truck.Body()->SetEnabled(false);
    rt.Step(Frame);
    float steer = wheel->LocalEulerAngles().y;
    float heading = truck.GetTransform().EulerAngles().y;
    EXPECT_NEAR(steer, point->GetTransform().EulerAngles().y - heading, 1e-3f);

    // Nobody sees a headless run: the wheels stay as they are.
    rt.SetPresenting(false);
    // Turning the point further would change the steering angle if the wheels were still updated,
    // so an unchanged angle shows that the work was skipped.
    point->GetTransform().SetEulerAngles({0, 70, 0});
    rt.Step(Frame);
    EXPECT_NEAR(wheel->LocalEulerAngles().y, steer, 1e-4f);
}

TEST_F(VehicleViewTest, DrivingLoadingAndProcessingFramesAllocateNothing) {
    Services::CompanyAttributes::DoubleCompanyAttribute& processing =
        assets.Create<Services::CompanyAttributes::DoubleCompanyAttribute>("ProcessingTime");
    // Long enough for the log to be in processing through the whole test, so both counted
    // stretches include that work; the last check confirms it.
    processing.SetEffects({100});
    Gameplay::View::DropSpaces::LogStorage::Setup s;
    s.LogStorageCapacity = &storageCapacity;
    s.LogProcessingTime = &processing;
    s.LogTransform = &rt.CreateObject("log").GetTransform();
    auto& storage = rt.CreateObject("pile").AddComponent<Gameplay::View::DropSpaces::LogPile>(
        std::move(s), std::vector<Gameplay::View::DropSpaces::LogPile::Stage>{{0, {}}, {5, {}}});
    Gameplay::Model::LogStorage record{1, 3};
    storage.Load(&record);
    auto& truck = MakeTruck();
    rt.Step(Frame);
    storage.AnimateTreeProcessing(1);
    truck.SetJob(&MakePlace(storage));
    for (int i = 0; i < 12; ++i) rt.Step(Frame);  // past the graphics timer
    {
        // The guard gets a scope of its own, so its count covers plain driving frames and not the
        // arrival or the std::function passed to StepUntil.
        Engine::Testing::AllocationGuard guard;
        for (int i = 0; i < 4; ++i) rt.Step(Frame);
        EXPECT_EQ(guard.Count(), 0u) << "driving in";
    }
    ASSERT_TRUE(StepUntil([&] { return truck.CurrentState() == State::PickingUp; }));
    Engine::Testing::AllocationGuard guard;
    // Four quarters make exactly 1, so the first sale would come on the fifth frame, outside the
    // count.
    for (int i = 0; i < 4; ++i) rt.Step(Frame);  // a quarter log each, no sale yet
    EXPECT_EQ(guard.Count(), 0u) << "loading";
    EXPECT_EQ(truck.LogsLoaded, 0);
    EXPECT_TRUE(storage.IsProcessing());
}

}  // namespace
