/*
 * Derives the state of the map's levels and sub-levels from two sets of completed ids, and moves
 * play forward when a sub-level is completed. The two state maps work as a cache: a load or a
 * reset changes the sets and rebuilds both maps without announcing anything, while completing a
 * sub-level updates sets and maps in place and then tells the subscribers. The map list has to be
 * set before states are derived, or both maps stay empty and lookups answer Locked.
 */
#include "game/services/levelprogress/LevelProgressService.h"
#include "engine/Runtime.h"
#include "game/services/statistics/StatisticEvent.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/data/MapLevelsList.h"

namespace Services::LevelProgress {

// Each stream is made from its subject, which works because the header declares the subjects first
// and members are initialized in declaration order.
LevelProgressService::LevelProgressService()
    : _levelProgressStream(_levelProgressChanged.AsObservable()),
      _subLevelProgressStream(_subLevelProgressChanged.AsObservable()) {}

void LevelProgressService::OnEnable() {
    // States already derived, as after a load, are kept; only when both maps are empty are they
    // built here.
    if (_levelsProgressStates.empty() && _subLevelsProgressStates.empty()) RecalculateProgressStates();
}

LevelProgressState LevelProgressService::GetLevelProgressState(const Data::MapLevel& level) const {
    auto it = _levelsProgressStates.find(level.Id);
    if (it != _levelsProgressStates.end()) return it->second;
    Engine::Log::Error("Level progress - no state for level \"{}\"", level.Id);
    return LevelProgressState::Locked;
}

LevelProgressState LevelProgressService::GetSubLevelProgressState(const Data::MapSubLevel& subLevel) const {
    auto it = _subLevelsProgressStates.find(subLevel.Id);
    if (it != _subLevelsProgressStates.end()) return it->second;
    Engine::Log::Error("Level progress - no state for sub-level \"{}\"", subLevel.Id);
    return LevelProgressState::Locked;
}

void LevelProgressService::SetState(StateMap& states, const std::string& id, LevelProgressState state) {
    auto it = states.find(id);
    // An emplace alone would leave an existing entry at its old state.
    if (it != states.end())
        it->second = state;
    else
        states.emplace(id, state);
}

void LevelProgressService::RecalculateProgressStates() {
    _levelsProgressStates.clear();
    _subLevelsProgressStates.clear();
    if (!_mapLevelsList) {
        Engine::Log::Error("Level progress - the map is missing");
        return;
    }
    // The first level not completed is in progress and later uncompleted ones are locked. With
    // levels A (a1, a2) and B (b1) and only a1 completed, a2 and A come out in progress, b1 and B
    // locked.
    bool levelInProgressFound = false;
    for (const Data::MapLevel* level : _mapLevelsList->Levels) {
        if (!level) continue;
        const bool levelCompleted = _completedLevelIds.count(level->Id) > 0;
        if (levelCompleted) SetState(_levelsProgressStates, level->Id, LevelProgressState::Completed);

        // Every level after the first one in progress starts with its sub-levels locked.
        bool subLevelInProgressFound = levelInProgressFound;
        for (const Data::MapSubLevel* sub : level->SubLevels) {
            if (!sub) continue;
            LevelProgressState state;
            // A completed level counts all its sub-levels as completed, even those whose ids are
            // not in the set.
            if (levelCompleted || _completedSubLevelIds.count(sub->Id) > 0) {
                state = LevelProgressState::Completed;
            } else if (subLevelInProgressFound) {
                state = LevelProgressState::Locked;
            } else {
                state = LevelProgressState::InProgress;
                // From here on the level's other uncompleted sub-levels are locked, so a rebuild
                // leaves at most one sub-level in progress on the whole map.
                subLevelInProgressFound = true;
            }
            SetState(_subLevelsProgressStates, sub->Id, state);
        }

        if (!levelCompleted) {
            if (levelInProgressFound) {
                SetState(_levelsProgressStates, level->Id, LevelProgressState::Locked);
            } else {
                SetState(_levelsProgressStates, level->Id, LevelProgressState::InProgress);
                // Set only after this level's own sub-levels were handled; set earlier, it would
                // have locked them all.
                levelInProgressFound = true;
            }
        }
    }
}

void LevelProgressService::CompleteSubLevel(const Data::MapSubLevel& subLevel) {
    // The insert tells whether the id is new, so completing the same sub-level again publishes no
    // second statistic.
    const bool first = _completedSubLevelIds.insert(subLevel.Id).second;
    if (first && HasRuntime())
        GetRuntime().Bus().Publish(Statistics::StatisticEvent{Statistics::StatisticEvent::Kind::SubLevelCompleted});
    SetState(_subLevelsProgressStates, subLevel.Id, LevelProgressState::Completed);

    // With no next sub-level this was the last of its level, so the level is completed too and the
    // following level opens with its first sub-level.
    if (!subLevel.NextSubLevel) {
        const Data::MapLevel* parent = subLevel.ParentLevel;
        if (!parent) {
            Engine::Log::Error("Level progress - sub-level \"{}\" has no level", subLevel.Id);
        } else {
            _completedLevelIds.insert(parent->Id);
            SetState(_levelsProgressStates, parent->Id, LevelProgressState::Completed);
            if (const Data::MapLevel* next = parent->NextLevel) {
                SetState(_levelsProgressStates, next->Id, LevelProgressState::InProgress);
                if (!next->SubLevels.empty() && next->SubLevels.front()) {
                    const Data::MapSubLevel* first = next->SubLevels.front();
                    SetState(_subLevelsProgressStates, first->Id, LevelProgressState::InProgress);
                    // The parent, the next level and this sub-level already have their new states,
                    // so a subscriber that looks up any of them now does not see an old one.
                    _subLevelProgressChanged.OnNext(first);
                } else {
                    Engine::Log::Error("Level progress - level \"{}\" has no sub-level to open", next->Id);
                }
                _levelProgressChanged.OnNext(next);
            }
            _levelProgressChanged.OnNext(parent);
        }
    } else {
        SetState(_subLevelsProgressStates, subLevel.NextSubLevel->Id, LevelProgressState::InProgress);
        _subLevelProgressChanged.OnNext(subLevel.NextSubLevel);
    }
    // The completed sub-level is announced last, after whatever it opened.
    _subLevelProgressChanged.OnNext(&subLevel);
}

const Data::MapSubLevel* LevelProgressService::NextInMap(const Data::MapSubLevel& subLevel) {
    if (subLevel.NextSubLevel) return subLevel.NextSubLevel;
    // The end of a level leads on to the first sub-level of the next level; null marks the end of
    // the map.
    if (!subLevel.ParentLevel || !subLevel.ParentLevel->NextLevel) return nullptr;
    const auto& subs = subLevel.ParentLevel->NextLevel->SubLevels;
    return subs.empty() ? nullptr : subs.front();
}

const Data::MapSubLevel* LevelProgressService::GetLastCompletedSublevel() const {
    if (!_mapLevelsList || _mapLevelsList->Levels.empty() || !_mapLevelsList->Levels.front()) return nullptr;
    const auto& firstSubs = _mapLevelsList->Levels.front()->SubLevels;
    if (firstSubs.empty() || !firstSubs.front()) return nullptr;

    // The walk steps before it looks, so the map's first sub-level is never the answer.
    const Data::MapSubLevel* result = nullptr;
    const Data::MapSubLevel* cursor = firstSubs.front();
    // Stops at the first sub-level that is not completed. With a1, a2 and b1 in map order, a1 and
    // a2 completed give a2, while a1 alone gives null.
    while ((cursor = NextInMap(*cursor)) != nullptr) {
        auto it = _subLevelsProgressStates.find(cursor->Id);
        if (it == _subLevelsProgressStates.end() || it->second != LevelProgressState::Completed) break;
        result = cursor;
    }
    return result;
}

void LevelProgressService::WriteStringValue(std::string& out) {
    // Only the id lists are copied in; the unrewarded id lives in the record itself and is written
    // as it stands.
    _data.CompletedLevelIds.assign(_completedLevelIds.begin(), _completedLevelIds.end());
    _data.CompletedSubLevelIds.assign(_completedSubLevelIds.begin(), _completedSubLevelIds.end());
    out.clear();
    Engine::AppendJson(out, _data);
}

void LevelProgressService::SetStringValue(const std::string& value) {
    // Parsing comes first, so a text that throws leaves the record, both sets and the states as
    // they were.
    _data = Engine::RecordFromJson<LevelProgressServiceData>(value);
    _completedLevelIds = std::set<std::string>(_data.CompletedLevelIds.begin(), _data.CompletedLevelIds.end());
    _completedSubLevelIds = std::set<std::string>(_data.CompletedSubLevelIds.begin(), _data.CompletedSubLevelIds.end());
    RecalculateProgressStates();
}

void LevelProgressService::AnnounceEveryState() {
    if (!_mapLevelsList) return;
    for (const Data::MapLevel* level : _mapLevelsList->Levels) {
        if (!level) continue;
        // Sub-levels go out before the level that holds them; no state is changed here.
        for (const Data::MapSubLevel* sub : level->SubLevels)
            if (sub) _subLevelProgressChanged.OnNext(sub);
        _levelProgressChanged.OnNext(level);
    }
}

void LevelProgressService::ResetToDefaultValue() {
    _completedLevelIds.clear();
    _completedSubLevelIds.clear();
    // Cleared by hand because the record holds its only copy, whereas the id lists are refilled
    // from the sets on the next write.
    _data.UnrewardedSubLevelId.clear();
    _levelsProgressStates.clear();
    _subLevelsProgressStates.clear();
    RecalculateProgressStates();
}

}  // namespace Services::LevelProgress
