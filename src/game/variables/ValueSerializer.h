#pragma once
#include "engine/scene/DataAsset.h"
#include "game/variables/ISerializable.h"

namespace Korvel::Variables::Persistance {

// Where a persistor's text is stored. Each operation answers true when done.
class ValueSerializer : public Engine::DataAsset {
public:
    virtual bool Load(ISerializable& target) = 0;
    virtual bool Save(ISerializable& value) = 0;
    virtual bool Delete(ISerializable& value) = 0;
};

}  // namespace Korvel::Variables::Persistance
