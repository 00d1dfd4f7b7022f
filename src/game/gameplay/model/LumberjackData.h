#pragma once
#include "engine/core/Json.h"
#include "game/gameplay/model/LumberjackRarity.h"
#include "game/gameplay/systems/jobs/JobType.h"

#include <string>

namespace Gameplay::Model {

// A worker's saved record, and the record a live worker is built from. The field order is
// the order of the JSON text.
struct LumberjackData {
    int Id = 0;        // unique among owned workers; 0 on the hire list
    float Price = 0;   // hire price in whole coins
    std::string Name;
    Systems::Jobs::JobType AssignedJobs = Systems::Jobs::JobType::Invalid;
    int VisualsId = 0;
    float WaitFallTreeTime = 3;
    bool Selectable = true;
    bool Fireable = true;
    bool Premium = false;
    LumberjackRarity Rarity = LumberjackRarity(0);  // no rarity until one is given
    int Level = 0;
    int Experience = 0;
    int UnassignedAttributePoints = 0;
    int ChopPowerLevel = 0;
    int ChopSpeedLevel = 0;
    int MoveSpeedNormalLevel = 0;
    int MoveSpeedCarryLevel = 0;

    bool operator==(const LumberjackData&) const = default;

    ENGINE_JSON_RECORD(LumberjackData, Id, Price, Name, AssignedJobs, VisualsId, WaitFallTreeTime, Selectable, Fireable,
                       Premium, Rarity, Level, Experience, UnassignedAttributePoints, ChopPowerLevel, ChopSpeedLevel,
                       MoveSpeedNormalLevel, MoveSpeedCarryLevel)
};

}  // namespace Gameplay::Model
