#include "game/ui/boosters/BoosterOfferView.h"

#include "engine/core/Log.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/model/BoostersModel.h"
#include "game/gameplay/systems/boosters/BoostersService.h"

#include <fmt/format.h>

#include <cmath>

namespace UI::Boosters {

std::string FormatBoosterTime(double seconds) {
    if (!(seconds > 0)) seconds = 0;
    double minutes = std::floor(seconds / 60);
    double rest = std::floor(seconds - minutes * 60);
    return fmt::format("{:02}:{:02}", (long long)minutes, (long long)rest);
}

namespace {
void ShowIfChanged(Engine::GameObject* shown, bool show, bool& isActive) {
    if (show == isActive) return;
    isActive = show;
    if (shown) shown->SetActive(show);
}
}  // namespace

void BoosterOfferView::Start() {
    if (_button)
        Disposables().Add(_button->OnClick().Subscribe([this](const Engine::Rx::Unit&) {
            if (auto* service = _boostersModel ? _boostersModel->BoostersService : nullptr)
                service->ShowBoosterWindow(_boosterType);
        }));
    Refresh();
    Disposables().Add(Engine::Rx::Interval(RefreshSeconds).Subscribe([this](const long&) { Refresh(); }));
}

void BoosterOfferView::Refresh() {
    bool show = _boostersModel && _boostersModel->BoosterOfferTimeRemaining > 0 &&
                _boostersModel->BoosterOfferType == _boosterType;
    ShowIfChanged(_shown, show, _isActive);
    if (show && _timerText) _timerText->Value = FormatBoosterTime(_boostersModel->BoosterOfferTimeRemaining);
}

void ActiveBoosterView::Start() {
    Refresh();
    Disposables().Add(Engine::Rx::Interval(RefreshSeconds).Subscribe([this](const long&) { Refresh(); }));
}

double ActiveBoosterView::Remaining() const {
    using Gameplay::Model::BoosterType;
    if (!_boostersModel) return 0;
    switch (_boosterType) {
        case BoosterType::Ninja:
        case BoosterType::Rabbit:
        case BoosterType::SpeedUp: return _boostersModel->DurationRemaining(_boosterType);
    }
    Engine::Log::Error("Unknown booster type \"{0}\"", int(_boosterType));
    return 0;
}

void ActiveBoosterView::Refresh() {
    double remaining = Remaining();
    bool show = remaining > 0;
    ShowIfChanged(_shown, show, _isActive);
    if (show && _timerText) _timerText->Value = FormatBoosterTime(remaining);
}

}  // namespace UI::Boosters
