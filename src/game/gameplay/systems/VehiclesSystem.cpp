/*
 * Matches idle trucks with log storages on a timer. Each tick tries the trucks that belong to
 * pickup places first; only when no place has an active truck does it fall back to a single
 * vehicle found in the scene, which goes to the place with the most spare logs.
 */
#include "game/gameplay/systems/VehiclesSystem.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/reactive/Observable.h"
#include "game/gameplay/model/SharedLists.h"
#include "game/gameplay/view/LogPickupPlace.h"
#include "game/gameplay/view/VehicleView.h"
#include "game/gameplay/view/dropspaces/LogStorage.h"

namespace Gameplay::Systems {

void VehiclesSystem::Start() {
    if (!_logPickupPlaces) Engine::Log::Error("Trucks - no pickup places list set");
    // First tick after one second; ends with this component.
    Disposables().Add(Engine::Rx::Interval(GetRuntime().GetScheduler(), CheckPeriodSeconds).Subscribe([this](const long&) { CheckAvailableCars(); }));
}

void VehiclesSystem::CheckAvailableCars() {
    // Places with their own truck: each truck serves its place, so none stands idle beside a
    // storage that waits for it.
    if (DispatchOwnTrucks()) return;
    // Looked up anew on each fallback tick, so no pointer from an earlier tick is relied on.
    _vehicle = GetRuntime().Scenes().FindObjectOfType<View::VehicleView>();
    if (!_vehicle) {
        Engine::Log::Info("No cars found");
        return;
    }
    if (_vehicle->Available) AssignJob(*_vehicle);
}

void VehiclesSystem::AssignJob(View::VehicleView& vehicle) {
    // Without a job the vehicle is left as it is and the next tick tries again.
    if (View::LogPickupPlace* place = FindJob()) vehicle.SetJob(place);
}

bool VehiclesSystem::DispatchOwnTrucks() {
    if (!_logPickupPlaces) return false;
    bool any = false;
    for (View::LogPickupPlace* place : _logPickupPlaces->PickupPlaces()) {
        View::VehicleView* truck = place ? place->Vehicle() : nullptr;
        if (!truck || !truck->IsActiveAndEnabled()) continue;
        if (!any) _vehicle = truck;
        // Set before availability is tested: a place whose truck is busy or has nothing to fetch
        // still counts, which keeps the fallback from running.
        any = true;
        if (truck->Available && place->LogStorage() && place->LogStorage()->LogsToSpare() > 0) truck->SetJob(place);
    }
    return any;
}

View::LogPickupPlace* VehiclesSystem::FindJob() const {
    if (!_logPickupPlaces) return nullptr;
    View::LogPickupPlace* best = nullptr;
    int bestScore = 0;
    for (View::LogPickupPlace* place : _logPickupPlaces->PickupPlaces()) {
        if (!place || !place->LogStorage()) continue;
        int score = place->LogStorage()->LogsToSpare();
        // The first usable place is taken whatever its score, so scores of -2, 3, 3 pick the
        // second place, while -1, -4 keep the first and the check on return turns it into null.
        if (!best || score > bestScore) {
            best = place;
            bestScore = score;
        }
    }
    return best && bestScore > 0 ? best : nullptr;
}

}  // namespace Gameplay::Systems
