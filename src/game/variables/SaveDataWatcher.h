#pragma once
#include "engine/reactive/Observable.h"
#include "engine/reactive/Subject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/variables/VariablePersistor.h"

#include <limits>
#include <string>
#include <vector>

namespace Korvel::Variables::Persistance {

// Loads every persistor when created, before any game logic runs, and saves them on
// a repeating timer, when the app loses focus and when it quits. One per runtime.
class SaveDataWatcher : public Engine::Component {
public:
    explicit SaveDataWatcher(std::vector<VariablePersistor*> persistors, int autosaveInterval = 30)
        : _persistors(std::move(persistors)), _autosaveInterval(autosaveInterval) {}

    static SaveDataWatcher* Instance(Engine::Runtime& runtime);

    // Delivered at the start of every save of the runtime, before the persistors write: data
    // kept in files of its own (the level file) is written in the same moment.
    static Engine::Rx::Observable<Engine::Rx::Unit> Saving(Engine::Runtime& runtime);

    // Writes the autosave a batch run put off, if any (before the sub-level changes).
    static void SaveIfDeferred(Engine::Runtime& runtime);
    bool HasDeferredSave() const { return _deferred; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Load();
    // The first error, or empty when every persistor saved. The files may still be on their way
    // to the disk (background writes) unless `waitForDisk`: then the answer is the disk's.
    std::string Save(bool waitForDisk = false);
    // The timer's save: put off while the files' save interval has not passed (batch runs).
    void Autosave();

    std::vector<VariablePersistor*> _persistors;
    int _autosaveInterval;
    bool _isInstance = false;
    bool _deferred = false;
    double _lastSaveAt = -std::numeric_limits<double>::infinity();  // the files' MonotonicNow
};

}  // namespace Korvel::Variables::Persistance
