#pragma once
#include "engine/scene/Component.h"

namespace Gameplay::View::DropSpaces {
class LogStorage;
}

namespace Gameplay::View {

class VehiclePath;

// A place where trucks collect the processed logs of one storage.
class LogPickupPlace : public Engine::Component {
public:
    LogPickupPlace(DropSpaces::LogStorage* storage, VehiclePath* inPath, VehiclePath* outPath)
        : _storage(storage), _inPath(inPath), _outPath(outPath) {}

    DropSpaces::LogStorage* LogStorage() const { return _storage; }
    VehiclePath* InPath() const { return _inPath; }
    VehiclePath* OutPath() const { return _outPath; }

private:
    DropSpaces::LogStorage* _storage;
    VehiclePath* _inPath;
    VehiclePath* _outPath;
};

}  // namespace Gameplay::View
