/*
 * Each update compares the booster's remaining time with the active flag and acts only when they
 * disagree, so the ninja is spawned once and despawned once per run. Start builds a single worker
 * object, and that same pointer goes to the level view for both calls.
 */
#include "game/gameplay/systems/boosters/BoosterNinjaService.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "game/audio/Sound.h"
#include "game/gameplay/model/BoostersModel.h"
#include "game/gameplay/model/Lumberjack.h"
#include "game/gameplay/view/LevelView.h"

namespace Gameplay::Systems::Boosters {

Model::LumberjackData BoosterNinjaService::NinjaData(int visualsId) {
    Model::LumberjackData d;
    d.Id = NinjaId;
    d.Name = "Ninja";
    d.Rarity = Model::LumberjackRarity::Epic;
    d.Level = 500;
    d.AssignedJobs = Jobs::JobType::Chop;
    d.ChopPowerLevel = d.ChopSpeedLevel = d.MoveSpeedNormalLevel = d.MoveSpeedCarryLevel = 100;
    d.Selectable = false;
    d.VisualsId = visualsId;
    d.WaitFallTreeTime = 0;
    return d;
}

void BoosterNinjaService::Start() { _ninja = std::make_shared<Model::Lumberjack>(NinjaData(_s.NinjaVisualsId)); }

void BoosterNinjaService::Update() {
    if (!_s.BoostersModel || !_ninja) return;
    double remaining = _s.BoostersModel->NinjaDurationRemaining();
    if (remaining > 0 && !_ninjaActive) {
        View::LevelView* levelView = _level.Find(GetRuntime());
        // Without a level view the flag stays false, so the next update tries again and the sound
        // plays only with a real spawn.
        if (!levelView) return;
        if (_s.NinjaStartSound) _s.NinjaStartSound->Play(Engine::Vector3(0));
        _ninjaActive = true;
        levelView->SpawnLumberjack(_ninja);
    } else if (_ninjaActive && remaining <= 0) {
        View::LevelView* levelView = _level.Find(GetRuntime());
        // The flag stays true here, so the despawn is retried until a level view is found.
        if (!levelView) return;
        if (_s.NinjaEndSound) _s.NinjaEndSound->Play(Engine::Vector3(0));
        _ninjaActive = false;
        levelView->DespawnLumberjack(_ninja);
    }
}

}  // namespace Gameplay::Systems::Boosters
