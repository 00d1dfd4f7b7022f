/*
 * Runs a standing tree from loading to stump. Setup stores the settings; Load then takes the saved
 * health or the starting one and either lays the stump or registers the chopping job and sets up
 * the display. Chop lowers the health, and a subscription made in the constructor turns that into
 * the alive state. When it goes false, KillTree pays the XP, takes a trunk from the pool and
 * leaves the stump. The floating damage number is shared with the felled trunk.
 */
#include "game/gameplay/view/trees/TreeView.h"
#include "game/services/statistics/StatisticEvent.h"

#include "engine/Runtime.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/systems/jobs/JobSystem.h"
#include "game/gameplay/ui/WorldText.h"
#include "game/gameplay/view/trees/ChoppedTreeView.h"
#include "game/gameplay/view/trees/TreeViewHud.h"

#include <fmt/format.h>

namespace Gameplay::View::Trees {

using Systems::Jobs::Job;
using Systems::Jobs::JobType;

// `last` ties one hit to the next. A pooled label may since have started another animation, so the
// old one is released only if its serial still matches; otherwise someone else's number could
// vanish.
void ShowDamageNumber(Engine::ObjectPool& pool, const Engine::Prefab& worldTextTemplate, const Engine::Vector3& position, float strength,
                      float duration, float offset, DamageLabel& last) {
    if (!worldTextTemplate.Build) return;
    // Still showing the previous hit (hits come quicker than a label lives): it goes.
    if (UI::WorldText* previous = last.Label.Get();
        previous && previous->GetGameObject().IsActiveSelf() && previous->AnimationSerial() == last.Serial)
        pool.Release(previous->GetGameObject());
    // Cleared before the new label is taken, so the failure path below leaves no reference to a
    // released one.
    last = {};
    auto& obj = pool.Take(worldTextTemplate, position, Engine::Quaternion(1, 0, 0, 0));
    auto* label = obj.GetComponent<UI::WorldText>();
    if (!label) {
        Engine::Log::Error("Trees - the floating text template has no WorldText");
        pool.Release(obj);
        return;
    }
    // Halves go to the even number: 2.5 shows as -2 and 3.5 as -4. Only the text is rounded; the
    // callers subtract the exact strength.
    label->Animate(fmt::format("-{:.0f}", Engine::RoundHalfEven(strength)), Engine::Color{1, 1, 1, 1}, duration, offset);
    // The serial is read after Animate so that it stands for this animation and not the label's
    // previous one.
    last = {Engine::Ref<UI::WorldText>(label), label->AnimationSerial()};
}

TreeView::TreeView() : _isAliveView(_isAlive.AsReadOnly()) {
    CurrentHealth.Subscribe([this](const float& h) { _isAlive.SetValue(h > 0); }).AddTo(Disposables());
}

TreeView::TreeView(Settings settings) : TreeView() { Setup(std::move(settings)); }

// Only stores values. Load reads the id, the start health and the job board from here, so Setup
// has to come first.
void TreeView::Setup(Settings s) {
    Name = std::move(s.Name);
    Height = s.Height;
    LogValue = s.LogValue;
    NeedsStart = s.NeedsStart;
    StartHealth = s.StartHealth;
    ChoppedTreeHealth = s.ChoppedTreeHealth;
    _stumpMesh = s.StumpMesh;
    _stumpOffset = s.StumpOffset;
    ChoppedTreeTemplate = std::move(s.ChoppedTreeTemplate);
    TruncatedTreeTemplate = std::move(s.TruncatedTreeTemplate);
    MeshRenderer = s.MeshRenderer;
    ModelTransform = s.ModelTransform;
    FallAnimationCurve = std::move(s.FallAnimationCurve);
    FinalPositionYOffset = s.FinalPositionYOffset;
    _hudUi = s.HudUi;
    _worldTextTemplate = std::move(s.WorldTextTemplate);
    _chopSound = std::move(s.ChopSound);
    Id = s.Id;
    _jobSystem = s.JobSystem;
    _companyModel = s.CompanyModel;
}

void TreeView::Load(const Model::Tree* recordOrNull) {
    if (recordOrNull) {
        _tree = *recordOrNull;
    } else {
        _tree = Model::Tree{};
        _tree.Id = Id;
        _tree.Health = StartHealth;
    }
    CurrentHealth.SetValue(_tree.Health);
    // Set directly as well, so the branch below does not depend on the subscription having heard a
    // change.
    _isAlive.SetValue(CurrentHealth.Value() > 0);
    if (!_isAlive.Value()) {
        // A tree saved as felled gets its stump only: no job, no display set-up, no XP and no new
        // trunk.
        SetStump();
        return;
    }
    _thisChopJob = std::make_shared<Job>(JobType::Chop, GetTransform().Position(), Engine::Ref<Engine::Component>(this));
    if (_jobSystem)
        _jobSystem->RegisterJob(_thisChopJob);
    else
        Engine::Log::Error("Trees - tree {} has no job board", Id);
    if (_hudUi) _hudUi->Init(*this);
}

// Only the id and health are refreshed; whatever else the loaded record held goes back as it came.
Model::Tree TreeView::GetTreeData() {
    _tree.Id = Id;
    _tree.Health = CurrentHealth.Value();
    return _tree;
}

Engine::Vector3 TreeView::HudPosition() const {
    if (_hudUi) return _hudUi->GetTransform().Position();
    return GetTransform().Position() + Engine::Vector3(0, Height, 0);
}

// The health change updates _isAlive at once, so the test below already sees the result: health 5
// hit by 3 leaves 2 and a shake, the next hit leaves -1 and fells the tree.
void TreeView::Chop(float strength, const Engine::Vector3& sourcePos) {
    // A felled tree has nothing left to give; a second fall would pay its XP twice.
    if (!_isAlive.Value()) return;
    if (_lastChopTween.IsActive()) _lastChopTween.Kill(false);
    _lastChopTween = {};

    CurrentHealth.SetValue(CurrentHealth.Value() - strength);
    // Shown before KillTree, which lowers the tree's position.
    ShowDamageNumber(GetRuntime().Pool(), _worldTextTemplate, HudPosition() + Engine::Vector3(0, 1, 0), strength, DamageTextSeconds,
                     DamageTextOffset, _lastDamageText);

    if (_isAlive.Value()) {
        if (ModelTransform)
            _lastChopTween = GetRuntime().Tweens().DoShakeRotation(*ModelTransform, ChopShakeSeconds,
                                                                   Engine::Vector3(5, 0, 5), 10, 90, true);
    } else {
        KillTree(sourcePos, false);
        // Published here and not in KillTree, so calling KillTree directly pays XP without this
        // event.
        GetRuntime().Bus().Publish(Services::Statistics::StatisticEvent{Services::Statistics::StatisticEvent::Kind::TreeFelled});
    }
    if (_chopSound) _chopSound(GetTransform().Position());
}

// Has no check of its own that the tree still stands. Callers must run it once per tree, as each
// call pays XP, takes a trunk and lowers the stump.
void TreeView::KillTree(const Engine::Vector3& sourcePos, bool removeJob) {
    if (removeJob && _thisChopJob && _jobSystem) _jobSystem->RemoveJob(_thisChopJob);
    if (_companyModel) _companyModel->AddXp(LogValue);

    // The trunk copies this tree's mesh, so it is made before the stump replaces it.
    if (ChoppedTreeTemplate.Build) {
        // The trunk gets the tree's own rotation, which InitFromTree counts on when it leaves the
        // yaw out of the saved fall angles.
        auto& obj = GetRuntime().Pool().Take(ChoppedTreeTemplate, GetTransform().Position(), GetTransform().Rotation());
        if (auto* trunk = obj.GetComponent<ChoppedTreeView>())
            trunk->InitFromTree(*this, sourcePos, _stumpOffset);
        else {
            Engine::Log::Error("Trees - the trunk template of tree {} has no ChoppedTreeView", Id);
            GetRuntime().Pool().Release(obj);
        }
    } else {
        Engine::Log::Error("Trees - tree {} has no trunk template", Id);
    }
    SetStump();
}

// The lowering is relative to the present place: with an offset of 0.3, a tree at height 2.0 goes
// to 1.7, and a second call would take it to 1.4.
void TreeView::SetStump() {
    if (MeshRenderer) MeshRenderer->Mesh = _stumpMesh;
    auto p = GetTransform().Position();
    p.y -= _stumpOffset;
    GetTransform().SetPosition(p);
}

}  // namespace Gameplay::View::Trees
