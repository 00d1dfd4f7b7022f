/*
 * Runs one truck's trip as a state machine: SetJob starts it, Update advances it, and EndTrip
 * makes the truck idle and available again. A leading point taken from the pool travels the entry
 * path and then the exit path, and its progress, not the truck's own position, decides when a leg
 * is over. The capacity at the start of the trip is reserved in the storage's PickupsAllocated,
 * and the same amount is given back on departure or when the entry is dropped. In between, loading
 * moves logs from the storage into LogsLoaded and pays for them in the same step.
 */
#include "game/gameplay/view/VehicleView.h"

#include "game/gameplay/view/LogsSoldEvent.h"
#include "game/services/statistics/StatisticEvent.h"
#include "game/services/season/SeasonModel.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/SpringFollower.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/audio/Sound.h"
#include "game/gameplay/ui/WorldText.h"
#include "game/gameplay/view/LogPickupPlace.h"
#include "game/gameplay/view/VehicleHud.h"
#include "game/gameplay/view/VehicleLeadingPoint.h"
#include "game/gameplay/view/dropspaces/LogStorage.h"
#include "game/services/Currency.h"
#include "game/services/PriceFormatter.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"

#include <algorithm>
#include <cmath>

namespace Gameplay::View {

VehicleView::VehicleView(Setup setup) : _s(std::move(setup)) {
    _usesUpdate = true;
    _saleText.reserve(48);  // any amount with its coin token
}

float VehicleView::Speed() const { return _s.CarSpeed ? _s.CarSpeed->GetEffectFloat(-1) : 0.0f; }
// A missing upgrade or a negative effect gives 0, so the reservation made from it can't be
// negative.
int VehicleView::Capacity() const { return _s.CarCapacity ? std::max(0, _s.CarCapacity->GetEffect(-1)) : 0; }
double VehicleView::LoadingSpeed() const { return _s.CarLoadingSpeed ? _s.CarLoadingSpeed->GetEffect(-1) : 0.0; }
double VehicleView::PricePerLog() const {
    // A price effect of 10 stays 10 without a season, and becomes 15 with an income multiplier of
    // 1.5.
    const double bonus = _s.Season ? _s.Season->IncomeMultiplier.Value() : 1.0;
    return _s.PricePerLog ? _s.PricePerLog->GetEffect(-1) * bonus : 0.0;
}

void VehicleView::Awake() {
    // This only reports the gap: the getters fall back to 0 for a missing upgrade, and Sell skips
    // the payment when there are no coins.
    if (!_s.CarCapacity || !_s.CarSpeed || !_s.CarLoadingSpeed || !_s.PricePerLog || !_s.NormalCurrency)
        Engine::Log::Error("Truck \"{}\" - an upgrade or the coins are not set", GetGameObject().Name());
    // Idle, free and hidden off the map.
    Available = true;
    LogsLoaded = 0;
    UpdateVisuals();
    SetHudVisible(false);
    PlayMotor(false);
    if (_s.Graphics) _s.Graphics->SetActive(false);
}

void VehicleView::OnDestroy() {
    // Both timer callbacks capture this truck, so neither may stay scheduled after it is gone.
    CancelTimer(_hideHud);
    CancelTimer(_showGraphics);
}

void VehicleView::SetJob(LogPickupPlace* pickupPlace) {
    if (!Available) {
        Engine::Log::Error("Truck \"{}\" - given a job while on a trip", GetGameObject().Name());
        return;
    }
    if (!pickupPlace || !pickupPlace->LogStorage() || !pickupPlace->InPath() || !pickupPlace->OutPath()) {
        Engine::Log::Error("Truck \"{}\" - the pickup place lacks a storage or a path", GetGameObject().Name());
        return;
    }
    // The point is taken and checked before any trip state changes. If the template turns out to
    // be unusable, the truck is still available and nothing has been reserved.
    Engine::ObjectPool& pool = GetRuntime().Pool();
    Engine::GameObject& pointObject = pool.Take(_s.LeadingPointTemplate, Engine::Vector3(0), Engine::Quaternion(1, 0, 0, 0));
    auto* leadingPoint = pointObject.GetComponent<VehicleLeadingPoint>();
    if (!leadingPoint) {
        Engine::Log::Error("Truck \"{}\" - the leading point template has no leading point", GetGameObject().Name());
        pool.Release(pointObject);
        return;
    }

    Available = false;
    int capacity = Capacity();
    // The reserved amount is remembered because Capacity may change during the trip. With 10 at
    // the start and 12 at departure, 10 is added and 10 is taken away, so the storage's count
    // stays balanced.
    pickupPlace->LogStorage()->PickupsAllocated += capacity;
    _logsAllocated = capacity;
    _currentPickupPlace = pickupPlace;
    _currentLeadingPoint = leadingPoint;
    // The entry path comes first, since the rotation and body target read below depend on where
    // the point stands.
    leadingPoint->SetPath(pickupPlace->InPath(), *this);
    // Start the trip at the head of the entry path instead of being dragged there from where the
    // last one ended.
    GetTransform().SetRotation(leadingPoint->GetTransform().Rotation());
    if (_s.Body) _s.Body->Teleport(leadingPoint->BodyTarget());
    PlayMotor(true);
    _currentState = State::GoingForPickup;
    CancelTimer(_showGraphics);
    // The truck is moved while its graphics are still hidden, and they appear 12 frames later. The
    // callback clears the id first, so that CancelTimer won't try to cancel a timer that has
    // already fired.
    _showGraphics = GetRuntime().GetScheduler().ScheduleFrames(ShowGraphicsAfterFrames, [this] {
        _showGraphics = 0;
        if (_s.Graphics) _s.Graphics->SetActive(true);
    });
}

void VehicleView::UpdateVisuals() {
    if (_s.Hud) _s.Hud->UpdateLogs(LogsLoaded, Capacity());
    // Stages add up: with thresholds of 1, 4 and 8, a load of 5 shows the first two. A stage with
    // threshold 0 stays visible on an empty truck.
    for (auto& visual : _s.LoadCapacityVisualDatas)
        for (Engine::GameObject* obj : visual.Objects)
            if (obj) obj->SetActive(LogsLoaded >= visual.Logs);
}

void VehicleView::Update() {
    VehicleLeadingPoint* leadingPoint = _currentLeadingPoint.Get();
    switch (_currentState) {
        case State::Idle:
            break;
        case State::GoingForPickup:
            if (!leadingPoint) {
                // The point went back to the pool under us (a level change): drop the trip.
                if (_currentPickupPlace) _currentPickupPlace->LogStorage()->PickupsAllocated -= _logsAllocated;
                // The reservation is settled before EndTrip, which forgets the pickup place
                // without touching PickupsAllocated.
                _logsAllocated = 0;
                EndTrip();
            } else if (leadingPoint->Progress() >= 1) {
                EnterPickingUp();
            }
            break;
        case State::PickingUp:
            LoadingStep(float(GetRuntime().GetTime().DeltaTime));
            break;
        case State::GoingOutOfMap:
            // A point lost on the way out needs no refund, because Depart has already given the
            // reservation back.
            if (!leadingPoint || leadingPoint->Progress() >= 1) EndTrip();
            break;
    }
    // This follows the state step, so a trip that has just ended has no leading point left and
    // both turning methods return at once.
    TurnTowardsLeadingPoint();
    if (GetRuntime().Presenting()) TurnWheels();  // only the eye needs the wheels steered
}

void VehicleView::EnterPickingUp() {
    _currentState = State::PickingUp;
    _loadingProgress = 0;
    SetHudVisible(true);
    if (_s.Hud) _s.Hud->SetProgressVisible(true);
    Horn();
    PlayMotor(false);
}

void VehicleView::LoadingStep(float deltaTime) {
    DropSpaces::LogStorage* storage = _currentPickupPlace->LogStorage();
    double speed = LoadingSpeed();
    _loadingProgress += float(deltaTime * speed);
    if (_s.Hud) {
        // The speed is in logs per second: at 2 per second with 0.25 done, the next log is 0.5 *
        // 0.75 = 0.375 seconds away. A speed of 0 shows 0 instead of dividing by it.
        float timeToNext = speed > 0 ? float((1.0 / speed) * (1.0 - _loadingProgress)) : 0.0f;
        _s.Hud->UpdateLoadingProgress(std::min(1.0f, _loadingProgress), timeToNext);
    }
    int capacity = Capacity();
    if (_loadingProgress > 1) {
        int n = int(std::floor(_loadingProgress));
        // The whole logs in the progress are limited by the free room and by the stock. With
        // progress 3.4, capacity 10, 8 on board and 5 stored, this gives min(5, min(2, 3)) = 2.
        // The outer max covers a capacity that has fallen below the load.
        int logs = std::max(0, std::min(storage->LogsStored.Value(), std::min(capacity - LogsLoaded, n)));
        Sell(logs);
        storage->TakeStoredLogs(logs);
        LogsLoaded += logs;
        // One log's worth, however many were loaded: a very fast loader keeps its surplus.
        _loadingProgress -= 1;
        UpdateVisuals();
    }
    // Tested on every step, even when no log was loaded, so an empty storage or a capacity of 0
    // sends the truck away after its first step instead of leaving it waiting.
    if (LogsLoaded >= capacity || storage->LogsStored.Value() <= 0) Depart();
}

void VehicleView::Sell(int logs) {
    if (logs <= 0) return;  // nothing loaded, nothing paid
    // One payment covers the whole step: 3 logs at 15 pay 45 at once.
    double amount = PricePerLog() * logs;
    GetRuntime().Bus().Publish(Services::Statistics::StatisticEvent{Services::Statistics::StatisticEvent::Kind::LogsSold, double(logs)});
    Services::Currency* coins = _s.NormalCurrency;
    Engine::Vector3 at = _currentPickupPlace->GetTransform().Position() + Engine::Vector3(0, 1, 0);
    GetRuntime().Bus().Publish(LogsSoldEvent{at, amount, coins});
    if (coins) coins->AddMoneySafe(amount);
    // The money has been added by now, so a missing template costs only the floating text.
    if (!_s.WorldTextTemplate.Build || !coins) return;
    Engine::GameObject& textObject = GetRuntime().Pool().Take(_s.WorldTextTemplate, at, Engine::Quaternion(1, 0, 0, 0));
    if (auto* text = textObject.GetComponent<UI::WorldText>()) {
        // Built in a kept buffer: a sale every trip costs no heap once warm.
        _saleText.clear();
        _saleText.push_back('+');
        _saleText += Services::PriceFormatter::FormatPrice(amount, false);
        _saleText += coins->InTextActiveToken;
        text->Animate(_saleText, coins->TextColor, SaleTextDuration, SaleTextOffset);
    } else
        GetRuntime().Pool().Release(textObject);
}

void VehicleView::Depart() {
    GetRuntime().Bus().Publish(Services::Statistics::StatisticEvent{Services::Statistics::StatisticEvent::Kind::TruckSent});
    // The full reservation is released, not just what was loaded: a truck that reserved 10 and
    // leaves with 6 still frees 10.
    _currentPickupPlace->LogStorage()->PickupsAllocated -= _logsAllocated;
    _logsAllocated = 0;
    // The same point is reused for the way out. Setting the new path starts its progress again,
    // which the GoingOutOfMap state waits on.
    if (auto* leadingPoint = _currentLeadingPoint.Get()) leadingPoint->SetPath(_currentPickupPlace->OutPath(), *this);
    _currentState = State::GoingOutOfMap;
    PlayMotor(true);
    Horn();
    if (_s.Hud) _s.Hud->SetProgressVisible(false);
    CancelTimer(_hideHud);
    // The final load stays readable for 3.5 seconds of game time. If the trip ends sooner, EndTrip
    // cancels this timer and hides the display itself.
    _hideHud = GetRuntime().GetScheduler().Schedule(Engine::TimeKind::Game, HideHudAfterSeconds, 0, [this] {
        _hideHud = 0;
        SetHudVisible(false);
    });
}

void VehicleView::EndTrip() {
    PlayMotor(false);
    LogsLoaded = 0;
    Available = true;
    _currentState = State::Idle;
    // The point must be released before the reference is reset, as it is the truck's only way to
    // reach the pooled object.
    if (auto* leadingPoint = _currentLeadingPoint.Get()) GetRuntime().Pool().Release(leadingPoint->GetGameObject());
    _currentLeadingPoint.Reset();
    _currentPickupPlace = nullptr;
    CancelTimer(_hideHud);
    // A trip dropped within its first frames may still have this timer pending, and it would show
    // the graphics of an idle truck.
    CancelTimer(_showGraphics);
    SetHudVisible(false);
    // Needs LogsLoaded to be 0 already, so that the load pieces are cleared for the next trip.
    UpdateVisuals();
    if (_s.Graphics) _s.Graphics->SetActive(false);
}

// The body only follows a point, so the truck's heading is the joint's: towards the point
// that pulls it, like a towed trailer.
void VehicleView::TurnTowardsLeadingPoint() {
    VehicleLeadingPoint* leadingPoint = _currentLeadingPoint.Get();
    if (!leadingPoint || !_s.Body) return;
    Engine::Vector3 towards = leadingPoint->GetTransform().Position() - GetTransform().Position();
    towards.y = 0;
    // The limit is on the squared length, so within 0.01 units the truck keeps its heading, as so
    // short a vector gives no steady direction.
    if (glm::dot(towards, towards) < 1e-4f) return;
    // With x before z the yaw is measured from the z axis: a point straight along +z gives 0
    // degrees, one along +x gives 90.
    float yaw = glm::degrees(std::atan2(towards.x, towards.z));
    GetTransform().SetRotation(Engine::QuaternionFromEuler({0, yaw, 0}));
}

void VehicleView::TurnWheels() {
    VehicleLeadingPoint* leadingPoint = _currentLeadingPoint.Get();
    if (!leadingPoint) return;
    // The wheels take the difference in heading: a point at 30 degrees and a truck at 20 steer
    // them by 10. Wrapping does no harm, since 10 - 350 = -340 is the same rotation as 20.
    float steer = leadingPoint->GetTransform().EulerAngles().y - GetTransform().EulerAngles().y;
    Engine::Quaternion turn = Engine::QuaternionFromEuler({0, steer, 0});
    for (Engine::Transform* wheel : _s.FrontWheels)
        if (wheel) wheel->SetLocalRotation(turn);
}

void VehicleView::SetHudVisible(bool visible) {
    // The display sits on its own object over the truck; never switch the truck off with it.
    if (_s.Hud && &_s.Hud->GetGameObject() != &GetGameObject()) _s.Hud->GetGameObject().SetActive(visible);
}

void VehicleView::PlayMotor(bool on) {
    if (!_s.EngineAudioSource) return;
    if (on)
        _s.EngineAudioSource->Play();
    else
        _s.EngineAudioSource->Stop();
}

void VehicleView::Horn() {
    if (_s.HornSound) _s.HornSound->Play(GetTransform().Position());
}

// An id of 0 means that no timer is pending. The id is passed by reference so that the member
// itself is cleared, which makes repeated calls harmless.
void VehicleView::CancelTimer(Engine::Rx::Scheduler::TimerId& id) {
    if (id != 0) GetRuntime().GetScheduler().Cancel(id);
    id = 0;
}

}  // namespace Gameplay::View
