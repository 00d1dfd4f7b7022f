/*
 * Carries a sub-level's state between its JSON file and the scene, and keeps the worker views in
 * step with the crew model. Start restores trees, trunks, logs and storages, publishes the places
 * workers use, spawns the crew and sizes the save buffers. Quitting, pausing, the company save and
 * a timer trigger saves, and each rebuilds the whole text from the live scene. _loadedData holds
 * the parsed file during the load and is the save's working buffer afterwards. A despawned
 * worker's unfinished job and carried log are handed back before its view goes to the pool.
 */
#include "game/gameplay/view/LevelView.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavWorld.h"
#include "engine/platform/Application.h"
#include "engine/reactive/Observable.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/FileStore.h"
#include "game/data/MapSubLevel.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/gameplay/model/SharedLists.h"
#include "game/gameplay/systems/jobs/JobSystem.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"
#include "game/gameplay/view/dropspaces/LogStorage.h"
#include "game/gameplay/view/trees/ChoppedTreeView.h"
#include "game/gameplay/view/trees/TreeView.h"
#include "game/gameplay/view/trees/TruncatedTreeView.h"
#include "game/variables/SaveDataWatcher.h"

#include <fmt/format.h>

namespace Gameplay::View {

using Model::LumberjackPtr;

std::string LevelView::LevelFileName() const { return _s.SubLevel ? _s.SubLevel->Id + ".json" : std::string(); }

std::string LevelView::LevelDataPath() const { return GetRuntime().Files().PathOf(LevelFileName()).string(); }

void LevelView::Awake() {
    // The quit event comes before a pause the platform may send while quitting.
    auto& app = GetRuntime().App();
    // The subscriptions in this class capture `this`, so each one is added to Disposables() to tie
    // it to the component's lifetime.
    app.Quitting()
        .Subscribe([this](const Engine::Rx::Unit&) {
            _isQuitting = true;
            std::string error = SaveLevel();
            // The answer at quit is the disk's, also when the store writes in the background.
            if (error.empty()) GetRuntime().Files().FlushWrites(&error);
            if (!error.empty()) GetRuntime().App().ReportSaveError(std::move(error));
        })
        .AddTo(Disposables());
    app.PauseChanged()
        .Where([](const bool& paused) { return paused; })
        .Subscribe([this](const bool&) {
            // Once quitting has begun, the quit handler has made its own save, so a later pause
            // adds none.
            if (!_isQuitting) SaveLevel();
        })
        .AddTo(Disposables());
    // Written in the same moment as the company save (timer, focus loss, quit, console), so
    // a crash never leaves felled trees beside coins from a later save.
    Korvel::Variables::Persistance::SaveDataWatcher::Saving(GetRuntime())
        .Subscribe([this](const Engine::Rx::Unit&) {
            std::string error = SaveLevel();
            if (!error.empty()) GetRuntime().App().ReportSaveError(std::move(error));
        })
        .AddTo(Disposables());
}

// The order matters: the trunk and log lists are initialised and the pool is filled before
// LoadLevel takes objects from it. The storages and pickup places are published only after the
// load, and the save buffers are sized last, from the restored state.
void LevelView::Start() {
    _s.ActiveChoppedTrees->Init();
    _s.ActiveTruncatedTrees->Init();
    for (const auto& [prefab, count] : _s.Prewarm) GetRuntime().Pool().Prewarm(prefab, count);
    LoadLevel();
    _s.DropPointsList->Init(_s.AllDropPoints);
    _s.LogPickupPlaces->Init(_s.AllLogPickupPlaces);
    // Packed as min x, min z, max x, max z; height is left out. Bounds from (-10, 0, -5) to (10,
    // 4, 5) become (-10, -5, 10, 5).
    GetRuntime().Render().Shaders().SetGlobalVector(WorldBoundsProperty,
                                    Engine::Vector4(_s.BoundsMin.x, _s.BoundsMin.z, _s.BoundsMax.x, _s.BoundsMax.z));
    SpawnLumberjacks();
    Engine::Rx::Timer(GetRuntime().GetScheduler(), SaveAfterSeconds).Subscribe([this](const long&) { SaveLevel(); }).AddTo(Disposables());
    _s.LevelModel->LoadData(_s.AllTrees, _s.SubLevel);
    if (_s.SubLevel) PrepareLevelSave();
}

void LevelView::OnDestroy() {
    // The model must not judge the next sub-level by this one's state.
    if (_s.LevelModel) _s.LevelModel->Unload();
}

// Serves two cases. With `damaged` false the file stays in place and only a copy of its text is
// put aside; with `damaged` true the file itself is deleted as well, but only once the copy
// exists, so the sole remaining text is not thrown away here.
void LevelView::KeepLevelText(const std::string& text, const std::string& why, bool damaged) {
    auto& files = GetRuntime().Files();
    const std::string name = LevelFileName();
    std::string keepError;
    auto kept = files.KeepDamagedCopy(name, text, GetRuntime().Clock().NowSeconds(), &keepError);
    const std::string where =
        kept ? "kept as \"" + files.PathOf(*kept).string() + "\"" : "could not be kept aside: " + keepError;
    if (!damaged) {
        // Repaired: the next save writes the repaired state over the original.
        Engine::Log::Warning("Level file \"{}\" was repaired ({}); its text is {}", LevelDataPath(), why, where);
        return;
    }
    // Nothing of it is used: the sub-level starts fresh, and the log says so.
    if (kept) files.Delete(name);
    Engine::Log::Error("Error in loading level data \"{}\"",
                       fmt::format("{}: {}; {}; the sub-level starts fresh", LevelDataPath(), why, where));
}

// Returns nothing when there is no sub-level or no file, when reading fails, or when the content
// is rejected; LoadLevel then gives every tree and storage a null record, which is how a fresh
// sub-level starts.
std::optional<Model::Level> LevelView::ReadLevelFile(std::string& text) {
    auto& files = GetRuntime().Files();
    const std::string name = LevelFileName();
    if (name.empty() || !files.Exists(name)) return std::nullopt;
    std::string error;
    bool tooLarge = false;
    // The limit is 4 << 20, or 4194304 bytes. `tooLarge` tells an oversized file, which is moved
    // aside, from any other read failure, which is only logged.
    auto read = files.ReadText(name, &error, MaxLevelFileBytes, &tooLarge);
    if (!read) {
        if (tooLarge) {
            // Kept aside by a rename: a copy of something that large is not made.
            auto moved = files.MoveDamagedAside(name, GetRuntime().Clock().NowSeconds(), &error);
            Engine::Log::Error("Error in loading level data \"{}\"",
                               fmt::format("{}: larger than {} bytes; {}; the sub-level starts fresh", LevelDataPath(),
                                           MaxLevelFileBytes,
                                           moved ? "kept as \"" + files.PathOf(*moved).string() + "\""
                                                 : "could not be kept aside: " + error));
            return std::nullopt;
        }
        Engine::Log::Error("Error in loading level data \"{}\"", error);
        return std::nullopt;
    }
    // Handed to the caller before parsing, because the text is needed afterwards: here if the
    // parse fails, and in LoadLevel if single records have to be repaired.
    text = std::move(*read);
    try {
        Model::Level level = Engine::RecordFromJson<Model::Level>(text);
        // Written at every save: another sub-level's file (or none named) is not this one's state.
        const std::string expected = _s.SubLevel ? _s.SubLevel->Id : std::string();
        // Thrown inside the try, so a file of the wrong sub-level takes the same path as one that
        // does not parse: copied aside, then removed.
        if (level.Id != expected)
            throw Engine::JsonError(level.Id.empty() ? std::string("it names no sub-level")
                                                     : fmt::format("it is the file of the sub-level \"{}\"", level.Id));
        return level;
    } catch (const std::exception& e) {
        KeepLevelText(text, e.what(), true);
        return std::nullopt;
    }
}

// Works from the file's records to the scene through maps keyed by id; if an id occurs twice, the
// later entry wins. Trunks and logs are new pooled objects, while trees and storages already stand
// in the scene and only receive their records. Every skipped or corrected record is collected in
// `repairs`, so that the original text can be kept before a save replaces it.
void LevelView::LoadLevel() {
    std::string text;
    _loadedData = ReadLevelFile(text);
    std::vector<std::string> repairs;
    _idToTreeDataMap.clear();
    _idToTreeViewMap.clear();
    _idToLogStorageDataMap.clear();

    if (_loadedData)
        for (const auto& t : _loadedData->Trees) _idToTreeDataMap[t.Id] = t;
    for (Trees::TreeView* tree : _s.AllTrees) _idToTreeViewMap[tree->Id] = tree;

    auto& pool = GetRuntime().Pool();
    if (_loadedData) {
        // Finds the scene tree a trunk or log came from. The tree supplies the template for the
        // pooled object, so a record whose tree is gone cannot be restored and is skipped and
        // noted.
        auto treeFor = [&](int id, const char* what) -> Trees::TreeView* {
            auto it = _idToTreeViewMap.find(id);
            if (it != _idToTreeViewMap.end()) return it->second;
            Engine::Log::Warning("Level file \"{}\": skipped a {} of tree {}, which is not in the scene", LevelFileName(),
                                 what, id);
            repairs.push_back(fmt::format("a {} of tree {}, which is not in the scene", what, id));
            return nullptr;
        };
        for (const auto& record : _loadedData->ChoppedTrees)
            if (Trees::TreeView* tree = treeFor(record.OriginalTreeId, "trunk")) {
                auto& obj = pool.Take(tree->ChoppedTreeTemplate, record.Position.ToVector3(), Engine::Quaternion(1, 0, 0, 0));
                obj.GetComponent<Trees::ChoppedTreeView>()->LoadSaved(record, *tree);
            }
        for (const auto& record : _loadedData->TruncatedTrees)
            if (Trees::TreeView* tree = treeFor(record.OriginalTreeId, "log")) {
                auto& obj = pool.Take(tree->TruncatedTreeTemplate, record.Position.ToVector3(), Engine::Quaternion(1, 0, 0, 0));
                auto* log = obj.GetComponent<Trees::TruncatedTreeView>();
                log->LoadSaved(record, *tree);
                // Done after LoadSaved, since the check uses the log's restored position.
                MoveWithinReach(*log);
            }
    }
    // Goes over the scene's trees, not the file's: a tree the file does not mention gets null, and
    // a record without a tree in the scene is passed over.
    for (Trees::TreeView* tree : _s.AllTrees) {
        auto it = _idToTreeDataMap.find(tree->Id);
        tree->Load(it == _idToTreeDataMap.end() ? nullptr : &it->second);
    }
    if (_loadedData)
        for (const auto& s : _loadedData->Storages) _idToLogStorageDataMap[s.Id] = s;
    for (DropSpaces::LogStorage* storage : _s.AllDropPoints) {
        auto it = _idToLogStorageDataMap.find(storage->Id);
        // A true result means the storage had to correct its saved logs.
        if (storage->Load(it == _idToLogStorageDataMap.end() ? nullptr : &it->second))
            repairs.push_back(fmt::format("the logs of storage {}", storage->Id));
    }
    if (!repairs.empty()) {
        std::string why = "repaired or skipped ";
        // Joins the notes with commas: two corrected storages give "repaired or skipped the logs
        // of storage 1, the logs of storage 2".
        for (size_t i = 0; i < repairs.size(); ++i) why += (i ? ", " : "") + repairs[i];
        KeepLevelText(text, why, false);
    }
}

// Reachability is measured from the spawn point, where the workers enter. Without a mesh or a
// spawn point, or when no reachable point is found, the log stays where it is. Only x and z
// change: a log at (8, 0.5, 3) whose nearest reachable point is (6, 0, 3) goes to (6, 0.5, 3).
void LevelView::MoveWithinReach(Trees::TruncatedTreeView& log) {
    Engine::NavMesh* mesh = GetRuntime().Navigation().Mesh();
    if (!mesh || !_s.SpawnPoint) return;
    const Engine::Vector3 from = _s.SpawnPoint->Position(), at = log.GetTransform().Position();
    if (mesh->IsReachable(from, at)) return;
    Engine::Vector3 reachable;
    if (!mesh->NearestReachablePoint(from, at, reachable)) return;
    // Dropped or saved where nobody gets to it: it would hold its sub-level open for ever.
    const Engine::Vector3 to(reachable.x, at.y, reachable.z);
    Engine::Log::Info("Level file \"{}\": a log at ({:.1f}, {:.1f}) is out of reach; moved to ({:.1f}, {:.1f})",
                      LevelFileName(), at.x, at.z, to.x, to.z);
    log.MoveTo(to);
}

// Overwrites _loadedData with the live state, so the records read from the file are gone after the
// first call. The vectors and the text are cleared and refilled instead of replaced, which keeps
// the capacity PrepareLevelSave reserved.
void LevelView::BuildLevelText() {
    if (!_loadedData) _loadedData.emplace();
    Model::Level& level = *_loadedData;
    level.Trees.clear();
    level.ChoppedTrees.clear();
    level.TruncatedTrees.clear();
    level.Storages.clear();
    // ReadLevelFile compares this id on the next load and rejects the file if it differs.
    level.Id = _s.SubLevel ? _s.SubLevel->Id : std::string();
    for (Trees::TreeView* tree : _s.AllTrees) level.Trees.push_back(tree->GetTreeData());
    for (Trees::ChoppedTreeView* trunk : _s.ActiveChoppedTrees->ChoppedTrees()) level.ChoppedTrees.push_back(trunk->GetData());
    for (Trees::TruncatedTreeView* log : _s.ActiveTruncatedTrees->TruncatedTrees()) level.TruncatedTrees.push_back(log->GetData());
    for (DropSpaces::LogStorage* storage : _s.AllDropPoints) level.Storages.push_back(storage->GetData());

    _saveText.clear();
    Engine::AppendJson(_saveText, level);
}

void LevelView::PrepareLevelSave() {
    BuildLevelText();
    // Logs pile up in the storages as the level is played: room for the file to grow by half.
    const size_t room = _saveText.size() + _saveText.size() / 2 + 4096;
    // A text of 10000 bytes reserves 10000 + 5000 + 4096 = 19096; the fixed part gives a small
    // file room too.
    _saveText.reserve(room);
    // Trunks and logs come and go in play: room for more than there are at the start.
    _loadedData->ChoppedTrees.reserve(_loadedData->ChoppedTrees.size() + 64);
    _loadedData->TruncatedTrees.reserve(_loadedData->TruncatedTrees.size() + 64);
    // The store's queued write is given the same room as the text built here.
    GetRuntime().Files().ReserveQueuedWrite(LevelFileName(), room);
}

// The write is queued, so an empty result need not mean that the disk has the text yet; the quit
// handler calls FlushWrites to learn that. Failures are logged here, so callers that drop the
// result still leave a trace.
std::string LevelView::SaveLevel() {
    BuildLevelText();
    std::string error;
    if (!GetRuntime().Files().WriteTextAtomicQueued(LevelFileName(), _saveText, 0, &error)) {
        Engine::Log::Error("Could not save level data \"{}\": {}", LevelDataPath(), error);
        return error;
    }
    return {};
}

void LevelView::SpawnLumberjacks() {
    auto* model = _s.LumberjacksModel;
    // A crew with nobody active or inactive has not been started yet and gets its first worker.
    if (model->ActiveLumberjacks.empty() && model->InactiveLumberjacks.empty())
        model->AddActiveLumberjack(model->StartingLumberjack);
    SpawnLumberjacks(model->ActiveLumberjacks);
    // Subscribed after the present crew is spawned, so the starting worker added above does not
    // get a second view through the event. Calling this method again would subscribe twice.
    model->OnLumberjackActivated().Subscribe([this](const LumberjackPtr& l) { SpawnLumberjack(l); }).AddTo(Disposables());
    model->OnLumberjackDeactivated().Subscribe([this](const LumberjackPtr& l) { DespawnLumberjack(l); }).AddTo(Disposables());
}

void LevelView::SpawnLumberjacks(const Model::LumberjackList& list) {
    // The list may change while workers are spawned; walk a copy.
    Model::LumberjackList copy = list;
    for (const auto& l : copy) SpawnLumberjack(l);
}

void LevelView::SpawnLumberjack(const LumberjackPtr& lumberjack) {
    if (!lumberjack) return;
    Engine::Vector3 at = _s.SpawnPoint ? _s.SpawnPoint->Position() : Engine::Vector3(0);
    auto& obj = GetRuntime().Pool().Take(_s.LumberjackViewTemplate, at, Engine::Quaternion(1, 0, 0, 0));
    auto* view = obj.GetComponent<LumberjackView>();
    if (!view) {
        Engine::Log::Error("The worker template has no worker view");
        GetRuntime().Pool().Release(obj);
        return;
    }
    // The entry keeps its own LumberjackPtr beside the raw key, so the key stays valid as long as
    // the entry does. It is stored before Init, so ViewOf already finds the view while Init runs.
    _lumberjackModelToViewMap[lumberjack.get()] = {lumberjack, Engine::Ref<LumberjackView>(view)};
    view->Init(lumberjack);
}

// Null for a worker that was never spawned or is already despawned, and also when the view object
// itself has been destroyed.
LumberjackView* LevelView::ViewOf(const LumberjackPtr& lumberjack) const {
    auto it = _lumberjackModelToViewMap.find(lumberjack.get());
    return it == _lumberjackModelToViewMap.end() ? nullptr : it->second.second.Get();
}

// Decides whether a job a worker lets go of may return to the board. `jobPtr` must not be null.
// Each type is tested against its target's present state, because a worker can still hold a job
// that is finished or whose target now serves another one.
bool LevelView::IsStillOpen(const Systems::Jobs::JobPtr& jobPtr) const {
    using Systems::Jobs::JobType;
    const Systems::Jobs::Job& job = *jobPtr;
    Engine::Component* target = job.Target.Get();
    if (!target || _s.JobSystem->Contains(jobPtr)) return false;  // gone, or already on the board
    switch (job.Type) {
        case JobType::Chop:
            if (auto* tree = dynamic_cast<Trees::TreeView*>(target)) return tree->IsAlive().Value();
            return false;
        case JobType::Truncate:
            // A pooled trunk may be another tree's by now, with a job of its own.
            if (auto* trunk = dynamic_cast<Trees::ChoppedTreeView*>(target))
                return trunk->IsAlive().Value() && trunk->TruncateJob() == jobPtr;
            return false;
        case JobType::Carry:
            // The log must lie free, still be listed as active, and still own this very job; a
            // reused log would have a different one.
            if (auto* log = dynamic_cast<Trees::TruncatedTreeView*>(target))
                return !log->IsCarried && _s.ActiveTruncatedTrees->Contains(log) && log->CarryJob() == jobPtr;
            return false;
        case JobType::Command:
            // The target of a command is another worker, and the command is open only while that
            // worker has a job it has not started.
            if (auto* colleague = dynamic_cast<LumberjackView*>(target))
                return colleague->CurrentJob && !colleague->CurrentJob->IsStarted;
            return false;
        default: return false;
    }
}

// Settles the job, then the log, and clears the worker's fields last, because both steps read
// them. A carried log goes back through its own carry job, not through CurrentJob.
void LevelView::HandBackWork(LumberjackView& view) {
    using Systems::Jobs::JobType;
    Trees::TruncatedTreeView* log = view.CarriedLog();
    // Unfinished work goes back to the board.
    if (const auto& job = view.CurrentJob) {
        // Carry work counts as not started while the worker holds no log. Once it holds one, the
        // branch below registers the job that PutDown returns, and registering it here too would
        // repeat it.
        bool carryNotStarted = job->Type == JobType::Carry && !log;
        // A worker keeps its last job after finishing it; only work still to do goes back.
        if ((job->Type == JobType::Chop || job->Type == JobType::Truncate || job->Type == JobType::Command ||
             carryNotStarted) &&
            IsStillOpen(job))
            _s.JobSystem->RegisterJob(job);
    }
    if (log) {
        // The room was set aside for this log on its way to the storage; giving it back lets
        // another delivery use it.
        if (auto* storage = view.TargetStorage.Get()) storage->LogsAllocated -= log->LogValue();
        // With an attach point the drop is worked out from the worker's pose; without one the log
        // is put down at its own position plus DropLift.
        Engine::Vector3 drop =
            view.LogAttachPoint
                ? Trees::TruncatedTreeView::DropPoint(log->GetTransform().Position(), view.GetTransform(), *view.LogAttachPoint)
                : log->GetTransform().Position() + Trees::TruncatedTreeView::DropLift;
        // The log's own job, so that whoever looks for it by the log finds it on the board.
        const Systems::Jobs::JobPtr& carry = log->PutDown(drop);
        if (carry && !_s.JobSystem->Contains(carry)) _s.JobSystem->RegisterJob(carry);
    }
    view.CurrentJob.reset();
    view.TargetStorage.Reset();
    view.SetCarriedLog(nullptr);
}

// An unknown worker is ignored. The hand-back has to precede the release, since it reads the
// view's job, storage, log and position. If the view is already destroyed, only the map entry is
// removed.
void LevelView::DespawnLumberjack(const LumberjackPtr& lumberjack) {
    auto it = _lumberjackModelToViewMap.find(lumberjack.get());
    if (it == _lumberjackModelToViewMap.end()) return;
    LumberjackView* view = it->second.second.Get();
    if (view) {
        HandBackWork(*view);
        GetRuntime().Pool().Release(view->GetGameObject());
    }
    _lumberjackModelToViewMap.erase(it);
}

}  // namespace Gameplay::View
