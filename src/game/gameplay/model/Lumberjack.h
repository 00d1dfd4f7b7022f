#pragma once
#include "engine/reactive/ReactiveProperty.h"
#include "game/gameplay/model/LumberjackData.h"

#include <string>

namespace Gameplay::Model {

// A live worker. It owns its record for life: GetData writes the live values back into that
// same record, which is what gets saved. Views observe the reactive properties; other code
// changes a worker only through them. Lists hold workers by identity, so there are no copies.
class Lumberjack {
public:
    explicit Lumberjack(const LumberjackData& data);
    Lumberjack(const Lumberjack&) = delete;
    Lumberjack& operator=(const Lumberjack&) = delete;

    // Plain values. Selectable and WaitFallTreeTime never change, so GetData leaves them.
    bool Selectable = true;
    bool Fireable = true;
    bool Premium = false;
    float WaitFallTreeTime = 3;
    float Price = 0;

    Engine::Rx::ReactiveProperty<LumberjackRarity> Rarity;
    Engine::Rx::ReactiveProperty<std::string> Name;
    Engine::Rx::ReactiveProperty<Systems::Jobs::JobType> AssignedJobs;
    Engine::Rx::ReactiveProperty<int> VisualsId;
    Engine::Rx::ReactiveProperty<int> Level;
    Engine::Rx::ReactiveProperty<int> Experience;
    Engine::Rx::ReactiveProperty<int> UnassignedAttributePoints;
    Engine::Rx::ReactiveProperty<int> ChopPowerLevel;
    Engine::Rx::ReactiveProperty<int> ChopSpeedLevel;
    Engine::Rx::ReactiveProperty<int> MoveSpeedNormalLevel;
    Engine::Rx::ReactiveProperty<int> MoveSpeedCarryLevel;

    // Read and written straight on the record.
    int Id() const { return _data.Id; }
    void SetId(int id) { _data.Id = id; }

    // Copies the live values back into the record and returns it. Assigning into the same
    // record each time lets a save reuse its strings.
    const LumberjackData& GetData();
    // The record as JSON, written again only when a value changed since the last call: a save
    // of a thousand workers compares their records instead of formatting them all.
    const std::string& SaveJson();

private:
    LumberjackData _data;
    LumberjackData _savedData;  // what _saveJson says
    std::string _saveJson;
};

}  // namespace Gameplay::Model
