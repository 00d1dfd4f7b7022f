/*
 * Builds the surroundings a truck needs and steps them in fixed frames. The constructor sets the
 * attribute values, loads an empty level and lays the two paths. A test then makes a storage, a
 * place that draws on it and a truck, and hands the place to the truck with SetJob; the truck
 * reads its capacity, speeds and price from the attributes held here. StepUntil runs the level
 * until the state a test waits for is reached.
 */
#pragma once
#include "game/services/season/SeasonModel.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/SpringFollower.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/model/SharedLists.h"
#include "game/gameplay/ui/WorldText.h"
#include "game/gameplay/view/LogPickupPlace.h"
#include "game/gameplay/view/VehicleHud.h"
#include "game/gameplay/view/VehicleLeadingPoint.h"
#include "game/gameplay/view/VehiclePath.h"
#include "game/gameplay/view/VehicleView.h"
#include "game/gameplay/view/dropspaces/LogPile.h"
#include "game/services/Currency.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Testing {

// A level with one truck and pickup places fed by log piles. The entry path runs 20 units to
// the place, the exit path 50 units away from it (driven in reverse); at 10 units a second the
// truck arrives in 2 s and is gone 5 s after it leaves. Frames are 1/8 s, so loading adds
// exact quarters of a log per frame at 2 logs a second.
struct VehicleFixture : ::testing::Test {
    using VehicleView = Gameplay::View::VehicleView;
    // An eighth is exact in binary, so adding it up frame after frame does not drift, and tests
    // can name the exact frame on which something happens.
    static constexpr double Frame = 0.125;

    // Must stay the first member: members are initialised in the order they are declared, and the
    // references below are bound to assets created through it.
    Engine::Runtime rt;
    Engine::AssetRegistry& assets = rt.Assets();
    Services::CompanyAttributes::IntCompanyAttribute& capacity =
        assets.Create<Services::CompanyAttributes::IntCompanyAttribute>("TruckCapacity");
    Services::CompanyAttributes::DoubleCompanyAttribute& speed =
        assets.Create<Services::CompanyAttributes::DoubleCompanyAttribute>("TruckSpeed");
    Services::CompanyAttributes::DoubleCompanyAttribute& loadingSpeed =
        assets.Create<Services::CompanyAttributes::DoubleCompanyAttribute>("TruckLoadingSpeed");
    Services::CompanyAttributes::DoubleCompanyAttribute& price =
        assets.Create<Services::CompanyAttributes::DoubleCompanyAttribute>("PricePerLog");
    Services::CompanyAttributes::IntCompanyAttribute& storageCapacity =
        assets.Create<Services::CompanyAttributes::IntCompanyAttribute>("StorageCapacity");
    Services::Currency& coins = assets.Create<Services::Currency>("Coins");
    Gameplay::Model::LogPickupPlacesList& places = assets.Create<Gameplay::Model::LogPickupPlacesList>("Places");

    // The cart moves the object it sits on, and the leading point is handed that same cart, so the
    // cart has to be added first. The prefab's name is also the name under which tests count free
    // copies in the pool.
    Engine::Prefab leadingPointTemplate{"LeadingPoint", [](Engine::GameObject& obj) {
                                            auto& cart = obj.AddComponent<Engine::PathFollower>();
                                            cart.DrivesTransform = true;
                                            obj.AddComponent<Gameplay::View::VehicleLeadingPoint>(&cart);
                                        }};
    Gameplay::View::VehiclePath* inPath = nullptr;
    Gameplay::View::VehiclePath* outPath = nullptr;
    // The parts below are null until MakeTruck fills them in, and they point at the truck made
    // last.
    Engine::GameObject* graphics = nullptr;
    Engine::GameObject* hudObject = nullptr;
    Gameplay::View::VehicleHud* hud = nullptr;
    Engine::Transform* wheel = nullptr;
    Engine::AudioSource* motor = nullptr;  // set by MakeTruck(true)
    Engine::AudioClip& motorClip = assets.Create<Engine::AudioClip>("clip_motor", 1.5);

    VehicleFixture() {
        // These are defaults; a test replaces one by calling SetEffects again. The storage
        // capacity of 100 is far above the amounts the tests store, so it does not limit them.
        capacity.SetEffects({5});
        speed.SetEffects({10});
        loadingSpeed.SetEffects({2});
        price.SetEffects({7.5});
        storageCapacity.SetEffects({100});
        rt.Scenes().Register("Level", [](Engine::Scene&) {});
        rt.Scenes().LoadScene("Level");
        inPath = &rt.CreateObject("in").AddComponent<Gameplay::View::VehiclePath>(
            std::make_shared<Engine::Path>(std::vector<Engine::Vector3>{{0, 0, -20}, {0, 0, 0}}), false);
        // The points run from the far end to the place, so a truck leaving travels from the last
        // point to the first; hence true here and false for the entry path.
        outPath = &rt.CreateObject("out").AddComponent<Gameplay::View::VehiclePath>(
            std::make_shared<Engine::Path>(std::vector<Engine::Vector3>{{50, 0, 0}, {0, 0, 0}}), true);
    }

    // The pile gets no processing time, log transform or stages, which is enough for storing logs
    // and handing them out. The amount comes in through a record, the same way a saved storage is
    // loaded.
    Gameplay::View::DropSpaces::LogPile& MakeStorage(int stored) {
        Gameplay::View::DropSpaces::LogStorage::Setup s;
        s.LogStorageCapacity = &storageCapacity;
        auto& pile = rt.CreateObject("pile").AddComponent<Gameplay::View::DropSpaces::LogPile>(
            std::move(s), std::vector<Gameplay::View::DropSpaces::LogPile::Stage>{});
        Gameplay::Model::LogStorage record{1, stored};
        pile.Load(&record);
        return pile;
    }

    // The place keeps working on the storage passed in, so a test can watch that storage while the
    // truck loads. Places made here share the same two paths.
    Gameplay::View::LogPickupPlace& MakePlace(Gameplay::View::DropSpaces::LogStorage& storage) {
        auto& place = rt.CreateObject("place").AddComponent<Gameplay::View::LogPickupPlace>(&storage, inPath, outPath);
        places.Add(&place);
        return place;
    }

    // The child objects and components are made before the VehicleView because its setup takes
    // pointers to them. Without a season a log sells for its plain price; without a motor the
    // `motor` member is left as it was.
    VehicleView& MakeTruck(bool withMotor = false, const Services::Season::SeasonModel* season = nullptr) {
        Engine::GameObject& truck = rt.CreateObject("truck");
        // Far from both paths, so a test can tell that taking a job really moved the truck to the
        // entry.
        truck.GetTransform().SetPosition({100, 0, 100});
        auto& body = truck.AddComponent<Engine::SpringFollower>();
        auto& attach = rt.CreateObject("attach", nullptr, &truck.GetTransform());
        // The attach point sits one unit ahead of the truck. With the leading point at z = -20 the
        // truck itself therefore starts at z = -21.
        attach.GetTransform().SetLocalPosition({0, 0, 1});
        graphics = &rt.CreateObject("graphics", nullptr, &truck.GetTransform());
        wheel = &rt.CreateObject("wheel", nullptr, &truck.GetTransform()).GetTransform();
        hudObject = &rt.CreateObject("hud", nullptr, &truck.GetTransform());
        hud = &hudObject->AddComponent<Gameplay::View::VehicleHud>();
        VehicleView::Setup s;
        s.Body = &body;
        s.JointAttachPoint = &attach.GetTransform();
        s.Graphics = graphics;
        s.Hud = hud;
        s.FrontWheels = {wheel};
        s.LeadingPointTemplate = leadingPointTemplate;
        s.WorldTextTemplate = Gameplay::UI::WorldText::MakePrefab();
        s.NormalCurrency = &coins;
        s.CarCapacity = &capacity;
        s.CarSpeed = &speed;
        s.CarLoadingSpeed = &loadingSpeed;
        s.PricePerLog = &price;
        s.Season = season;
        if (withMotor) {
            motor = &truck.AddComponent<Engine::AudioSource>();
            motor->Clip = &motorClip;
            motor->Loop = true;
            s.EngineAudioSource = motor;
        }
        return truck.AddComponent<VehicleView>(std::move(s));
    }

    // Steps frames until `done` holds; false if it never did within `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 400) {
        // The condition is tested before each step, so one that already holds costs no frame, and
        // once more after the last step. The default of 400 frames is 50 s of game time.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            rt.Step(Frame);
        }
        return done();
    }
};

}  // namespace Testing
