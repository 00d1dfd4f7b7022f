#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/gameplay/model/LevelData.h"
#include "game/gameplay/systems/jobs/Job.h"

namespace Gameplay::Model {
class TruncatedTreesList;
}
namespace Gameplay::Systems::Jobs {
class JobSystem;
}
namespace Gameplay::View::Lumberjacks {
class LumberjackView;
}

namespace Gameplay::View::Trees {

class TreeView;
class ChoppedTreeView;

// A cut log, taken from the pool. It offers a Carry job until a worker delivers it.
class TruncatedTreeView : public Engine::Component {
public:
    struct Settings {
        Systems::Jobs::JobSystem* JobSystem = nullptr;
        Model::TruncatedTreesList* ActiveTruncatedTrees = nullptr;
    };

    // A dropped log is lifted this much above the carrier's hold.
    static constexpr Engine::Vector3 DropLift{0, 0.3f, 0};

    explicit TruncatedTreeView(Settings settings);

    // Set by the worker's pick-up and delivery. While carried the log is parented to the
    // carrier's log attach point.
    bool IsCarried = false;
    Lumberjacks::LumberjackView* CarriedBy = nullptr;

    TreeView* OriginalTree() const { return _originalTree.Get(); }
    int LogValue() const;

    void InitFromTree(ChoppedTreeView& choppedTree, TreeView& originalTree);
    void Init(const Model::TruncatedTree& record, TreeView& originalTree);
    void LoadSaved(const Model::TruncatedTree& record, TreeView& tree);
    // A carried log is saved where it would be dropped.
    Model::TruncatedTree GetData();
    // Delivered: no longer carried and off the list (the deliverer returns it to the pool).
    void Dropped();
    // Let go by its carrier at `at`: it lies there and its own Carry job (moved there, not
    // started) is what the caller puts back on the board.
    const Systems::Jobs::JobPtr& PutDown(const Engine::Vector3& at);
    // Moves a lying log and its Carry job (a log out of every worker's reach).
    void MoveTo(const Engine::Vector3& at);

    const Systems::Jobs::JobPtr& CarryJob() const { return _carryJob; }

    // Where a carried log lands when its carrier lets go: the log's place minus the hold's
    // place in the carrier's own frame, lifted by DropLift.
    static Engine::Vector3 DropPoint(const Engine::Vector3& logWorldPosition, const Engine::Transform& carrier,
                                     const Engine::Transform& logAttachPoint);

private:
    Engine::Vector3 CarriedDropPoint() const;

    Systems::Jobs::JobSystem* _jobSystem = nullptr;
    Model::TruncatedTreesList* _activeTruncatedTrees = nullptr;
    // Followed by reference: the tree may go with its sub-level while this part lives on in the pool.
    Engine::Ref<TreeView> _originalTree;
    Model::TruncatedTree _data;
    Systems::Jobs::JobPtr _carryJob;
};

}  // namespace Gameplay::View::Trees
