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

    // True (once) when the last SetStringValue repaired or dropped part of its text.
    bool TakeRepaired() {
        bool r = _repaired;
        _repaired = false;
        return r;
    }

protected:
    // Called by SetStringValue for each repair; the caller logs what it changed.
    void NoteRepaired() { _repaired = true; }

private:
    bool _repaired = false;
};

}  // namespace Variables::Source::Persistance
