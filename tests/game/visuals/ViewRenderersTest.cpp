/*
 * Checks that the objects of an opened level wear the meshes and materials that MeshLibrary holds
 * for them. The fixture loads the content, registers the scenes, opens the shared scene and the
 * first sub-level, lets a second pass and then stops the workers. The tests build on that state:
 * one goes through the objects of the scene, one takes a tree from standing to stump, trunk and
 * log, and one exchanges workers to see that a character changes its look. Meshes are compared by
 * pointer, so an equal copy would not pass.
 */
#include "engine/Runtime.h"
#include "engine/fsm/StateMachine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/boot/GameScenes.h"
#include "game/content/GameContent.h"
#include "game/data/LumberjackVisualsList.h"
#include "game/data/MapLevelsList.h"
#include "game/data/SubLevelLayout.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/gameplay/systems/jobs/JobSystem.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/VehicleView.h"
#include "game/gameplay/view/dropspaces/LogPile.h"
#include "game/gameplay/view/dropspaces/SawmillView.h"
#include "game/gameplay/view/lumberjacks/LumberjackCharacterView.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"
#include "game/gameplay/view/trees/ChoppedTreeView.h"
#include "game/gameplay/view/trees/TreeView.h"
#include "game/gameplay/view/trees/TruncatedTreeView.h"
#include "game/visuals/MeshLibrary.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Gameplay;

namespace {

// The first sub-level of the real content, opened the way the game opens it.
struct DressedLevel : ::testing::Test {
    Testing::TempDir dir;
    Engine::Runtime rt;
    Content::GameContent content;
    // These three point into the runtime and the content and own nothing. SetUp fills them in
    // before a test body runs.
    View::LevelView* level = nullptr;
    const Data::SubLevelLayout* layout = nullptr;
    Visuals::MeshLibrary* lib = nullptr;

    void SetUp() override {
        rt.SetDataFolder(dir.Path());
        content = Content::GameContent::Load(TIMBERCREW_CONTENT_DIR, rt.Assets());
        rt.Assets().EnableAll();
        lib = content.Meshes;
        ASSERT_TRUE(lib);
        // The scenes are loaded by name below, so they have to be registered first, and
        // registering needs the loaded content.
        Boot::RegisterGameScenes(rt, content);
        rt.Scenes().LoadScene("SharedLevelLogic");
        const auto& subLevel = *content.Map->Levels[0]->SubLevels[0];
        layout = content.Layouts.at(subLevel.Id);
        rt.Scenes().LoadScene(subLevel.SceneName);
        // The level view is looked up after a second of frames, which gives the scenes time to
        // open and the workers time to get their views.
        Step(1);
        level = rt.Scenes().FindObjectOfType<View::LevelView>();
        ASSERT_TRUE(level);
        // The crew stands still so the tests' trees and logs stay theirs.
        for (const auto& w : content.Workforce->ActiveLumberjacks)
            if (auto* view = level->ViewOf(w); view && view->Fsm()) view->Fsm()->Stop();
    }
    // Runs whole frames of 1/60 second. Adding 0.5 rounds to the nearest count, so Step(0.1) gives
    // 6 frames even if the product comes out slightly under 6.
    void Step(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) rt.Step(1.0 / 60);
    }
    Engine::Scene& Scene() { return level->GetGameObject().GetScene(); }
};

// Adds the object's own renderers and then those of its children, however deep. Active state is
// not looked at, so hidden parts are included. The list is appended to and not cleared, which the
// recursion relies on.
void Collect(const Engine::GameObject& obj, std::vector<Engine::MeshRenderer*>& out) {
    for (auto* r : obj.GetComponents<Engine::MeshRenderer>()) out.push_back(r);
    for (const Engine::Transform* child : obj.GetTransform().Children()) Collect(child->GetGameObject(), out);
}

// A failed ASSERT leaves this helper alone, which keeps the lines after it from following a null
// pointer. The calling test carries on with its next object.
void ExpectDressed(const Engine::MeshRenderer* r, const std::string& what) {
    ASSERT_TRUE(r) << what << " has no renderer";
    ASSERT_TRUE(r->Mesh) << what << " has no mesh";
    EXPECT_TRUE(r->Mesh->HasGeometry()) << what;
    EXPECT_TRUE(r->Material) << what << " has no material";
}

bool StartsWithAny(const std::string& name, std::initializer_list<const char*> prefixes) {
    for (const char* p : prefixes)
        if (name.starts_with(p)) return true;
    return false;
}

}  // namespace

TEST_F(DressedLevel, EveryViewAndEveryStageObjectWearsAMeshAndAMaterial) {
    int trees = 0, storages = 0, mills = 0, trucks = 0, stageObjects = 0;
    // One renderer anywhere below the object is enough to count as showing something, but each one
    // found must be complete, so a single part without a material fails.
    auto expectShows = [](const Engine::GameObject& obj) {
        std::vector<Engine::MeshRenderer*> renderers;
        Collect(obj, renderers);
        EXPECT_FALSE(renderers.empty()) << obj.Name() << " shows nothing";
        for (auto* r : renderers) ExpectDressed(r, obj.Name());
    };
    for (const auto& objPtr : Scene().Objects()) {
        const Engine::GameObject& obj = *objPtr;
        for (auto* r : obj.GetComponents<Engine::MeshRenderer>()) ExpectDressed(r, obj.Name());
        // The objects the views switch on and off each carry their own shape.
        if (StartsWithAny(obj.Name(), {"PileStage_", "Machinery_L", "Wheel", "Load_", "ProcessedLog"}) ||
            obj.Name() == "Ground") {
            // Here the renderer has to sit on the object itself and not on a child. A missing one
            // arrives as a null pointer and is reported with the object's name.
            ExpectDressed(obj.GetComponent<Engine::MeshRenderer>(), obj.Name());
            ++stageObjects;
        }
        const bool isView = obj.GetComponent<View::Trees::TreeView>() || obj.GetComponent<View::DropSpaces::LogPile>() ||
                            obj.GetComponent<View::SawmillView>() || obj.GetComponent<View::VehicleView>();
        if (!isView) continue;
        // Each comparison gives 1 if the component is there and 0 if not, so the four kinds are
        // counted without branches.
        trees += obj.GetComponent<View::Trees::TreeView>() != nullptr;
        storages += obj.GetComponent<View::DropSpaces::LogPile>() != nullptr;
        mills += obj.GetComponent<View::SawmillView>() != nullptr;
        trucks += obj.GetComponent<View::VehicleView>() != nullptr;
        expectShows(obj);
    }
    // Workers come from the pool, wherever it keeps them.
    ASSERT_FALSE(content.Workforce->ActiveLumberjacks.empty());
    for (const auto& w : content.Workforce->ActiveLumberjacks) {
        // Stops the test before the next line would follow a view that does not exist.
        ASSERT_TRUE(level->ViewOf(w));
        expectShows(level->ViewOf(w)->GetGameObject());
    }
    // The totals are compared with the layout, so an object that was not created is noticed as
    // well; the loop above can judge only what it meets.
    EXPECT_EQ(size_t(trees), layout->Trees.size());
    EXPECT_EQ(size_t(storages), layout->Storages.size());
    EXPECT_EQ(mills, 1);
    EXPECT_EQ(size_t(trucks), layout->LoadingPlaces.size());
    // The stage objects are picked by name. If the names changed, the loop would match none of
    // them and pass, and this count would give it away.
    EXPECT_GT(stageObjects, 10);

    const Engine::GameObject* ground = nullptr;
    for (const auto& o : Scene().Objects())
        if (o->Name() == "Ground") ground = o.get();
    ASSERT_TRUE(ground);
    auto* r = ground->GetComponent<Engine::MeshRenderer>();
    ASSERT_TRUE(r);
    // The ground is the object with a material of its own, so the general check that some material
    // is set would not be enough.
    EXPECT_EQ(r->Material, lib->GroundMaterial());
    EXPECT_NEAR(r->Mesh->BoundsMin().x, layout->GroundMin.x, 1e-3f);
    EXPECT_NEAR(r->Mesh->BoundsMax().z, layout->GroundMax.y, 1e-3f);
}

TEST_F(DressedLevel, AFelledTreeLeavesAStumpOnTheGroundAndItsTrunkAndLogShowTheKind) {
    View::Trees::TreeView& tree = *content.Level.Level->Trees().front();
    const Data::TreeKind* kind = nullptr;
    // The kind is found through the layout entry with the tree's id, independently of the mesh
    // under test.
    for (const auto& t : layout->Trees)
        if (t.Id == tree.Id) kind = t.Kind;
    ASSERT_TRUE(kind);
    ASSERT_TRUE(tree.MeshRenderer);
    // Remembered before felling, because the same renderer shows the stump afterwards while the
    // trunk is expected to take over this mesh.
    Engine::Mesh* standing = tree.MeshRenderer->Mesh;
    EXPECT_EQ(standing, lib->Tree(kind->Id));

    // Taken off the job list first, because the test fells the tree itself and the job must not be
    // handed out meanwhile.
    content.Level.Jobs->RemoveJob(tree.ChopJob());
    // The strength of 1000 is meant to fell the tree in one blow. The second argument is a point
    // one unit beside the tree along x.
    tree.Chop(1000, tree.GetTransform().Position() + Engine::Vector3(1, 0, 0));
    // Four seconds leave time for the fall and for the change to the stump.
    Step(4);
    EXPECT_EQ(tree.MeshRenderer->Mesh, lib->Stump(kind->Id));
    // Height of the stump's foot in the world: the position of the object plus the lowest point of
    // the mesh. The object has sunk by as much as the mesh starts above its origin, so the two
    // cancel out to 0.
    const float stumpFoot = tree.MeshRenderer->GetTransform().Position().y + tree.MeshRenderer->Mesh->BoundsMin().y;
    EXPECT_NEAR(stumpFoot, 0.0f, 1e-3f);

    ASSERT_FALSE(content.Level.Level->ChoppedTrees().empty());
    // The trunk just made is expected at the end of the list.
    auto* trunk = content.Level.Level->ChoppedTrees().back();
    ASSERT_TRUE(trunk->MeshFilter());
    EXPECT_EQ(trunk->MeshFilter()->Mesh, standing);
    EXPECT_EQ(trunk->MeshFilter()->Material, lib->Standard());

    // The same steps as for the tree: remove the job, then do the work directly with a strength
    // that finishes it in one go.
    content.Level.Jobs->RemoveJob(trunk->TruncateJob());
    trunk->Truncate(1000);
    Step(0.5);
    ASSERT_FALSE(content.Level.Level->TruncatedTrees().empty());
    auto* log = content.Level.Level->TruncatedTrees().back();
    auto* logRenderer = log->GetGameObject().GetComponentInChildren<Engine::MeshRenderer>(true);
    ExpectDressed(logRenderer, "log");
    // The kind has to be passed on through two changes of object, from tree to trunk and from
    // trunk to log, for the right log mesh to appear.
    EXPECT_EQ(logRenderer->Mesh, lib->Log(kind->Id));
}

TEST_F(DressedLevel, AWorkerWearsTheMeshesOfItsLookAlsoInACharacterBackFromThePool) {
    using Part = Visuals::LowPolyShapes::WorkerPart;
    // Every part wears the look's mesh; the rarity ring shows above the commons only.
    auto expectWears = [&](const Model::LumberjackPtr& w, const Data::LumberjackVisualData& look) {
        SCOPED_TRACE(look.Name());
        auto* view = level->ViewOf(w);
        ASSERT_TRUE(view && view->CharacterView());
        // Turns the numbers from 0 up to WorkerPartCount into parts, so the values of the enum
        // have to follow each other without gaps.
        for (int i = 0; i < Visuals::LowPolyShapes::WorkerPartCount; ++i) {
            const auto part = Part(i);
            Engine::MeshRenderer* r = view->CharacterView()->PartRenderer(part);
            ASSERT_TRUE(r) << Visuals::LowPolyShapes::WorkerPartName(part);
            EXPECT_EQ(r->Mesh, lib->WorkerPart(look, part)) << Visuals::LowPolyShapes::WorkerPartName(part);
            EXPECT_EQ(r->Material, lib->Standard());
            EXPECT_EQ(r->GetGameObject().IsActiveInHierarchy(),
                      part != Part::RarityRing || look.Rarity != Model::LumberjackRarity::Common)
                << Visuals::LowPolyShapes::WorkerPartName(part);
        }
    };
    auto bob = content.Workforce->ActiveLumberjacks.at(0);
    const Data::LumberjackVisualData& bobs = content.Looks->Get(bob->VisualsId.Value());
    // The test depends on this: a common look hides the ring and the rare one shows it, so the
    // exchange has to switch the ring on and later off again.
    ASSERT_EQ(bobs.Rarity, Model::LumberjackRarity::Common);
    expectWears(bob, bobs);

    // The first worker leaves before the second one comes, so that a character already used is
    // back in the pool when one is needed.
    content.Workforce->DeactivateLumberjack(bob);
    Model::LumberjackData data;
    data.Name = "Rhea";
    // The look with this id has to exist in the content. The ring is judged by the rarity of the
    // look and not by the one set in this data.
    data.VisualsId = 21;
    data.Rarity = Model::LumberjackRarity::Rare;
    auto rhea = content.Workforce->AddInactiveLumberjack(data);
    content.Workforce->ActivateLumberjack(rhea);
    Step(0.1);
    const Data::LumberjackVisualData& rheas = content.Looks->Get(21);
    // If both looks shared a body mesh, a character that kept its old clothes would pass the next
    // check.
    EXPECT_NE(lib->WorkerPart(rheas, Part::Body), lib->WorkerPart(bobs, Part::Body));
    expectWears(rhea, rheas);

    // The way back matters too: meshes from the rare look and a ring left switched on would show
    // up on the common worker.
    content.Workforce->DeactivateLumberjack(rhea);
    content.Workforce->ActivateLumberjack(bob);
    Step(0.1);
    expectWears(bob, bobs);
}
