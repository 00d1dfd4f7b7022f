#pragma once
#include "engine/scene/DataAsset.h"
#include "game/variables/ISerializable.h"

namespace Variables::Source::Persistance {

// Base of every data asset that the save store keeps.
class PersistableDataAsset : public Engine::DataAsset, public Korvel::Variables::Persistance::ISerializable {
public:
    // Set by a successful load; variables keep their loaded value instead of resetting.
    bool SkipDefaultValueReset = false;

    virtual void ResetToDefaultValue() {}
};

}  // namespace Variables::Source::Persistance
