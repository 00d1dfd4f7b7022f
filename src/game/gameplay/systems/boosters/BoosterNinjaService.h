#pragma once
#include "game/gameplay/systems/boosters/LevelViewLookup.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/gameplay/model/LumberjacksModel.h"

namespace Audio {
class Sound;
}
namespace Gameplay::Model {
class BoostersModel;
}
namespace Gameplay::View {
class LevelView;
}

namespace Gameplay::Systems::Boosters {

// Puts the ninja, a very strong extra worker, into the level while its booster runs and takes
// it out when it ends. The ninja is never part of the workforce, so nothing saves or lists it.
class BoosterNinjaService : public Engine::Component {
public:
    static constexpr int NinjaId = -999;

    struct Setup {
        int NinjaVisualsId = 0;
        const Model::BoostersModel* BoostersModel = nullptr;
        Audio::Sound* NinjaStartSound = nullptr;
        Audio::Sound* NinjaEndSound = nullptr;
    };

    explicit BoosterNinjaService(Setup setup) : _s(setup) { _usesUpdate = true; }

    bool NinjaActive() const { return _ninjaActive; }
    const Model::LumberjackPtr& Ninja() const { return _ninja; }

    // The ninja's record: an epic level-500 chopper that cannot be selected.
    static Model::LumberjackData NinjaData(int visualsId);

protected:
    void Start() override;
    void Update() override;

private:
    Setup _s;
    LevelViewLookup _level;
    bool _ninjaActive = false;
    Model::LumberjackPtr _ninja;
};

}  // namespace Gameplay::Systems::Boosters
