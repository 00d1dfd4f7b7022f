#pragma once
#include "game/variables/ValueSerializer.h"

namespace Engine {
class PreferenceStore;
}

namespace Korvel::Variables::Persistance {

// Stores the text as a string value of the key-value preference store.
class PreferencesSerializer : public ValueSerializer {
public:
    bool Load(ISerializable& target) override;
    bool Save(ISerializable& value) override;
    bool Delete(ISerializable& value) override;

private:
    Engine::PreferenceStore& Prefs() const;
};

}  // namespace Korvel::Variables::Persistance
