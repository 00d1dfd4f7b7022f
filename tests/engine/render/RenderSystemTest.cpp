/*
 * Renders small scenes through the null backend and reads back what it recorded: which cameras
 * drew, in what order and with how many draws. The fixture pairs a scene camera with a portrait
 * camera limited to one layer, so a renderer's layer decides whether it is drawn once or twice a
 * frame. Further tests cover cameras with a limited number of frames, allocations in steady frames
 * and global shader vectors.
 */
#include "engine/Runtime.h"
#include "engine/reactive/AllocationCounter.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderLayers.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;

namespace {

// Renderers on this layer are drawn by both cameras, those on layer 0 by the scene camera alone.
constexpr int PreviewLayer = 9;

// A scene camera that shows everything and a portrait camera that shows only "PreviewRender".
class RenderSystemTest : public testing::Test {
protected:
    void SetUp() override {
        // The name must be defined before MaskOf looks it up below.
        RenderLayers::Define(PreviewLayer, "PreviewRender");
        SceneCamera = &Rt.CreateObject("main").AddComponent<Camera>();
        SceneCamera->Tag = Camera::MainCameraTag;
        PortraitCamera = &Rt.CreateObject("portrait").AddComponent<Camera>();
        PortraitCamera->Depth = -1;
        PortraitCamera->CullingMask = RenderLayers::MaskOf("PreviewRender");
    }
    void TearDown() override { Layers::Reset(); }

    // Renderers share the fixture's one mesh and material by pointer. Without a material the
    // renderer stays enabled but is skipped when drawing.
    MeshRenderer& MakeRenderer(int layer, bool withMaterial = true) {
        GameObject& obj = Rt.CreateObject("drawn");
        obj.SetLayer(layer);
        auto& r = obj.AddComponent<MeshRenderer>();
        r.Mesh = &Cube;
        r.Material = withMaterial ? &Bark : nullptr;
        return r;
    }
    // The cast is unchecked and holds only while the runtime's render system uses the null
    // backend.
    NullRenderBackend& Backend() { return static_cast<NullRenderBackend&>(Render.Backend()); }

    Runtime Rt;
    // Must stay below Rt: members are initialised in declaration order, and this one calls into
    // it.
    RenderSystem& Render = Rt.Render();
    Mesh Cube;
    Material Bark;
    Camera* SceneCamera = nullptr;
    Camera* PortraitCamera = nullptr;
};

TEST_F(RenderSystemTest, EachCameraDrawsTheEnabledRenderersOnItsLayers) {
    MakeRenderer(0);
    MakeRenderer(0);
    MeshRenderer& worker = MakeRenderer(PreviewLayer);
    MakeRenderer(0, false);                   // nothing to draw with
    MakeRenderer(0).SetEnabled(false);        // switched off
    MakeRenderer(0).GetGameObject().SetActive(false);

    Render.Render(Rt.GetScreen());
    ASSERT_EQ(Backend().Cameras().size(), 2u);
    EXPECT_EQ(Backend().Cameras()[0], PortraitCamera);  // lower depth first
    // Three of the six renderers qualify: two on layer 0 and the worker. The scene camera draws
    // all three, the portrait camera only the worker.
    EXPECT_EQ(Backend().DrawCount(SceneCamera), 3u);
    EXPECT_EQ(Backend().DrawCount(PortraitCamera), 1u);

    // Moving the worker off the portrait layer takes it out of the portrait.
    worker.GetGameObject().SetLayer(0);
    Render.Render(Rt.GetScreen());
    EXPECT_EQ(Backend().DrawCount(PortraitCamera), 0u);
    // The draw count covers the latest frame only, or the first frame's four draws would make it
    // seven. FramesDrawn keeps adding up.
    EXPECT_EQ(Backend().DrawCount(), 3u);
    EXPECT_EQ(Backend().FramesDrawn(), 2u);
}

TEST_F(RenderSystemTest, ACameraWithFramesToRenderDrawsThatManyFramesThenStopsUntilAskedAgain) {
    MakeRenderer(PreviewLayer);
    // Each render uses up one of these frames, and at zero the camera is left out of the pass list
    // altogether. A camera left at its default, like the scene camera here, keeps drawing.
    PortraitCamera->FramesToRender = 2;
    auto portraitPasses = [&] {
        const auto& cams = Backend().Cameras();
        return std::count(cams.begin(), cams.end(), PortraitCamera);
    };
    for (int frame = 0; frame < 2; ++frame) {
        Render.Render(Rt.GetScreen());
        EXPECT_EQ(portraitPasses(), 1) << frame;
        EXPECT_EQ(Backend().DrawCount(PortraitCamera), 1u);
    }
    for (int frame = 0; frame < 3; ++frame) {
        Render.Render(Rt.GetScreen());
        EXPECT_EQ(portraitPasses(), 0) << frame;
        EXPECT_EQ(Backend().Cameras().size(), 1u);  // the scene camera draws on
    }
    EXPECT_EQ(PortraitCamera->FramesToRender, 0);
    PortraitCamera->FramesToRender = 1;
    Render.Render(Rt.GetScreen());
    EXPECT_EQ(portraitPasses(), 1);
}

TEST_F(RenderSystemTest, SteadyFramesAllocateNothing) {
    for (int i = 0; i < 20; ++i) MakeRenderer(i % 2 ? PreviewLayer : 0);
    Render.Shaders().SetGlobalVector("_WorldBounds", Vector4(0));  // first sets add the names
    Bark.SetColor("_BaseColor", Color{});
    Render.Render(Rt.GetScreen());
    Engine::Testing::AllocationGuard guard;
    for (int i = 0; i < 30; ++i) {
        Render.Shaders().SetGlobalVector("_WorldBounds", Vector4(0, 0, float(i), 10));
        Bark.SetColor("_BaseColor", Color{1, 0, 0, 1});
        Render.Render(Rt.GetScreen());
    }
    EXPECT_EQ(guard.Count(), 0u);
    // Ten of the twenty renderers are on the portrait layer, so one frame makes 20 + 10 draws.
    // That this equals the number of loop passes is chance.
    EXPECT_EQ(Backend().DrawCount(), 30u);
}

TEST_F(RenderSystemTest, GlobalShaderVectors) {
    EXPECT_EQ(Render.Shaders().GetGlobalVector("_WorldBounds"), Vector4(0));
    Render.Shaders().SetGlobalVector("_WorldBounds", Vector4(-10, -20, 10, 20));
    Render.Shaders().SetGlobalVector("_WorldBounds", Vector4(-5, -5, 5, 5));
    EXPECT_EQ(Render.Shaders().GetGlobalVector("_WorldBounds"), Vector4(-5, -5, 5, 5));
    // Setting a name again overwrites its entry instead of adding a second one.
    EXPECT_EQ(Render.Shaders().GlobalVectors().size(), 1u);
}

}  // namespace
