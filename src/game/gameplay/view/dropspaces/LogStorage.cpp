/*
 * Turns a delivered log into stored logs after a countdown: AnimateTreeProcessing starts it,
 * Update runs it down on game time, and StoreProcessedLog moves the value from LogsAllocated to
 * LogsStored. The value must already be counted in LogsAllocated when processing starts, because
 * storing subtracts it there. Stored logs leave through TakeStoredLogs. Load and GetData exchange
 * the counts with the saved record.
 */
#include "game/gameplay/view/dropspaces/LogStorage.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/audio/Sound.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <limits>

namespace Gameplay::View::DropSpaces {

// Both operators go through the assignment below, so its floor applies to them too: 3 -= 5 asks
// for -2, logs an error and leaves 0.
LogStorage::Counter& LogStorage::Counter::operator+=(int amount) { return *this = _value + amount; }
LogStorage::Counter& LogStorage::Counter::operator-=(int amount) { return *this = _value - amount; }

LogStorage::Counter& LogStorage::Counter::operator=(int value) {
    if (value < 0) {
        Engine::Log::Error("Log storage - {} would drop to {}; kept at 0", _name, value);
        value = 0;
    }
    _value = value;
    return *this;
}

LogStorage::LogStorage(Setup setup) : _s(std::move(setup)) {
    _usesUpdate = true;
    _progressText.reserve(15);  // the countdown stays in the string's own buffer
}

int LogStorage::TakeStoredLogs(int count) {
    // The caller gets what was really taken: asking for 5 with 3 in stock returns 3, and a
    // negative count returns 0.
    int taken = std::clamp(count, 0, LogsStored.Value());
    if (taken > 0) LogsStored.SetValue(LogsStored.Value() - taken);
    return taken;
}

void LogStorage::Start() {
    // Idle until a log arrives.
    if (!IsProcessing()) {
        SetUpdating(false);
        SetLogModelVisible(false);
        SetHudVisible(false);
    }
}

void LogStorage::OnDestroy() {
    // Leaving the sub-level mid-processing: the loop ends with the storage.
    StopProcessingSound();
    _loadSubscriptions.Clear();
    // The tween's completion callback captures this storage, so it must not outlive it.
    _lastTween.Kill();
}

// Returns true when the record held values that had to be corrected. A log that was merely in
// processing doesn't count as a correction.
bool LogStorage::Load(const Model::LogStorage* recordOrNull) {
    _loadSubscriptions.Clear();
    _data = recordOrNull ? *recordOrNull : Model::LogStorage{};
    bool repaired = false;
    if (_data.LogsStored < 0 || _data.LogsProcessing < 0) {
        Engine::Log::Warning("Log storage {} - a saved count below 0 ({} stored, {} processing); read as 0", Id,
                             _data.LogsStored, _data.LogsProcessing);
        repaired = true;
    }
    // A log still in the machine at the save is not lost: it comes back processed.
    const long long stored = (long long)std::max(0, _data.LogsStored) + std::max(0, _data.LogsProcessing);
    // The sum is made in long long because two large saved counts could overflow an int, and is
    // then capped. A record with 7 stored and 1 processing gives 8.
    LogsStored.SetValue(int(std::min<long long>(stored, std::numeric_limits<int>::max())));
    _data.LogsProcessing = 0;
    if (_s.LogStorageCapacity) {
        auto* capacity = _s.LogStorageCapacity;
        // The capacity follows the upgrade's level for as long as this subscription lives.
        // Clearing the old ones at the top keeps a second Load from leaving two behind.
        _loadSubscriptions.Add(capacity->Level.Subscribe(
            [this, capacity](const int&) { LogsCapacity.SetValue(std::max(0, capacity->GetEffect(-1))); }));
    } else {
        Engine::Log::Error("Log storage {} - no capacity upgrade set", Id);
    }
    // Without a capacity upgrade there is no limit to compare with, so the saved logs are kept as
    // they are.
    if (_s.LogStorageCapacity && LogsStored.Value() > LogsCapacity.Value()) {
        Engine::Log::Warning("Log storage {} - {} saved logs exceed its capacity; kept {}", Id, LogsStored.Value(),
                             LogsCapacity.Value());
        LogsStored.SetValue(LogsCapacity.Value());
        repaired = true;
    }
    // Called once the counts are final, so that a derived storage can set itself up from them.
    Init();
    return repaired;
}

const Model::LogStorage& LogStorage::GetData() {
    _data.Id = Id;
    _data.LogsStored = LogsStored.Value();
    _data.LogsProcessing = IsProcessing() ? _processedTreeLogValue : 0;
    return _data;
}

float LogStorage::ProcessingTimeEffect() const {
    return _s.LogProcessingTime ? _s.LogProcessingTime->GetEffectFloat(-1) : 0.0f;
}

void LogStorage::AnimateTreeProcessing(int logValue) {
    // Carriers wait for an idle storage; should one not, the running log is stored now rather
    // than keep its room reserved for ever.
    if (IsProcessing()) StoreProcessedLog();
    _processedTreeLogValue = logValue;
    LogProcessingTime = ProcessingTimeEffect();

    SetUpdating(true);
    if (_s.ProcessingSound) {
        // The old sound is stopped before its lease is overwritten, as it could not be stopped
        // through this storage afterwards.
        StopProcessingSound();
        Engine::AudioSource* source = _s.ProcessingSound->Play(Engine::Vector3(0));
        if (auto* manager = _s.ProcessingSound->GetAudioManager()) _processingSoundLease = manager->LeaseOf(source);
    }

    _lastTween.Kill();
    SetLogModelVisible(true);
    SetHudVisible(true);
    ShowProgress();
    if (_s.LogTransform) {
        _s.LogTransform->SetLocalPosition(_s.StartLocalPos);
        // The move gets the same length as the countdown and a linear ease, so the log's position
        // keeps step with the shown progress.
        _lastTween = GetRuntime()
                         .Tweens()
                         .DoLocalMove(*_s.LogTransform, _s.EndLocalPos, std::max(0.0f, LogProcessingTime))
                         .SetEase(Engine::Ease::Linear)
                         .OnComplete([this] { SetLogModelVisible(false); });
    }
}

void LogStorage::Update() {
    LogProcessingTime -= float(GetRuntime().GetTime().DeltaTime);
    // A remaining time of exactly 0 still counts as running; the log is stored on the next update
    // that goes below it.
    if (LogProcessingTime >= 0) {
        ShowProgress();
        return;
    }
    StoreProcessedLog();
    StopProcessingSound();
    SetUpdating(false);
    SetHudVisible(false);
    if (_s.LogDropSound) _s.LogDropSound->Play(GetTransform().Position());
}

void LogStorage::StoreProcessedLog() {
    // The reserved room is freed before the stock grows, so code reacting to LogsStored doesn't
    // find the log counted twice. With 3 reserved and 7 stored, the result is 0 and 10.
    LogsAllocated -= _processedTreeLogValue;
    LogsStored.SetValue(LogsStored.Value() + _processedTreeLogValue);
    _processedTreeLogValue = 0;
}

void LogStorage::StopProcessingSound() {
    if (!_s.ProcessingSound || _processingSoundLease == 0) return;
    if (auto* manager = _s.ProcessingSound->GetAudioManager()) manager->StopPlay(_processingSoundLease);
    _processingSoundLease = 0;
}

void LogStorage::ShowProgress() {
    float total = ProcessingTimeEffect();
    float remaining = std::max(0.0f, LogProcessingTime);
    // With 3 of 4 seconds left the progress is 0.25. The total is read anew each time, so an
    // upgrade may shorten it to 2 meanwhile, and the clamp turns the resulting -0.5 into 0. A
    // total of 0 shows as finished.
    _progressValue = total > 0 ? Engine::Clamp01(1.0f - remaining / total) : 1.0f;
    _progressText.clear();
    fmt::format_to(std::back_inserter(_progressText), "{:.1f}s", remaining);
    if (_s.ProgressLabel) _s.ProgressLabel->Value = _progressText;
}

void LogStorage::SetLogModelVisible(bool visible) {
    if (_s.LogTransform) _s.LogTransform->GetGameObject().SetActive(visible);
}

void LogStorage::SetHudVisible(bool visible) {
    if (_s.HudObject) _s.HudObject->SetActive(visible);
}

}  // namespace Gameplay::View::DropSpaces
