#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Gameplay::View::DropSpaces {
class LogStorage;
}

namespace Gameplay::View {

class VehiclePath;
class VehicleView;

// A place where trucks collect the processed logs of one storage.
class LogPickupPlace : public Engine::Component {
public:
    LogPickupPlace(DropSpaces::LogStorage* storage, VehiclePath* inPath, VehiclePath* outPath)
        : _storage(storage), _inPath(inPath), _outPath(outPath) {}

    DropSpaces::LogStorage* LogStorage() const { return _storage; }
    VehiclePath* InPath() const { return _inPath; }
    VehiclePath* OutPath() const { return _outPath; }
    // The truck that serves this place alone (a sub-level builds one per place), or null.
    VehicleView* Vehicle() const { return _vehicle.Get(); }
    void SetVehicle(VehicleView* vehicle);

private:
    DropSpaces::LogStorage* _storage;
    VehiclePath* _inPath;
    VehiclePath* _outPath;
    Engine::Ref<VehicleView> _vehicle;
};

}  // namespace Gameplay::View
