#pragma once
#include "engine/reactive/Observable.h"
#include "engine/reactive/Subject.h"
#include "game/services/levelprogress/LevelProgressServiceData.h"
#include "game/services/levelprogress/LevelProgressState.h"
#include "game/variables/PersistableDataAsset.h"

#include <set>
#include <string>
#include <unordered_map>

namespace Data {
class MapLevel;
class MapSubLevel;
class MapLevelsList;
}  // namespace Data

namespace Services::LevelProgress {

// Which levels and sub-levels are done, the state each one derives from that, and the
// announcements when a state changes. Only the completed ids are saved.
class LevelProgressService final : public Variables::Source::Persistance::PersistableDataAsset {
public:
    LevelProgressService();

    // Wired by the content loader before the asset is enabled.
    void SetMapLevelsList(const Data::MapLevelsList* mapLevelsList) { _mapLevelsList = mapLevelsList; }
    const Data::MapLevelsList* GetMapLevelsList() const { return _mapLevelsList; }

    // An entry not in the map has no state: logged as an error, answered as Locked.
    LevelProgressState GetLevelProgressState(const Data::MapLevel& level) const;
    LevelProgressState GetSubLevelProgressState(const Data::MapSubLevel& subLevel) const;

    // Marks the sub-level done, opens what follows and announces every changed state.
    void CompleteSubLevel(const Data::MapSubLevel& subLevel);
    // The completed sub-level whose level-completed reward is still to be taken (saved, so a
    // quit or crash before the take shows the window again at the next start); empty when none.
    const std::string& UnrewardedSubLevelId() const { return _data.UnrewardedSubLevelId; }
    void SetUnrewardedSubLevelId(std::string id) { _data.UnrewardedSubLevelId = std::move(id); }
    // The end of the unbroken run of completed sub-levels from the map's start, or null.
    const Data::MapSubLevel* GetLastCompletedSublevel() const;

    const Engine::Rx::Observable<const Data::MapLevel*>& LevelProgressChanged() const { return _levelProgressStream; }
    const Engine::Rx::Observable<const Data::MapSubLevel*>& SubLevelProgressChanged() const {
        return _subLevelProgressStream;
    }

    // Derives every state from the two completed sets; announces nothing.
    void RecalculateProgressStates();
    // Announces every level and sub-level of the map as changed (after a new season's reset,
    // so that views following the progress show the map's start).
    void AnnounceEveryState();

    // The key of its entry in the save; a golden save file in the tests pins it.
    static constexpr const char* SaveKey = "LevelProgressService";
    std::string GetKey() override { return SaveKey; }
    void WriteKey(std::string& out) override { out.assign(SaveKey); }
    std::string GetStringValue() override { return WrittenText(*this); }
    void WriteStringValue(std::string& out) override;
    // Throws Engine::JsonError on a text that is not the record; the progress is then unchanged.
    void SetStringValue(const std::string& value) override;
    void ResetToDefaultValue() override;

protected:
    void OnEnable() override;

private:
    using StateMap = std::unordered_map<std::string, LevelProgressState>;
    static void SetState(StateMap& states, const std::string& id, LevelProgressState state);
    static const Data::MapSubLevel* NextInMap(const Data::MapSubLevel& subLevel);

    const Data::MapLevelsList* _mapLevelsList = nullptr;
    std::set<std::string> _completedLevelIds;
    std::set<std::string> _completedSubLevelIds;
    StateMap _levelsProgressStates;
    StateMap _subLevelsProgressStates;
    LevelProgressServiceData _data;
    Engine::Rx::Subject<const Data::MapLevel*> _levelProgressChanged;
    Engine::Rx::Subject<const Data::MapSubLevel*> _subLevelProgressChanged;
    Engine::Rx::Observable<const Data::MapLevel*> _levelProgressStream;
    Engine::Rx::Observable<const Data::MapSubLevel*> _subLevelProgressStream;
};

}  // namespace Services::LevelProgress
