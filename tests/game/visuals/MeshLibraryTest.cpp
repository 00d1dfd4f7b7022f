/*
 * Checks the meshes and materials that a MeshLibrary holds once the game's content has been loaded
 * into a runtime's registry. The fixture loads that content for each test, and the tests then ask
 * the library for shapes by kind, look, level or count and compare them with the content data they
 * are meant to fit. Geometry, sizes, fallbacks, colours and mesh sharing are covered in turn. The
 * last test calls Build directly to show that a refused build leaves a registry as it was.
 */
#include "game/visuals/MeshLibrary.h"

#include "engine/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/content/GameContent.h"
#include "game/data/LumberjackVisualData.h"
#include "game/data/SubLevelLayout.h"
#include "game/ui/styles/RarityStyles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using Engine::Mesh;
using Visuals::MeshLibrary;
namespace S = Visuals::LowPolyShapes;
using Part = S::WorkerPart;

namespace {

// Members are destroyed in reverse order, so the content and the runtime go before the temporary
// folder they were set up with. The lib pointer is borrowed from content and must not be used
// beyond the fixture's life.
struct MeshLibraryFixture : ::testing::Test {
    Testing::TempDir dir;
    Engine::Runtime rt;
    Content::GameContent content;
    MeshLibrary* lib = nullptr;

    void SetUp() override {
        rt.SetDataFolder(dir.Path());
        content = Content::GameContent::Load(TIMBERCREW_CONTENT_DIR, rt.Assets());
        rt.Assets().EnableAll();
        lib = content.Meshes;
        ASSERT_TRUE(lib);
        // The pointer handed out by the content and the one found through the registry must be the
        // same library, since the tests use both routes to reach meshes.
        ASSERT_EQ(lib, MeshLibrary::Find(rt.Assets()));
    }
};

// Looks for one vertex whose red, green and blue each lie within 1e-4 of the wanted colour. Only
// vertices strictly below belowY count, and the default of 1e9 in effect admits the whole mesh.
bool HasColor(const Mesh& mesh, const Engine::Color& c, float belowY = 1e9f) {
    for (const auto& v : mesh.Vertices())
        if (v.Position.y < belowY && std::abs(v.VertexColor.R - c.R) < 1e-4f && std::abs(v.VertexColor.G - c.G) < 1e-4f &&
            std::abs(v.VertexColor.B - c.B) < 1e-4f)
            return true;
    return false;
}

}  // namespace

TEST_F(MeshLibraryFixture, EveryMeshIsWellFormedAndRegisteredUnderItsName) {
    // Guards the loop below against passing on an empty or nearly empty list.
    ASSERT_GT(lib->AllMeshes().size(), 30u);
    for (const Mesh* mesh : lib->AllMeshes()) {
        SCOPED_TRACE(mesh->Name());
        EXPECT_EQ(rt.Assets().Find<Mesh>(mesh->Name()), mesh);
        ASSERT_TRUE(mesh->HasGeometry());
        const auto& v = mesh->Vertices();
        const auto& idx = mesh->Indices();
        ASSERT_EQ(idx.size() % 3, 0u);
        // Indices are proved in range first, because the face loop uses them to read vertices
        // without a check.
        for (uint32_t i : idx) ASSERT_LT(i, v.size());
        for (size_t t = 0; t < idx.size(); t += 3) {
            const auto& a = v[idx[t]];
            // The cross product of two edges points to the side from which the corners run
            // counter-clockwise. For corners (0,0,0), (1,0,0), (0,1,0) it is (0,0,1), so a stored
            // normal of (0,0,1) gives a dot product of 1; swapping the last two corners gives -1.
            // A face with no area gives 0 and fails too.
            const Engine::Vector3 n = glm::cross(v[idx[t + 1]].Position - a.Position, v[idx[t + 2]].Position - a.Position);
            ASSERT_NEAR(glm::length(a.Normal), 1.0f, 1e-4f) << "face " << t / 3;
            ASSERT_GT(glm::dot(n, a.Normal), 0.0f) << "face " << t / 3 << " is wound against its normal";
        }
        const Engine::Vector3 size = mesh->BoundsSize;
        EXPECT_TRUE(std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z));
        EXPECT_GT(std::max({size.x, size.y, size.z}), 0.2f);
        EXPECT_LT(std::max({size.x, size.y, size.z}), 100.0f);
    }
    for (Engine::Material* m : {lib->Standard(), lib->GroundMaterial(), lib->Unlit()}) ASSERT_TRUE(m);
    EXPECT_EQ(lib->Standard()->ShaderName, "Standard");
    EXPECT_EQ(lib->GroundMaterial()->ShaderName, "Ground");
    EXPECT_EQ(lib->Unlit()->ShaderName, "Unlit");
}

TEST_F(MeshLibraryFixture, ShapesFitTheViewsTheyDress) {
    for (const Data::TreeKind* kind : rt.Assets().FindAll<Data::TreeKind>()) {
        SCOPED_TRACE(kind->Id);
        const Mesh* tree = lib->Tree(kind->Id);
        // An unknown id yields a shared fallback mesh and not null, so a null check would not
        // notice a kind that lacks its own shape.
        ASSERT_NE(tree, lib->Tree("no-such-kind"));  // a shape of its own, not the fallback
        EXPECT_NEAR(tree->BoundsMin().y, 0.0f, 1e-4f);
        // For a kind of height 4 the mesh must be between 3.8 and 4.32 tall.
        EXPECT_GT(tree->BoundsSize.y, kind->Height * 0.95f);
        EXPECT_LT(tree->BoundsSize.y, kind->Height * 1.08f);
        EXPECT_LT(std::max(tree->BoundsSize.x, tree->BoundsSize.z), kind->Height);
        // The tree's object sinks by the offset when it becomes a stump: the stump must still
        // stand on the ground.
        const Mesh* stump = lib->Stump(kind->Id);
        // The mesh is built raised by the offset: with an offset of 0.3 its lowest point is at
        // 0.3, and sinking the object by 0.3 brings it to 0.
        EXPECT_NEAR(stump->BoundsMin().y, MeshLibrary::StumpOffsetFor(*kind), 1e-3f);
        EXPECT_LT(stump->BoundsSize.y, 0.6f);
        const Mesh* log = lib->Log(kind->Id);
        EXPECT_NEAR(log->BoundsSize.x, 1.4f, 0.05f);  // lies along x, as it is carried and processed
        EXPECT_LT(std::max(log->BoundsSize.y, log->BoundsSize.z), 0.7f);
    }
    for (const Data::LumberjackVisualData* look : rt.Assets().FindAll<Data::LumberjackVisualData>()) {
        // At rest, at their pivots, the parts make a worker standing on the ground with hands
        // and axe clear of it.
        auto lowest = [&](Part part) { return S::WorkerPartPivot(part).y + lib->WorkerPart(*look, part)->BoundsMin().y; };
        // Part meshes are modelled around their own pivots, so the pivot's height has to be added
        // to get a height above the ground.
        const float top = S::WorkerPartPivot(Part::Body).y + lib->WorkerPart(*look, Part::Body)->BoundsMax().y;
        EXPECT_NEAR(lowest(Part::LeftLeg), 0.0f, 1e-3f) << look->Name();
        EXPECT_NEAR(lowest(Part::RarityRing), 0.0f, 0.05f) << look->Name();
        EXPECT_GT(top, 1.7f) << look->Name();
        EXPECT_LT(top, 1.95f) << look->Name();
        EXPECT_GT(lowest(Part::AxeArm), 0.2f) << look->Name();
        EXPECT_GT(lowest(Part::FreeArm), 0.8f) << look->Name();
    }
    EXPECT_NEAR(lib->Wheel()->BoundsSize.y, 0.8f, 1e-3f);  // on its axle 0.4 up, it touches the ground
    for (const Data::SubLevelLayout* layout : rt.Assets().FindAll<Data::SubLevelLayout>()) {
        SCOPED_TRACE(layout->SubLevelId);
        const Mesh* ground = lib->Ground(layout->SubLevelId);
        ASSERT_TRUE(ground);
        EXPECT_NEAR(ground->BoundsMin().x, layout->GroundMin.x, 1e-3f);
        // The layout's ground corners are two-dimensional: their y is the world's z.
        EXPECT_NEAR(ground->BoundsMin().z, layout->GroundMin.y, 1e-3f);
        EXPECT_NEAR(ground->BoundsMax().x, layout->GroundMax.x, 1e-3f);
        EXPECT_NEAR(ground->BoundsMax().z, layout->GroundMax.y, 1e-3f);
        // A unit normal whose y is 1 points straight up, so the ground has to be flat shaded as
        // level everywhere.
        for (const auto& v : ground->Vertices()) ASSERT_NEAR(v.Normal.y, 1.0f, 1e-5f);
    }
    // Each pile stage holds more than the one before; counts past the end keep the biggest.
    for (int logs = 1; logs <= MeshLibrary::MaxPileLogs; ++logs)
        EXPECT_GT(lib->Pile(logs)->Indices().size(), lib->Pile(logs - 1)->Indices().size()) << logs;
    // Counts are clamped at both ends, so 99 gives the fullest pile and -3 the pile for zero logs,
    // which is a real mesh and not null.
    EXPECT_EQ(lib->Pile(99), lib->Pile(MeshLibrary::MaxPileLogs));
    EXPECT_EQ(lib->Pile(-3), lib->Pile(0));
}

TEST_F(MeshLibraryFixture, LookupsOutsideTheContentFallBackOrAnswerNothing) {
    Data::LumberjackVisualData stranger;  // not in the registry
    EXPECT_TRUE(lib->Tree("no-such-kind") && lib->Stump("no-such-kind") && lib->Log("no-such-kind"));
    EXPECT_EQ(lib->WorkerPart(stranger, Part::Body), rt.Assets().Find<Mesh>("MeshWorker_Body"));
    EXPECT_EQ(lib->WorkerPart(stranger, Part::AxeArm), rt.Assets().Find<Mesh>("MeshWorker_AxeArm"));
    // Truck loads exist for the listed counts only; a count between or beyond them is not rounded
    // to a neighbour.
    EXPECT_EQ(lib->TruckLoad(5), nullptr);
    // The two calls probe just outside both ends of the valid range, 0 to MachineryParts - 1.
    EXPECT_EQ(lib->Machinery(-1), nullptr);
    EXPECT_EQ(lib->Machinery(MeshLibrary::MachineryParts), nullptr);
    EXPECT_EQ(lib->Ground("no-such-level"), nullptr);
    for (int logs : MeshLibrary::TruckLoadCounts) EXPECT_TRUE(lib->TruckLoad(logs));
}

TEST_F(MeshLibraryFixture, WorkerPartsWearTheirLooksColoursAndOnlyTheLegsAreShared) {
    const auto* styles = rt.Assets().Find<UI::Styles::RarityStyles>("RarityStyles");
    ASSERT_TRUE(styles);
    const auto looks = rt.Assets().FindAll<Data::LumberjackVisualData>();
    // With a single look the comparisons against the first one would never run.
    ASSERT_GE(looks.size(), 2u);
    for (const Data::LumberjackVisualData* look : looks) {
        SCOPED_TRACE(look->Name());
        const Mesh& body = *lib->WorkerPart(*look, Part::Body);
        EXPECT_TRUE(HasColor(body, look->BodyColor));
        EXPECT_TRUE(HasColor(body, look->ShirtColor));
        EXPECT_TRUE(HasColor(body, look->HatColor));
        EXPECT_TRUE(HasColor(body, styles->GetColor(look->Rarity)));  // the hat band
        for (Part arm : {Part::AxeArm, Part::FreeArm}) {
            EXPECT_TRUE(HasColor(*lib->WorkerPart(*look, arm), look->ShirtColor));
            EXPECT_TRUE(HasColor(*lib->WorkerPart(*look, arm), look->BodyColor));
        }
        EXPECT_TRUE(HasColor(*lib->WorkerPart(*look, Part::RarityRing), styles->GetColor(look->Rarity)));
        EXPECT_EQ(lib->WorkerPart(*look, Part::LeftLeg), lib->WorkerPart(*look, Part::RightLeg));
        // The leg mesh is one object for both sides and for every look, so a change to it shows on
        // all workers.
        EXPECT_EQ(lib->WorkerPart(*look, Part::LeftLeg), lib->WorkerPart(*looks.front(), Part::LeftLeg));
        // A ring mesh can be looked up for every look, Common included; whether it is shown is
        // decided separately by this rule.
        EXPECT_EQ(MeshLibrary::ShowsRarityRing(*look), look->Rarity != Gameplay::Model::LumberjackRarity::Common);
        // The first look is the reference and would compare equal to itself.
        if (look == looks.front()) continue;
        for (Part part : {Part::Body, Part::AxeArm, Part::FreeArm, Part::RarityRing})
            EXPECT_NE(lib->WorkerPart(*look, part), lib->WorkerPart(*looks.front(), part)) << S::WorkerPartName(part);
    }
    // The axe hangs from the axe arm alone: its blade is where the pose code aims it.
    const Mesh& axeArm = *lib->WorkerPart(*looks.front(), Part::AxeArm);
    // The arm's lowest point must lie 0.08 to 0.14 below the blade point, so moving the blade in
    // the mesh or in WorkerAxeBlade alone breaks this.
    EXPECT_NEAR(axeArm.BoundsMin().y, S::WorkerAxeBlade.y - 0.11f, 0.03f);
    EXPECT_GT(lib->WorkerPart(*looks.front(), Part::FreeArm)->BoundsMin().y, -0.5f);
}

TEST_F(MeshLibraryFixture, BuildingTwiceOrOverATakenNameIsRefusedBeforeAnythingIsMade) {
    const size_t before = rt.Assets().Count();
    try {
        // The fixture has already loaded a library into this registry, so this is the second
        // build.
        MeshLibrary::Build(rt.Assets(), nullptr);
        FAIL() << "built twice";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("exists already"), std::string::npos) << e.what();
    }
    // An equal count shows that the refusal came before any mesh or material was added.
    EXPECT_EQ(rt.Assets().Count(), before);

    Engine::AssetRegistry other;
    // One taken name is enough to refuse the whole build, and the message must quote that name.
    other.Create<Mesh>("MeshStorage");
    try {
        MeshLibrary::Build(other, nullptr);
        FAIL() << "built over a taken name";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"MeshStorage\""), std::string::npos) << e.what();
    }
    // Only the mesh created by the test remains, and no library can be found.
    EXPECT_EQ(other.Count(), 1u);
    EXPECT_EQ(MeshLibrary::Find(other), nullptr);
}
