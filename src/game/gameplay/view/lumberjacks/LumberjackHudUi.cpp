/*
 * Keeps a worker's badge up to date: name, level, experience bar, job icons and the countdown
 * while a log is carried. Init subscribes to the worker's properties and to the carried log; the
 * handlers store plain display values, and Refresh copies those into Face. The carry countdown
 * runs on a scheduler timer that measures the remaining walk at every tick. Init, a dropped log
 * and OnDisable all stop that timer. Update separately turns the badge to match the camera.
 */
#include "game/gameplay/view/lumberjacks/LumberjackHudUi.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/reactive/Observable.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/data/ExperienceData.h"
#include "game/gameplay/systems/jobs/JobTypeList.h"
#include "game/gameplay/view/DisplayPriority.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"
#include "game/ui/styles/JobIconsList.h"
#include "game/ui/styles/StyleConstants.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Gameplay::View::Lumberjacks {

using Systems::Jobs::JobType;

LumberjackHudUi::LumberjackHudUi(const Data::ExperienceData* experience, const ::UI::Styles::JobIconsList* jobIcons)
    : WorldWidget(Style::Badge, DisplayPriority::Worker), _experienceData(experience), _jobIconsList(jobIcons) {
    _usesUpdate = true;
}

void LumberjackHudUi::Refresh() {
    Face.Visible = _lumberjack != nullptr;
    if (!Face.Visible) return;
    Face.Priority = Hovered ? DisplayPriority::Hovered : DisplayPriority::Worker;
    Face.Title = NameText;
    Face.Text = LevelText;
    Face.Value = XpSlider;
    Face.Fill = XpFillColor;
    Face.Marker = LevelUpShown;
    // The loop below indexes JobIcons up to MaxIcons, so a change to either size alone must not
    // compile.
    static_assert(std::tuple_size_v<decltype(JobIcons)> == MaxIcons);
    for (size_t i = 0; i < MaxIcons; ++i) {
        Face.Icons[i].Shown = JobIcons[i].Shown;
        if (JobIcons[i].Shown) Face.Icons[i].Sprite = JobIcons[i].Sprite;
    }
    Face.Under.Shown = CarryShown;
    // While nothing is carried, the old bar and timer values stay in Face but are not shown.
    if (!CarryShown) return;
    Face.Under.Value = CarryProgressSlider;
    Face.Under.Text = CarryProgressTimer;
}

// At a maximum of 10, level 9 reads "Lv.9", while level 10 and anything above read "Lv.MAX".
std::string LumberjackHudUi::LevelTextFor(int level, int maxLevel) {
    return level >= maxLevel ? std::string("Lv.MAX") : fmt::format("Lv.{}", level);
}

int LumberjackHudUi::CarrySecondsLeft(float remainingDistance, float speed) {
    // Written as a negated comparison so that a NaN speed is caught along with zero and negative
    // ones. An endless or undefined distance gives 0 too, before the cast to int could go wrong.
    if (!(speed > 0) || !std::isfinite(remainingDistance)) return 0;
    // Counts the second already begun: 10 units at speed 4 is 2.5 seconds and shows 3, and exactly
    // 2 seconds shows 3 as well. At distance 0 it still shows 1.
    return int(std::floor(remainingDistance / speed + 1));
}

void LumberjackHudUi::Init(const Model::LumberjackPtr& lumberjack, LumberjackView* view) {
    // The old worker's subscriptions and countdown end first, or they would keep writing into a
    // badge that now belongs to someone else. A null worker stops after this, and Refresh then
    // hides the badge.
    _disposable.Clear();
    StopCarryCountdown();
    _lumberjack = lumberjack;
    _view = view;
    if (!lumberjack) return;
    Model::Lumberjack& w = *lumberjack;
    // Shared by level and rarity, because the maximum level depends on the rarity: a change of
    // either can alter both the text and the bar.
    auto level = [this](const auto&) {
        RefreshLevel();
        RefreshExperience();
    };
    w.Level.Subscribe(level).AddTo(_disposable);
    w.Rarity.Subscribe(level).AddTo(_disposable);
    w.Name.Subscribe([this](const std::string& name) { NameText = name; }).AddTo(_disposable);
    w.Experience.Subscribe([this](const int&) { RefreshExperience(); }).AddTo(_disposable);
    w.AssignedJobs.Subscribe([this](const JobType& jobs) { ReloadJobIcons(jobs); }).AddTo(_disposable);
    // One frame late: the walk toward the storage is set in the same frame as the pick-up.
    if (view)
        view->CarriedTree()
            .AsObservable()
            .DelayFrame(GetRuntime().GetScheduler(), 1)
            .Subscribe([this](Trees::TruncatedTreeView* const& log) { OnCarriedLogChanged(log != nullptr); })
            .AddTo(_disposable);
}

void LumberjackHudUi::RefreshLevel() {
    if (!_lumberjack) return;
    // Without experience data there is no known maximum, so the level is shown as a number.
    int max = _experienceData ? _experienceData->GetMaxLevel(_lumberjack->Rarity.Value()) : INT32_MAX;
    LevelText = LevelTextFor(_lumberjack->Level.Value(), max);
}

void LumberjackHudUi::RefreshExperience() {
    if (!_lumberjack) return;
    int level = _lumberjack->Level.Value();
    bool atMax = _experienceData && level >= _experienceData->GetMaxLevel(_lumberjack->Rarity.Value());
    // At the maximum the bar is full but the level-up marker is off, since there is no further
    // level to reach.
    if (atMax) {
        XpSlider = 1;
        LevelUpShown = false;
        XpFillColor = ::UI::Styles::StyleConstants::FullXpBarColor;
        return;
    }
    float need = _experienceData ? float(_experienceData->GetXpForNextLevel(level)) : 0.0f;
    // 30 points of 120 fill a quarter; 150 of 120 is held at 1 and turns the marker on. A need of
    // 0 leaves the bar empty instead of dividing by it.
    float r = need > 0 ? std::clamp(float(_lumberjack->Experience.Value()) / need, 0.0f, 1.0f) : 0.0f;
    XpSlider = r;
    LevelUpShown = r >= 1;
    XpFillColor = r >= 1 ? ::UI::Styles::StyleConstants::FullXpBarColor : ::UI::Styles::StyleConstants::XpBarColor;
}

void LumberjackHudUi::ReloadJobIcons(JobType availableJobs) {
    // Icons are packed from the first place in the order of AllTypes, with no gaps for jobs the
    // worker lacks. The closing loop hides places left over from an earlier, longer set.
    size_t next = 0;
    for (JobType kind : Systems::Jobs::JobTypeList::AllTypes) {
        if (!Systems::Jobs::HasFlag(availableJobs, kind)) continue;
        // Jobs beyond the last place are logged and left out; those already placed stay.
        if (next >= JobIcons.size()) {
            Engine::Log::Error("More jobs than available icons");
            break;
        }
        JobIcon& icon = JobIcons[next++];
        if (_jobIconsList) icon.Sprite = _jobIconsList->GetIcon(kind);
        icon.Shown = true;
    }
    for (; next < JobIcons.size(); ++next) JobIcons[next].Shown = false;
}

void LumberjackHudUi::OnCarriedLogChanged(bool carrying) {
    if (carrying)
        StartCarryCountdown();
    else
        StopCarryCountdown();
}

void LumberjackHudUi::StartCarryCountdown() {
    // A second pick-up would otherwise overwrite the id of a running timer, which could then no
    // longer be cancelled.
    StopCarryCountdown();
    Engine::NavAgent* agent = _view ? _view->Agent() : nullptr;
    if (!agent) return;
    // The agent halts short of its target by the stopping distance, so that part is left out of
    // the full length. With 21 units remaining and a stopping distance of 1 the full length is 20:
    // the bar starts at 1, held there by the clamp, and reads 0.5 when 10 units remain.
    _startDistance = agent->RemainingDistance() - agent->StoppingDistance();
    CarryShown = true;
    // A timer of the scheduler's own pool with a capture that fits the function: each carry
    // starts one without touching the heap.
    _carryTimer = GetRuntime().GetScheduler().Schedule(Engine::TimeKind::Game, 0, CarryTickSeconds,
                                                        [this] { CarryTick(); });
}

void LumberjackHudUi::StopCarryCountdown() {
    // An id of 0 means no timer is running, which makes a repeated stop harmless.
    if (_carryTimer != 0) GetRuntime().GetScheduler().Cancel(_carryTimer);
    _carryTimer = 0;
    CarryShown = false;
}

void LumberjackHudUi::CarryTick() {
    Engine::NavAgent* agent = _view ? _view->Agent() : nullptr;
    if (!agent) return;
    float remaining = agent->RemainingDistance();
    // A log picked up at the storage has no walk to measure: the bar shows it done.
    CarryProgressSlider = _startDistance > 0 ? std::clamp(remaining / _startDistance, 0.0f, 1.0f) : 0.0f;
    // Room for the longest int with its sign plus the "s", so the text is never cut. Formatting
    // here and assigning lets the string reuse its storage from tick to tick.
    char buffer[24];
    auto end = fmt::format_to_n(buffer, sizeof buffer, "{}s", CarrySecondsLeft(remaining, agent->Speed())).out;
    CarryProgressTimer.assign(buffer, end);
}

void LumberjackHudUi::Start() {
    _started = true;
    _camera = Engine::Camera::Main(GetRuntime());
    // Falls back from the main camera to the first one present, and then to a new one, so the
    // badge has a rotation to follow.
    if (!_camera && !Engine::Camera::AllCameras(GetRuntime()).empty()) _camera = Engine::Camera::AllCameras(GetRuntime()).front();
    if (!_camera) {
        Engine::GameObject& obj = GetRuntime().CreateObject("HudCamera", &GetGameObject().GetScene());
        _camera = obj.AddComponent<Engine::Camera>();
    }
    // Turns the badge at once instead of leaving it askew until the next update.
    Update();
}

void LumberjackHudUi::Update() {
    if (!_camera) {
        // Before Start a missing camera is normal and the call just returns; afterwards the
        // component switches itself off.
        if (_started) SetEnabled(false);
        return;
    }
    // Copies the camera's rotation instead of aiming at its position, so badges across the screen
    // stay parallel to each other.
    GetTransform().SetRotation(_camera->GetTransform().Rotation());
}

void LumberjackHudUi::OnDisable() {
    // The timer's callback and the subscriptions hold a bare pointer to this object, so they must
    // not outlast its active time. Init makes the subscriptions anew.
    StopCarryCountdown();
    _disposable.Clear();
}

}  // namespace Gameplay::View::Lumberjacks
