/*
 * Measures one 1/60 s step of a runtime that holds ten log storages and a truck. The LevelWorld
 * constructor builds everything by hand: first the attribute assets, which storages and truck
 * share by pointer, then the paths, the piles with their pickup places, the vehicle system and the
 * truck. The list of places links the piles to the vehicle system. Some steps run before timing
 * starts, so that the measured frames show the world already at work.
 */
#include "engine/Runtime.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/SpringFollower.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/model/SharedLists.h"
#include "game/gameplay/systems/VehiclesSystem.h"
#include "game/gameplay/view/LogPickupPlace.h"
#include "game/gameplay/view/VehicleHud.h"
#include "game/gameplay/view/VehicleLeadingPoint.h"
#include "game/gameplay/view/VehiclePath.h"
#include "game/gameplay/view/VehicleView.h"
#include "game/gameplay/view/dropspaces/LogPile.h"
#include "game/gameplay/view/dropspaces/LogStorageHud.h"
#include "game/services/Currency.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace Gameplay::View;
using Services::CompanyAttributes::DoubleCompanyAttribute;
using Services::CompanyAttributes::IntCompanyAttribute;

// One frame of a sub-level's storages and trucks: ten storages all processing a log (slide,
// countdown, label) and a truck driving a long entry path with its system ticking.
struct LevelWorld {
    Engine::Runtime rt;

    LevelWorld() {
        auto& assets = rt.Assets();
        auto& storageCapacity = assets.Create<IntCompanyAttribute>("StorageCapacity");
        auto& processing = assets.Create<DoubleCompanyAttribute>("ProcessingTime");
        auto& capacity = assets.Create<IntCompanyAttribute>("TruckCapacity");
        auto& speed = assets.Create<DoubleCompanyAttribute>("TruckSpeed");
        auto& loading = assets.Create<DoubleCompanyAttribute>("TruckLoadingSpeed");
        auto& price = assets.Create<DoubleCompanyAttribute>("PricePerLog");
        auto& coins = assets.Create<Services::Currency>("Coins");
        auto& places = assets.Create<Gameplay::Model::LogPickupPlacesList>("Places");
        storageCapacity.SetEffects({30});
        processing.SetEffects({1e9});  // processing for the whole run
        capacity.SetEffects({5});
        speed.SetEffects({10});
        loading.SetEffects({2});
        price.SetEffects({3});
        // The scene's builder is empty: the objects are created by the code below, once the scene
        // is loaded.
        rt.Scenes().Register("Level", [](Engine::Scene&) {});
        rt.Scenes().LoadScene("Level");

        // The path is about a million units long against a truck speed of 10, so the truck does
        // not reach its end during the warm-up steps.
        auto path = std::make_shared<Engine::Path>(
            std::vector<Engine::Vector3>{{0, 0, -1e6f}, {40, 0, -5e5f}, {0, 0, 0}});
        // Both components share one Path object and differ in the flag alone.
        auto& in = rt.CreateObject("in").AddComponent<VehiclePath>(path, false);
        auto& out = rt.CreateObject("out").AddComponent<VehiclePath>(path, true);
        for (int i = 0; i < 10; ++i) {
            auto& obj = rt.CreateObject("pile");
            obj.GetTransform().SetPosition({float(i) * 4, 0, 0});
            // The log and the hud are children of the pile's object, so they follow its position,
            // 4 units further along x for each pile.
            auto& log = rt.CreateObject("log", nullptr, &obj.GetTransform());
            auto& hud = rt.CreateObject("hud", nullptr, &obj.GetTransform());
            DropSpaces::LogStorage::Setup s;
            s.LogStorageCapacity = &storageCapacity;
            s.LogProcessingTime = &processing;
            s.LogTransform = &log.GetTransform();
            s.HudObject = &hud;
            s.EndLocalPos = {0, 0, 3};
            auto& pile = obj.AddComponent<DropSpaces::LogPile>(
                std::move(s), std::vector<DropSpaces::LogPile::Stage>{{0, {}}, {10, {}}, {20, {}}});
            // The id matches the first value of the record loaded below; keep the two equal.
            pile.Id = i;
            Gameplay::Model::LogStorage record{i, 4};
            pile.Load(&record);
            obj.AddComponent<DropSpaces::LogStorageHud>(&pile);
            // Each pile has its own pickup place, but all ten places use the same entry and exit
            // paths.
            auto& place = rt.CreateObject("place").AddComponent<LogPickupPlace>(&pile, &in, &out);
            places.Add(&place);
            piles.push_back(&pile);
        }
        // Created after the loop, when the list already holds all ten places.
        rt.CreateObject("trucks").AddComponent<Gameplay::Systems::VehiclesSystem>(&places);

        auto& truck = rt.CreateObject("truck");
        auto& body = truck.AddComponent<Engine::SpringFollower>();
        auto& hudObj = rt.CreateObject("truckHud", nullptr, &truck.GetTransform());
        VehicleView::Setup v;
        v.Body = &body;
        v.Hud = &hudObj.AddComponent<VehicleHud>();
        v.FrontWheels = {&rt.CreateObject("wheel", nullptr, &truck.GetTransform()).GetTransform()};
        // A name and a builder for the leading point's object. The builder adds the PathFollower
        // first because VehicleLeadingPoint takes a pointer to it.
        v.LeadingPointTemplate = {"LeadingPoint", [](Engine::GameObject& o) {
                                      auto& cart = o.AddComponent<Engine::PathFollower>();
                                      cart.DrivesTransform = true;
                                      o.AddComponent<VehicleLeadingPoint>(&cart);
                                  }};
        v.NormalCurrency = &coins;
        v.CarCapacity = &capacity;
        v.CarSpeed = &speed;
        v.CarLoadingSpeed = &loading;
        v.PricePerLog = &price;
        // The setup is moved into the view, so every field must be filled in before this line.
        truck.AddComponent<VehicleView>(std::move(v));

        rt.Step(1.0 / 60);  // first frames: starts
        // Comes after the first step, so the piles have started before their processing is set
        // going.
        for (auto* pile : piles) pile->AnimateTreeProcessing(1);
        // 120 steps are 2 s of game time.
        for (int i = 0; i < 120; ++i) rt.Step(1.0 / 60);  // the system has sent the truck
    }

    // Plain pointers to components of the runtime's objects; they are good for as long as those
    // objects exist.
    std::vector<DropSpaces::LogStorage*> piles;
};

// The world is built once, outside the loop, so its setup and warm-up are not timed, and each
// iteration continues from the state the last one left.
void BM_LevelWorldFrame(benchmark::State& state) {
    LevelWorld world;
    for (auto _ : state) world.rt.Step(1.0 / 60);
    benchmark::DoNotOptimize(world.piles.front()->LogProcessingTime);
}
BENCHMARK(BM_LevelWorldFrame);

}  // namespace
