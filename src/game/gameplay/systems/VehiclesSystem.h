#pragma once
#include "engine/scene/Component.h"

namespace Gameplay::Model {
class LogPickupPlacesList;
}
namespace Gameplay::View {
class LogPickupPlace;
class VehicleView;
}  // namespace Gameplay::View

namespace Gameplay::Systems {

// Once a second, sends a waiting truck to the pickup place with the most logs to spare; a
// place with a truck of its own is served by that truck alone.
class VehiclesSystem : public Engine::Component {
public:
    static constexpr double CheckPeriodSeconds = 1;

    explicit VehiclesSystem(Model::LogPickupPlacesList* logPickupPlaces) : _logPickupPlaces(logPickupPlaces) {}

    void CheckAvailableCars();
    void AssignJob(View::VehicleView& vehicle);
    // The place with the highest score (stored + incoming - promised), the first on ties,
    // when that score is above 0; otherwise null.
    View::LogPickupPlace* FindJob() const;

    View::VehicleView* Vehicle() const { return _vehicle; }

protected:
    void Start() override;

private:
    // Sends each place's own truck (if the places have any); false when none has one.
    bool DispatchOwnTrucks();

    View::VehicleView* _vehicle = nullptr;
    Model::LogPickupPlacesList* _logPickupPlaces;
};

}  // namespace Gameplay::Systems
