/*
 * Checks how trucks are matched with pickup places, from choosing the place with most logs to
 * spare up to the tick that sends an idle truck there. Storages, places and trucks come from the
 * fixture, and the system reads the same list of places. Apart from the first test, which asks for
 * the choice directly, the tests step the runtime and read truck states, so their step counts
 * depend on the one-second clock.
 */
#include "engine/core/Log.h"
#include "game/gameplay/systems/VehiclesSystem.h"
#include "game/gameplay/vehicles/VehicleFixture.h"

using Testing::VehicleFixture;
using State = Gameplay::View::VehicleView::State;

namespace {

struct VehiclesSystemTest : VehicleFixture {
    // The base fixture is built first, so rt and places exist when this initializer uses them.
    Gameplay::Systems::VehiclesSystem& system =
        rt.CreateObject("system").AddComponent<Gameplay::Systems::VehiclesSystem>(&places);
};

TEST_F(VehiclesSystemTest, PicksThePlaceWithTheMostLogsToSpareFirstOnTies) {
    auto& a = MakeStorage(2);
    auto& b = MakeStorage(4);
    auto& c = MakeStorage(1);
    auto& placeA = MakePlace(a);
    auto& placeB = MakePlace(b);
    auto& placeC = MakePlace(c);
    // Logs to spare are 2, 4 and 1.
    EXPECT_EQ(system.FindJob(), &placeB);

    c.LogsAllocated += 3;  // incoming logs count as well
    // Now 1 + 3 = 4 for c equals the 4 of b, and placeB was made before placeC.
    EXPECT_EQ(system.FindJob(), &placeB) << "a tie goes to the earlier place";

    b.PickupsAllocated += 4;  // promised to a truck already
    // b drops to 4 - 4 = 0, which leaves 2 for a and 4 for c.
    EXPECT_EQ(system.FindJob(), &placeC);

    c.PickupsAllocated += 4;
    a.PickupsAllocated += 2;
    EXPECT_EQ(system.FindJob(), nullptr) << "nothing to spare anywhere";
    (void)placeA;
}

TEST_F(VehiclesSystemTest, SendsAWaitingTruckOnceASecond) {
    auto& storage = MakeStorage(3);
    auto& place = MakePlace(storage);
    auto& truck = MakeTruck();
    // The system starts its clock on its first frame (the first step), so it ticks 1 s later.
    for (int i = 0; i < 8; ++i) rt.Step(Frame);
    EXPECT_EQ(truck.CurrentState(), State::Idle);
    // The ninth step reaches the first tick; the eight before it fall short.
    rt.Step(Frame);
    EXPECT_EQ(truck.CurrentState(), State::GoingForPickup);
    EXPECT_EQ(truck.CurrentPickupPlace(), &place);
    EXPECT_EQ(system.Vehicle(), &truck);

    // On a trip: the promise covers the stock, and the truck is busy anyway.
    storage.LogsStored.SetValue(50);
    EXPECT_TRUE(StepUntil([&] { return truck.CurrentState() == State::GoingOutOfMap; }));
    // The storage held 3 logs at dispatch; the refill lets the truck take 5.
    EXPECT_EQ(truck.LogsLoaded, 5);
    ASSERT_TRUE(StepUntil([&] { return truck.Available; }));
    // Eight steps make one tick period, so a skipped tick fails here.
    EXPECT_TRUE(StepUntil([&] { return truck.CurrentState() == State::GoingForPickup; }, 8))
        << "the next trip starts at the first tick after the truck is back";
}

TEST_F(VehiclesSystemTest, EachPlaceWithATruckOfItsOwnSendsThatTruck) {
    auto& a = MakeStorage(3);
    auto& b = MakeStorage(2);
    auto& c = MakeStorage(0);
    auto& placeA = MakePlace(a);
    auto& placeB = MakePlace(b);
    auto& placeC = MakePlace(c);
    auto& truckA = MakeTruck();
    auto& truckB = MakeTruck();
    auto& truckC = MakeTruck();
    placeA.SetVehicle(&truckA);
    placeB.SetVehicle(&truckB);
    placeC.SetVehicle(&truckC);
    for (int i = 0; i < 9; ++i) rt.Step(Frame);
    EXPECT_EQ(truckA.CurrentPickupPlace(), &placeA);
    EXPECT_EQ(truckB.CurrentPickupPlace(), &placeB) << "no truck stands idle beside a storage with logs";
    EXPECT_EQ(truckC.CurrentState(), State::Idle) << "nothing to spare at its own place";
    // A trip promises 5 logs although b holds 2, so nothing is left to spare there.
    EXPECT_EQ(b.PickupsAllocated, 5);

    // The first truck back does not go for the other place's logs.
    c.LogsStored.SetValue(4);
    ASSERT_TRUE(StepUntil([&] { return truckC.CurrentState() == State::GoingForPickup; }, 16));
    EXPECT_EQ(truckC.CurrentPickupPlace(), &placeC);
}

TEST_F(VehiclesSystemTest, IdleTruckStaysIdleWithNothingToSpare) {
    MakePlace(MakeStorage(0));
    auto& truck = MakeTruck();
    // Long enough for two ticks, at steps 9 and 17.
    for (int i = 0; i < 24; ++i) rt.Step(Frame);
    EXPECT_EQ(truck.CurrentState(), State::Idle);
}

TEST_F(VehiclesSystemTest, SaysSoWhenThereIsNoTruck) {
    MakePlace(MakeStorage(3));
    Engine::ScopedLogCapture log;
    for (int i = 0; i < 9; ++i) rt.Step(Frame);
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Info, "No cars found"));
    EXPECT_EQ(system.Vehicle(), nullptr);
}

}  // namespace
