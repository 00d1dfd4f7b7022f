/*
 * Handles a cut log from its appearance until it leaves the list of active logs. Both ways in,
 * from a felled trunk or from a save, end in Init, which renews the Carry job, registers it and
 * lists the log. After that the transform, the saved record and the job each hold a position, and
 * MoveTo is what keeps them in step. GetData works out a resting place for a log that is being
 * carried.
 */
#include "game/gameplay/view/trees/TruncatedTreeView.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/model/SharedLists.h"
#include "game/gameplay/systems/jobs/JobSystem.h"
#include "game/gameplay/view/trees/ChoppedTreeView.h"
#include "game/gameplay/view/trees/TreeView.h"

namespace Gameplay::View::Trees {

using Systems::Jobs::Job;
using Systems::Jobs::JobType;

TruncatedTreeView::TruncatedTreeView(Settings s)
    : _jobSystem(s.JobSystem), _activeTruncatedTrees(s.ActiveTruncatedTrees), _carryJob(std::make_shared<Job>()) {}

int TruncatedTreeView::LogValue() const { return _originalTree ? _originalTree->LogValue : 0; }

Engine::Vector3 TruncatedTreeView::DropPoint(const Engine::Vector3& logWorldPosition, const Engine::Transform& carrier,
                                             const Engine::Transform& logAttachPoint) {
    // Takes the hold's offset within the carrier off the log's position. With an unturned carrier,
    // a log at (10, 2, 5) and a hold at local (0, 1.5, 0.5) give (10, 0.5, 4.5), plus DropLift.
    return logWorldPosition - carrier.InverseTransformPoint(logAttachPoint.Position()) + DropLift;
}

Engine::Vector3 TruncatedTreeView::CarriedDropPoint() const {
    const Engine::Transform& self = GetTransform();
    // The hold is the log's parent; the carrier is the top of that chain.
    Engine::Transform* attach = self.Parent();
    if (!attach) {
        Engine::Log::Warning("Trees - a carried log hangs from nothing; saved where it is");
        return self.Position();
    }
    // If the hold has no parent it is its own carrier; its local offset is then zero and the
    // result is the log's position plus DropLift.
    Engine::Transform* carrier = attach;
    while (carrier->Parent()) carrier = carrier->Parent();
    return DropPoint(self.Position(), *carrier, *attach);
}

// The record is read from the transform, so the log must already be in place. The trunk itself is
// not used.
void TruncatedTreeView::InitFromTree(ChoppedTreeView& /*choppedTree*/, TreeView& originalTree) {
    Model::TruncatedTree record;
    record.OriginalTreeId = originalTree.Id;
    record.Position = GetTransform().Position();
    record.Rotation = GetTransform().EulerAngles();
    Init(record, originalTree);
}

// Does not move the transform; callers place the log first. The carry state is reset here, so
// nothing remains from an earlier use.
void TruncatedTreeView::Init(const Model::TruncatedTree& record, TreeView& originalTree) {
    _data = record;
    _originalTree = &originalTree;
    IsCarried = false;
    CarriedBy = nullptr;
    Job::Renew(_carryJob, JobType::Carry, record.Position.ToVector3(), Engine::Ref<Engine::Component>(this));
    if (_jobSystem)
        _jobSystem->RegisterJob(_carryJob);
    else
        Engine::Log::Error("Trees - a log has no job board");
    if (_activeTruncatedTrees) _activeTruncatedTrees->Add(this);
}

void TruncatedTreeView::LoadSaved(const Model::TruncatedTree& record, TreeView& tree) {
    GetTransform().SetPosition(record.Position.ToVector3());
    GetTransform().SetRotation(Engine::QuaternionFromEuler(record.Rotation.ToVector3()));
    Init(record, tree);
}

Model::TruncatedTree TruncatedTreeView::GetData() {
    // A carried log is saved at its drop point, not in the air, though its rotation is saved as it
    // is held.
    _data.Position = IsCarried ? CarriedDropPoint() : GetTransform().Position();
    if (_originalTree) _data.OriginalTreeId = _originalTree->Id;
    _data.Rotation = GetTransform().EulerAngles();
    return _data;
}

// Detaches the log and clears the job's progress, so the next carrier starts afresh. The job is
// returned but not registered here, and the log stays in the active list.
const Systems::Jobs::JobPtr& TruncatedTreeView::PutDown(const Engine::Vector3& at) {
    GetTransform().SetParent(nullptr, true);
    IsCarried = false;
    CarriedBy = nullptr;
    MoveTo(at);
    if (_carryJob) {
        _carryJob->IsStarted = false;
        _carryJob->Progress = 0;
    }
    return _carryJob;
}

void TruncatedTreeView::MoveTo(const Engine::Vector3& at) {
    GetTransform().SetPosition(at);
    _data.Position = at;
    if (_carryJob) {
        // The job keeps the ground point and the height apart, so both must change with the log.
        _carryJob->Position = Job::GroundOf(at);
        _carryJob->Height = at.y;
    }
}

void TruncatedTreeView::Dropped() {
    CarriedBy = nullptr;
    IsCarried = false;
    // Undoes the Add made in Init. The transform's parent and the Carry job are left as they are.
    if (_activeTruncatedTrees) _activeTruncatedTrees->Remove(this);
}

}  // namespace Gameplay::View::Trees
