/*
 * Keeps the truck as an engine reference, which Vehicle() reads back through Get().
 */
#include "game/gameplay/view/LogPickupPlace.h"

#include "game/gameplay/view/VehicleView.h"

namespace Gameplay::View {

void LogPickupPlace::SetVehicle(VehicleView* vehicle) { _vehicle = Engine::Ref<VehicleView>(vehicle); }

}  // namespace Gameplay::View
