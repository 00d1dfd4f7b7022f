#pragma once
#include "engine/scene/DataAsset.h"
#include "game/variables/ISerializable.h"

#include <string>

namespace Korvel::Variables::Persistance {

// Where a persistor's text is stored. Each operation answers true when done.
class ValueSerializer : public Engine::DataAsset {
public:
    virtual bool Load(ISerializable& target) = 0;
    virtual bool Save(ISerializable& value) = 0;
    virtual bool Delete(ISerializable& value) = 0;
    // Sizes what a save of `value` uses (after a load), so that the first save allocates nothing.
    virtual void Prepare(ISerializable& value) { (void)value; }
    // Why the last operation answered false.
    const std::string& LastError() const { return _lastError; }

protected:
    std::string _lastError;
};

}  // namespace Korvel::Variables::Persistance
