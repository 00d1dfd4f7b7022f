#pragma once
#include "engine/core/Math.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/model/LevelData.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Audio {
class Sound;
}
namespace Engine::UI {
class Text;
}
namespace Services::CompanyAttributes {
class IntCompanyAttribute;
class DoubleCompanyAttribute;
}  // namespace Services::CompanyAttributes

namespace Gameplay::View::DropSpaces {

// A place where workers deliver logs and trucks load them. A delivered log is processed for a
// while before it counts as stored. Carriers reserve room (LogsAllocated) and trucks promise
// themselves logs (PickupsAllocated) ahead of time, so two carriers never head for the last
// free place and two trucks never count on the same logs.
class LogStorage : public Engine::Component {
public:
    static constexpr int InitialCapacity = 15;
    // Carriers hand a log over from this near a hand-over point, so that several fit around
    // one point at once instead of pushing each other off it.
    static constexpr float HandOverReach = 1.5f;

    // A count that stays at 0 or above: a release larger than the reservation (a double
    // release) is logged and stops at 0 instead of poisoning every later room check.
    class Counter {
    public:
        explicit Counter(const char* name) : _name(name) {}
        operator int() const { return _value; }
        int Value() const { return _value; }
        Counter& operator+=(int amount);
        Counter& operator-=(int amount);
        Counter& operator=(int value);

    private:
        const char* _name;
        int _value = 0;
    };

    // Editor-set references.
    struct Setup {
        Services::CompanyAttributes::IntCompanyAttribute* LogStorageCapacity = nullptr;
        Services::CompanyAttributes::DoubleCompanyAttribute* LogProcessingTime = nullptr;
        Engine::Transform* LogTransform = nullptr;  // the log model that slides while processing
        Engine::GameObject* HudObject = nullptr;    // the processing display
        Engine::UI::Text* ProgressLabel = nullptr;  // optional: the countdown is copied into it
        Engine::Vector3 StartLocalPos{0}, EndLocalPos{0};
        std::vector<Engine::Transform*> DropPoints;
        // Either may be null (no sound): the drop when a log is stored, and the processing
        // sound that plays while a log is processed.
        Audio::Sound* LogDropSound = nullptr;
        Audio::Sound* ProcessingSound = nullptr;
    };

    int Id = -1;
    Engine::Rx::ReactiveProperty<int> LogsCapacity{InitialCapacity};
    Engine::Rx::ReactiveProperty<int> LogsStored{0};
    Counter LogsAllocated{"LogsAllocated"};
    Counter PickupsAllocated{"PickupsAllocated"};
    // Seconds of processing left; 0 or less means idle.
    float LogProcessingTime = 0;

    ~LogStorage() override = default;

    bool IsProcessing() const { return LogProcessingTime > 0; }
    const std::vector<Engine::Transform*>& DropPoints() const { return _s.DropPoints; }

    // Room for a log of value v.
    bool HasRoomFor(int logValue) const {
        return LogsCapacity.Value() >= LogsAllocated.Value() + LogsStored.Value() + logValue;
    }
    // Stored and incoming logs no truck has been promised yet.
    int LogsToSpare() const { return LogsAllocated.Value() + LogsStored.Value() - PickupsAllocated.Value(); }
    // Takes up to `count` stored logs away; answers how many were taken.
    int TakeStoredLogs(int count);

    // True when the record had to be repaired (a count below 0 or above the capacity).
    bool Load(const Model::LogStorage* recordOrNull);
    const Model::LogStorage& GetData();
    void AnimateTreeProcessing(int logValue);

    // What the processing display shows: the bar (0..1) and the countdown ("2.5s").
    float ProgressValue() const { return _progressValue; }
    const std::string& ProgressText() const { return _progressText; }

protected:
    explicit LogStorage(Setup setup);

    virtual void Init() = 0;
    // Subscriptions made by Load and Init; they end when Load runs again or the storage goes.
    Engine::Rx::CompositeDisposable& LoadSubscriptions() { return _loadSubscriptions; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float ProcessingTimeEffect() const;
    void SetUpdating(bool on) { SetEnabled(on); }
    void SetLogModelVisible(bool visible);
    void SetHudVisible(bool visible);
    void ShowProgress();
    void StoreProcessedLog();
    void StopProcessingSound();

    Setup _s;
    Model::LogStorage _data;
    int _processedTreeLogValue = 0;
    // The play of the processing sound this storage started: with several storages each
    // stops its own loop, not whichever played last.
    uint64_t _processingSoundLease = 0;
    float _progressValue = 0;
    std::string _progressText;
    Engine::Tween _lastTween;
    Engine::Rx::CompositeDisposable _loadSubscriptions;
};

}  // namespace Gameplay::View::DropSpaces
