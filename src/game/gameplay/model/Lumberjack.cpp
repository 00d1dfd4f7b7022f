/*
 * Turns a saved worker record into live reactive values and back into JSON. The constructor
 * spreads the record over the properties, GetData gathers them into the same record, and SaveJson
 * compares the result with the last written one to decide whether its cached text still holds.
 */
#include "game/gameplay/model/Lumberjack.h"

namespace Gameplay::Model {

// The whole record is kept as well, since Id lives only there.
Lumberjack::Lumberjack(const LumberjackData& data)
    : Selectable(data.Selectable),
      Fireable(data.Fireable),
      Premium(data.Premium),
      WaitFallTreeTime(data.WaitFallTreeTime),
      Price(data.Price),
      Rarity(data.Rarity),
      Name(data.Name),
      AssignedJobs(data.AssignedJobs),
      VisualsId(data.VisualsId),
      Level(data.Level),
      Experience(data.Experience),
      UnassignedAttributePoints(data.UnassignedAttributePoints),
      ChopPowerLevel(data.ChopPowerLevel),
      ChopSpeedLevel(data.ChopSpeedLevel),
      MoveSpeedNormalLevel(data.MoveSpeedNormalLevel),
      MoveSpeedCarryLevel(data.MoveSpeedCarryLevel),
      _data(data) {}

// The returned reference is to the worker's own record, so a later call changes what an earlier
// caller still holds.
const LumberjackData& Lumberjack::GetData() {
    _data.Name = Name.Value();
    _data.Price = Price;
    _data.AssignedJobs = AssignedJobs.Value();
    _data.VisualsId = VisualsId.Value();
    _data.Rarity = Rarity.Value();
    _data.Fireable = Fireable;
    _data.Premium = Premium;
    _data.Level = Level.Value();
    _data.Experience = Experience.Value();
    _data.UnassignedAttributePoints = UnassignedAttributePoints.Value();
    _data.ChopPowerLevel = ChopPowerLevel.Value();
    _data.ChopSpeedLevel = ChopSpeedLevel.Value();
    _data.MoveSpeedNormalLevel = MoveSpeedNormalLevel.Value();
    _data.MoveSpeedCarryLevel = MoveSpeedCarryLevel.Value();
    return _data;
}

const std::string& Lumberjack::SaveJson() {
    const LumberjackData& now = GetData();
    // The empty test covers the first call: a worker equal to a default record would otherwise
    // match the untouched _savedData and return no text.
    if (_saveJson.empty() || !(now == _savedData)) {
        if (_saveJson.empty()) _saveJson.reserve(512);  // one allocation, not a doubling series
        _saveJson.clear();
        Engine::AppendJson(_saveJson, now);
        _savedData = now;
    }
    return _saveJson;
}

}  // namespace Gameplay::Model
