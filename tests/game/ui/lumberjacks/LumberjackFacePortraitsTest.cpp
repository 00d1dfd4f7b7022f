/*
 * Checks the service that turns a character look into a face picture: one rig per look, filmed
 * into a render texture whose id is handed out. The tests ask for an id, trace it back to the rig
 * that owns it, and inspect that rig's camera, place and model. They render frames by hand and ask
 * again after each, since a model goes to rest only once its frames are filmed.
 */
#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/SceneManager.h"
#include "game/gameplay/view/lumberjacks/CharacterPreviewRenderer.h"
#include "game/gameplay/view/lumberjacks/LumberjackCharacterView.h"
#include "game/ui/lumberjacks/LumberjackFacePortraits.h"
#include "game/ui/lumberjacks/LumberjackWindowPrefabs.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using Gameplay::View::Lumberjacks::CharacterPreviewRenderer;
using UI::Windows::Lumberjacks::LumberjackFacePortraits;

namespace {

// A backend that would draw pictures; what it draws does not matter here.
struct PictureBackend final : Engine::RenderBackend {
    void BeginFrame(int, int) override {}
    void BeginCamera(const Engine::CameraPass&) override {}
    void Draw(const Engine::DrawCall&) override {}
    void EndCamera() override {}
    void EndFrame() override {}
};

// The runtime comes first because faces is initialised from it, and members are built in the order
// they are declared.
struct FacePortraitsTest : testing::Test {
    Engine::Runtime rt;
    Engine::Prefab rig = UI::Windows::Lumberjacks::LumberjackFacePrefab({});
    LumberjackFacePortraits& faces = rt.Service<LumberjackFacePortraits>();

    // Leads from a texture id back to its rig. Rigs without a texture are passed over, and null
    // means that no rig shows that id.
    CharacterPreviewRenderer* RigShowing(uint32_t texture) {
        for (CharacterPreviewRenderer* r : rt.Scenes().FindObjectsOfType<CharacterPreviewRenderer>())
            if (r->RenderTexture() && r->RenderTexture()->Id() == texture) return r;
        return nullptr;
    }
};

}  // namespace

TEST_F(FacePortraitsTest, WhereNothingDrawsPicturesNoRigIsMade) {
    // The pool count would give away a rig that was made but left out of the service's own count.
    size_t before = rt.Pool().ActiveCount();
    EXPECT_EQ(faces.TextureFor(rig, 1), 0u);
    EXPECT_EQ(faces.Count(), 0u);
    EXPECT_EQ(rt.Pool().ActiveCount(), before);
}

TEST_F(FacePortraitsTest, OneRigPerLookFilmedAFewFramesInAPlaceOfItsOwn) {
    rt.Render().SetBackend(std::make_unique<PictureBackend>());
    uint32_t first = faces.TextureFor(rig, 1);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(faces.TextureFor(rig, 1), first);  // a second cell of the same look
    uint32_t second = faces.TextureFor(rig, 2);
    EXPECT_NE(second, first);
    EXPECT_EQ(faces.Count(), 2u);
    EXPECT_EQ(faces.TextureFor({}, 3), 0u);

    CharacterPreviewRenderer* a = RigShowing(first);
    CharacterPreviewRenderer* b = RigShowing(second);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->PortraitCamera()->FramesToRender, LumberjackFacePortraits::FramesFilmed);
    EXPECT_EQ(a->RenderTexture()->Width(), a->RenderTexture()->Height());
    // Far from the detail windows' rigs, which take the first places, and from each other.
    float da = glm::length(a->GetTransform().Position()), db = glm::length(b->GetTransform().Position());
    // Taking the nearer of the two checks both rigs at once; the 1 subtracted is slack on the
    // distance.
    EXPECT_GE(std::min(da, db), CharacterPreviewRenderer::Spacing * float(LumberjackFacePortraits::FirstSlot) - 1);
    EXPECT_GE(glm::length(a->GetTransform().Position() - b->GetTransform().Position()), CharacterPreviewRenderer::Spacing - 1);

    // Filmed, the models are set aside; the pictures stay.
    ASSERT_NE(a->CharacterView(), nullptr);
    EXPECT_TRUE(a->CharacterView()->GetGameObject().IsActiveSelf());
    rt.Render().Render(rt.GetScreen());
    faces.TextureFor(rig, 1);
    EXPECT_TRUE(a->CharacterView()->GetGameObject().IsActiveSelf());  // one frame filmed of two
    rt.Render().Render(rt.GetScreen());
    // This request names look 1 only, yet the model of look 2 must be at rest after it too.
    EXPECT_EQ(faces.TextureFor(rig, 1), first);
    EXPECT_FALSE(a->CharacterView()->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(b->CharacterView()->GetGameObject().IsActiveSelf());
    EXPECT_NE(a->RenderTexture(), nullptr);
}

TEST_F(FacePortraitsTest, ARigGoneWithItsSceneIsFilmedAgain) {
    rt.Render().SetBackend(std::make_unique<PictureBackend>());
    uint32_t first = faces.TextureFor(rig, 1);
    CharacterPreviewRenderer* a = RigShowing(first);
    ASSERT_NE(a, nullptr);
    // Destroys the rig without telling the service. The next request must give a new id, and a
    // count of 1 shows that the dead entry was replaced, not kept beside the new one.
    rt.Destroy(a->GetGameObject());
    rt.Step(1.0 / 60);
    uint32_t again = faces.TextureFor(rig, 1);
    EXPECT_NE(again, 0u);
    EXPECT_NE(again, first);
    EXPECT_EQ(faces.Count(), 1u);
}
