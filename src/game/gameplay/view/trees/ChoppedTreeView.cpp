/*
 * Carries a felled trunk from its fall to the log that replaces it. InitFromTree poses the model,
 * starts the fall and lists the trunk; when the fall completes, Init switches the health watch on,
 * puts the cutting job on the board and sets up the display. LoadSaved sets the end pose directly
 * and goes straight to Init. Truncate takes health away, and at zero FinishTruncating puts a log
 * in place and releases the trunk. Because the object is pooled, each life first stops the old
 * tween and retires the old job.
 */
#include "game/gameplay/view/trees/ChoppedTreeView.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/gameplay/model/SharedLists.h"
#include "game/gameplay/systems/jobs/JobSystem.h"
#include "game/gameplay/view/trees/ChoppedTreeViewHud.h"
#include "game/gameplay/view/trees/TreeView.h"
#include "game/gameplay/view/trees/TruncatedTreeView.h"

#include <glm/gtc/quaternion.hpp>

namespace Gameplay::View::Trees {

using Systems::Jobs::Job;
using Systems::Jobs::JobType;

namespace {
const Engine::Quaternion Identity{1, 0, 0, 0};
}

ChoppedTreeView::ChoppedTreeView(Settings s)
    : ModelTransform(s.ModelTransform),
      _meshFilter(s.MeshFilter),
      _hudUi(s.HudUi),
      _worldTextTemplate(std::move(s.WorldTextTemplate)),
      _chopSound(std::move(s.ChopSound)),
      _treeFallingSound(std::move(s.TreeFallingSound)),
      _treeImpactSound(std::move(s.TreeImpactSound)),
      _jobSystem(s.JobSystem),
      _choppedTreesList(s.ChoppedTreesList),
      _isAliveView(_isAlive.AsReadOnly()),
      _spareTruncateJob(std::make_shared<Job>()) {
    // Made with the pooled trunk (the pool builds it when the sub-level loads), not in the
    // frame of its first fall.
    SubscribeHealth();
}

// Runs at the start of a new life, not at the end of the old one. With no current job the spare
// stays as it is, so a fall cut short before Init does not lose it.
void ChoppedTreeView::RetireTruncateJob() {
    // Kept for the trunk's next life, unless someone still holds it.
    if (_thisTruncateJob) _spareTruncateJob = std::move(_thisTruncateJob);
    _thisTruncateJob.reset();
}

// Height plays no part. With the trunk at (3, 0, 4) and the worker at the origin, the difference
// is (3, 4), its length 5, the unit vector (0.6, 0.8) and the result (54, 0, 72).
Engine::Vector3 ChoppedTreeView::FallAngles(const Engine::Vector3& trunkPos, const Engine::Vector3& sourcePos) {
    Engine::Vector2 d(trunkPos.x - sourcePos.x, trunkPos.z - sourcePos.z);
    float len = glm::length(d);
    // Zero stays zero: a worker standing on the trunk's place tips it nowhere.
    if (len > 1e-5f) d /= len;
    else d = Engine::Vector2(0);
    return {d.x * 90.0f, 0.0f, d.y * 90.0f};
}

// Completing the fall calls Init, so a tween left over from one life could register a job in the
// next. Clearing the handle also makes IsFalling false.
void ChoppedTreeView::StopTween() {
    if (_lastAnimationTween.IsActive()) _lastAnimationTween.Kill(false);
    _lastAnimationTween = {};
}

// Takes whatever mesh the tree shows at this moment, so both callers need the tree to still have
// its full mesh rather than its stump.
void ChoppedTreeView::ShowTreeMesh() {
    if (!_meshFilter || !_orignalTree || !_orignalTree->MeshRenderer) return;
    _meshFilter->Mesh = _orignalTree->MeshRenderer->Mesh;
    _meshFilter->Material = _orignalTree->MeshRenderer->Material;
}

void ChoppedTreeView::InitFromTree(TreeView& tree, const Engine::Vector3& sourcePos, float /*stumpOffset*/) {
    auto& rt = GetRuntime();
    _orignalTree = &tree;
    StopTween();
    // A pooled trunk may come back from an earlier life.
    _watchingHealth = false;
    // The health is set further down while the trunk is still falling. With the watch off, that
    // cannot turn this true, so Truncate ignores hits until Init.
    _isAlive.SetValue(false);
    RetireTruncateJob();
    if (!ModelTransform) {
        Engine::Log::Error("Trees - a trunk has no model");
        return;
    }
    // The pose is reset before the world position is read below; otherwise the sink would start
    // from where an earlier life had ended.
    ModelTransform->SetLocalPosition(Engine::Vector3(0));
    ModelTransform->SetLocalRotation(Identity);
    ShowTreeMesh();

    const Engine::Vector3 trunkPos = GetTransform().Position();
    const Engine::Vector3 fall = FallAngles(trunkPos, sourcePos);
    const Engine::Quaternion yaw =
        glm::angleAxis(glm::radians(tree.GetTransform().EulerAngles().y), Engine::Vector3(0, 1, 0));
    // The yaw goes into the tween's target but not into _finalRotation: LoadSaved applies that one
    // locally, under a root that already carries the tree's rotation.
    const Engine::Quaternion target = yaw * Engine::QuaternionFromEuler(fall);

    if (_treeFallingSound) _treeFallingSound(trunkPos);

    const Engine::Vector3 modelWorld = ModelTransform->Position();
    _finalPosition = Engine::Vector3(0, modelWorld.y + tree.FinalPositionYOffset, 0);
    _finalRotation = fall;

    auto& tweens = rt.Tweens();
    Engine::Tween rotate = tweens.DoRotate(*ModelTransform, Engine::EulerFromQuaternion(target), FallSeconds);
    if (!tree.FallAnimationCurve.Keys().empty()) rotate.SetEase(tree.FallAnimationCurve);
    Engine::Tween sink =
        tweens.DoMove(*ModelTransform, Engine::Vector3(modelWorld.x, _finalPosition.y, modelWorld.z), SinkSeconds);
    // Both tweens start at 0 and run together. The impact sounds at 2.1 s, just before the turn
    // ends at 2.15 s, and the end of the whole sequence brings on Init.
    Engine::Sequence seq = tweens.CreateSequence();
    seq.Insert(0, rotate).Insert(0, sink).InsertCallback(ImpactAtSeconds, [this] {
        if (_treeImpactSound) _treeImpactSound(GetTransform().Position());
    });

    Model::ChoppedTree record;
    record.OriginalTreeId = tree.Id;
    record.Health = tree.ChoppedTreeHealth;
    record.Position = trunkPos;
    record.Rotation = GetTransform().EulerAngles();
    record.ModelPosition = _finalPosition;
    record.ModelRotation = _finalRotation;

    CurrentHealth.SetValue(record.Health);
    StartHealth = tree.ChoppedTreeHealth;
    _choppedTree = record;

    seq.OnComplete([this] { Init(_choppedTree); });
    _lastAnimationTween = seq;

    // Listed from the start of the fall, before there is a job. Init does not add the trunk, so
    // falling and restoring each list it once.
    if (_choppedTreesList) _choppedTreesList->Add(this);
}

void ChoppedTreeView::WatchHealth() {
    // One subscription for the pooled trunk's every life; between lives it is switched off.
    _watchingHealth = true;
    SubscribeHealth();
    // Init sets the health before the watch is on, so the present value has to be applied by hand
    // here.
    _isAlive.SetValue(CurrentHealth.Value() > 0);
}

// The constructor already subscribes, so later calls find the watch and return. The flag is read
// at each change, which lets a life end without dropping the subscription.
void ChoppedTreeView::SubscribeHealth() {
    if (_healthWatch) return;
    _healthWatch = CurrentHealth.Subscribe([this](const float& h) {
        if (_watchingHealth) _isAlive.SetValue(h > 0);
    });
}

void ChoppedTreeView::Init(const Model::ChoppedTree& record) {
    // After a fall the record passed in is _choppedTree itself, so this assigns it to itself;
    // after a restore it copies the saved one.
    _choppedTree = record;
    CurrentHealth.SetValue(record.Health);
    if (_orignalTree) StartHealth = _orignalTree->ChoppedTreeHealth;
    WatchHealth();

    const Engine::Transform& model = ModelTransform ? *ModelTransform : GetTransform();
    // The offset turns with the model, so the pose must be final by now. For a model tipped 90
    // degrees about x, (-2, 5, 0) becomes (-2, 0, 5): the 5 runs along the lying trunk instead of
    // upwards.
    const Engine::Vector3 p = model.Position() + model.Rotation() * TruncateJobOffset;
    // This empties the spare, and only RetireTruncateJob fills it again, so every route to Init
    // has to call that first.
    _thisTruncateJob = std::move(_spareTruncateJob);
    Job::Renew(_thisTruncateJob, JobType::Truncate, p, Engine::Ref<Engine::Component>(this));
    if (_jobSystem)
        _jobSystem->RegisterJob(_thisTruncateJob);
    else
        Engine::Log::Error("Trees - a trunk has no job board");
    // Comes last because the display reads the start health, the current health and the model's
    // rotation.
    if (_hudUi) _hudUi->Init(*this);
}

void ChoppedTreeView::LoadSaved(const Model::ChoppedTree& record, TreeView& tree) {
    _orignalTree = &tree;
    StopTween();
    RetireTruncateJob();
    ShowTreeMesh();
    // Trunks have no parent: local values are world values.
    GetTransform().SetLocalPosition(record.Position.ToVector3());
    GetTransform().SetLocalEulerAngles(record.Rotation.ToVector3());
    if (ModelTransform) {
        ModelTransform->SetLocalPosition(record.ModelPosition.ToVector3());
        ModelTransform->SetLocalEulerAngles(record.ModelRotation.ToVector3());
    }
    _finalPosition = record.ModelPosition.ToVector3();
    _finalRotation = record.ModelRotation.ToVector3();
    if (_choppedTreesList) _choppedTreesList->Add(this);
    // The pose must be set before this call, since Init places the job and the display from the
    // model.
    Init(record);
}

// Brings the stored record up to date and returns a copy. If the tree is gone, the id stored
// earlier stands.
Model::ChoppedTree ChoppedTreeView::GetData() {
    if (_orignalTree) _choppedTree.OriginalTreeId = _orignalTree->Id;
    _choppedTree.Position = GetTransform().Position();
    _choppedTree.Rotation = GetTransform().EulerAngles();
    _choppedTree.ModelPosition = _finalPosition;
    _choppedTree.ModelRotation = _finalRotation;
    _choppedTree.Health = CurrentHealth.Value();
    return _choppedTree;
}

Engine::Vector3 ChoppedTreeView::HudPosition() const {
    if (_hudUi) return _hudUi->GetTransform().Position();
    return GetTransform().Position();
}

// Setting the health updates _isAlive through the watch at once. Health is not clamped: 10 cut by
// 4 goes to 6, 2 and -2, and the third hit finishes the trunk.
void ChoppedTreeView::Truncate(float strength) {
    // Falling (no job yet) or already cut: nothing to cut, and no second log.
    if (!_isAlive.Value()) return;
    StopTween();
    CurrentHealth.SetValue(CurrentHealth.Value() - strength);
    ShowDamageNumber(GetRuntime().Pool(), _worldTextTemplate, HudPosition() + Engine::Vector3(0, 1, 0), strength,
                     TreeView::DamageTextSeconds, TreeView::DamageTextOffset, _lastDamageText);
    // Read before FinishTruncating can hand this object back to the pool, so the sound plays where
    // the trunk lay.
    const Engine::Vector3 at = GetTransform().Position();
    if (CurrentHealth.Value() > 0) {
        if (ModelTransform)
            _lastAnimationTween = GetRuntime().Tweens().DoShakePosition(*ModelTransform, TruncateShakeSeconds,
                                                                        Engine::Vector3(0.2f), 3, 90, true);
    } else {
        FinishTruncating(false);
    }
    if (_chopSound) _chopSound(at);
}

void ChoppedTreeView::FinishTruncating(bool removeJob) {
    if (removeJob && _thisTruncateJob && _jobSystem) _jobSystem->RemoveJob(_thisTruncateJob);
    if (_choppedTreesList) _choppedTreesList->Remove(this);

    auto& rt = GetRuntime();
    // The log template belongs to the tree. If the tree is gone, no log appears, but the trunk
    // still leaves the list and returns to the pool.
    if (_orignalTree && _orignalTree->TruncatedTreeTemplate.Build) {
        const Engine::Transform& model = ModelTransform ? *ModelTransform : GetTransform();
        auto& obj = rt.Pool().Take(_orignalTree->TruncatedTreeTemplate, model.Position(), model.Rotation());
        if (auto* log = obj.GetComponent<TruncatedTreeView>())
            log->InitFromTree(*this, *_orignalTree);
        else {
            Engine::Log::Error("Trees - the log template of tree {} has no TruncatedTreeView", _orignalTree->Id);
            rt.Pool().Release(obj);
        }
    } else {
        Engine::Log::Error("Trees - a trunk has no log template to turn into");
    }
    // Released last, because the log is set up from this trunk and its model's pose.
    rt.Pool().Release(GetGameObject());
}

void ChoppedTreeView::OnDisable() {
    // Back in the pool (or its scene closing): a fall must not finish into a job later.
    StopTween();
    _watchingHealth = false;
}

void ChoppedTreeView::OnDestroy() { _healthWatch.Dispose(); }

}  // namespace Gameplay::View::Trees
