/*
 * Alternates between waiting and offering, with one countdown running at a time, and publishes the
 * offer's type and remaining time through the boosters model. An offer ends by running out or
 * through OnClosed, and both lead back to the same wait. With the default times and no early
 * answer, offers start about 10, 70 and 130 seconds after the level is reached.
 */
#include "game/gameplay/systems/boosters/BoostersService.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "game/gameplay/model/BoostersModel.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/systems/boosters/BoosterKinds.h"
#include "game/ui/windows/WindowManager.h"

namespace Gameplay::Systems::Boosters {

BoostersService::BoostersService(const Model::CompanyModel* companyModel, Model::BoostersModel* boostersModel,
                                 int companyLevelRequired)
    : _companyModel(companyModel), _boostersModel(boostersModel), _companyLevelRequired(companyLevelRequired) {
    _usesUpdate = true;
}

void BoostersService::Start() {
    if (_boostersModel) _boostersModel->BoostersService = this;
    _isDisplayed = false;
    _nextDisplayTimeRemaining = FirstDisplayDelay;
    _displayRemaining = 0;
    if (_boostersModel) _boostersModel->BoosterOfferTimeRemaining = 0;
}

void BoostersService::OnDestroy() {
    // Clears the link only if it still points here; another service may have registered itself
    // since, and its link must stay.
    if (_boostersModel && _boostersModel->BoostersService == this) _boostersModel->BoostersService = nullptr;
}

void BoostersService::Update() {
    if (!_boostersModel) return;
    // Without a company model the level counts as 0. Below the required level neither countdown
    // moves, so the first delay starts only once the level is reached.
    int level = _companyModel ? _companyModel->Level.Value() : 0;
    if (level < _companyLevelRequired) return;
    float dt = float(GetRuntime().GetTime().UnscaledDeltaTime);
    if (_isDisplayed) {
        _displayRemaining -= dt;
        _boostersModel->BoosterOfferTimeRemaining = _displayRemaining;
        if (_displayRemaining <= 0) {
            _isDisplayed = false;
            _boostersModel->BoosterOfferTimeRemaining = 0;
            _nextDisplayTimeRemaining = DelayAfterHiding;
        }
        return;
    }
    _nextDisplayTimeRemaining -= dt;
    if (_nextDisplayTimeRemaining <= 0) Display();
}

void BoostersService::Display() {
    _isDisplayed = true;
    // A requirement of 0 lets the level check in Update pass from now on.
    _companyLevelRequired = 0;
    _displayRemaining = DisplayTime;
    // A running booster may be offered again: taking it restarts its time.
    _boostersModel->BoosterOfferType = Model::BoosterType(GetRuntime().GetRandom().Range(0, 3));
    _boostersModel->BoosterOfferTimeRemaining = DisplayTime;
}

// Also restarts the full wait when no offer is showing: a window answered after its offer ran out,
// with 5 seconds of waiting left, sets the wait back to 30.
void BoostersService::OnClosed() {
    _isDisplayed = false;
    if (_boostersModel) _boostersModel->BoosterOfferTimeRemaining = 0;
    _nextDisplayTimeRemaining = DelayAfterHiding;
}

void BoostersService::ShowBoosterWindow(Model::BoosterType type) {
    auto* manager = ::UI::Windows::WindowManager::Instance(GetRuntime());
    if (!manager) {
        Engine::Log::Error("Boosters - no window manager to open the booster window");
        return;
    }
    // The window may outlive this service, so the callback holds a Ref and does nothing once the
    // service is gone.
    Engine::Ref<BoostersService> self(this);
    auto onClosed = [self] {
        if (auto* s = self.Get()) s->OnClosed();
    };
    // KindOf throws for such a type; testing first turns that into a log entry and no window.
    if (std::size_t(type) >= Model::BoosterTypeCount) {
        Engine::Log::Error("Unknown booster type \"{0}\"", int(type));
        return;
    }
    OpenWindow(KindOf(type), *manager, onClosed);
}

}  // namespace Gameplay::Systems::Boosters
