#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/reactive/Scheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"

#include <string>
#include <vector>

namespace Audio {
class Sound;
}
namespace Engine {
class AudioSource;
class GameObject;
class SpringFollower;
class Transform;
}  // namespace Engine
namespace Services {
class Currency;
}
namespace Services::CompanyAttributes {
class IntCompanyAttribute;
class DoubleCompanyAttribute;
}  // namespace Services::CompanyAttributes

namespace Services::Season {
class SeasonModel;
}
namespace Gameplay::View {

class LogPickupPlace;
class VehicleHud;
class VehicleLeadingPoint;

// The truck: waits off the map, drives in along a pickup place's entry path, loads logs one at
// a time and is paid for each as it is loaded, then drives out and is free again.
class VehicleView : public Engine::Component {
public:
    enum class State { Idle = 0, GoingForPickup = 1, PickingUp = 2, GoingOutOfMap = 3 };

    static constexpr int ShowGraphicsAfterFrames = 12;
    static constexpr double HideHudAfterSeconds = 3.5;
    static constexpr float SaleTextDuration = 2.5f;
    static constexpr float SaleTextOffset = 6.0f;

    // Load pieces on the bed, shown while LogsLoaded >= Logs.
    struct LoadCapacityVisualData {
        int Logs = 0;
        std::vector<Engine::GameObject*> Objects;
    };

    // Editor-set references.
    struct Setup {
        Engine::SpringFollower* Body = nullptr;  // on the truck's object, pulled by the leading point
        Engine::Transform* JointAttachPoint = nullptr;
        Engine::GameObject* Graphics = nullptr;
        VehicleHud* Hud = nullptr;
        std::vector<Engine::Transform*> FrontWheels;
        Engine::AudioSource* EngineAudioSource = nullptr;
        std::vector<LoadCapacityVisualData> LoadCapacityVisualDatas;
        Engine::Prefab LeadingPointTemplate;
        Engine::Prefab WorldTextTemplate;  // empty Build: no floating text
        Services::Currency* NormalCurrency = nullptr;
        Services::CompanyAttributes::IntCompanyAttribute* CarCapacity = nullptr;
        Services::CompanyAttributes::DoubleCompanyAttribute* CarSpeed = nullptr;
        Services::CompanyAttributes::DoubleCompanyAttribute* CarLoadingSpeed = nullptr;
        Services::CompanyAttributes::DoubleCompanyAttribute* PricePerLog = nullptr;
        Audio::Sound* HornSound = nullptr;  // null: no horn
        const Services::Season::SeasonModel* Season = nullptr;  // null: no season bonus
    };

    bool Available = true;
    int LogsLoaded = 0;

    explicit VehicleView(Setup setup);

    void SetJob(LogPickupPlace* pickupPlace);
    void UpdateVisuals();

    State CurrentState() const { return _currentState; }
    // The upgrades' current effects, read at each use.
    float Speed() const;
    int Capacity() const;
    double LoadingSpeed() const;
    double PricePerLog() const;

    Engine::SpringFollower* Body() const { return _s.Body; }
    Engine::Transform* JointAttachPoint() const { return _s.JointAttachPoint; }
    Engine::GameObject* Graphics() const { return _s.Graphics; }
    VehicleHud* Hud() const { return _s.Hud; }
    VehicleLeadingPoint* CurrentLeadingPoint() const { return _currentLeadingPoint.Get(); }
    LogPickupPlace* CurrentPickupPlace() const { return _currentPickupPlace; }
    float LoadingProgress() const { return _loadingProgress; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EnterPickingUp();
    void LoadingStep(float deltaTime);
    void Sell(int logs);
    void Depart();
    void EndTrip();
    void TurnTowardsLeadingPoint();
    void TurnWheels();
    void SetHudVisible(bool visible);
    void PlayMotor(bool on);
    void Horn();
    void CancelTimer(Engine::Rx::Scheduler::TimerId& id);

    Setup _s;
    State _currentState = State::Idle;
    Engine::Ref<VehicleLeadingPoint> _currentLeadingPoint;
    LogPickupPlace* _currentPickupPlace = nullptr;
    float _loadingProgress = 0;
    int _logsAllocated = 0;
    std::string _saleText;  // the sale label, kept between trips
    Engine::Rx::Scheduler::TimerId _hideHud = 0;
    Engine::Rx::Scheduler::TimerId _showGraphics = 0;
};

}  // namespace Gameplay::View
