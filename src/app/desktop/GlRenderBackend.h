#pragma once
#include "app/desktop/DrawBatcher.h"
#include "app/desktop/ParticleRenderer.h"
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {
class Runtime;
class Shader;
}

namespace App::Desktop {

// A small forward renderer on OpenGL 3.3 core: meshes uploaded once per geometry version,
// one instanced draw per (mesh, material) and pass, a warm sun with soft sky light, a shadow
// map from the sun over the level's bounds, the ground fading outside "_WorldBounds", fog
// toward the camera's background colour, render textures as framebuffers.
// Needs a current GL context for its whole life.
class GlRenderBackend final : public Engine::RenderBackend {
public:
    struct FrameStats {
        int DrawCalls = 0;  // every glDraw* call, shadow and sky included
        int Batches = 0;    // instanced scene draws of the camera passes
        int Instances = 0;
        int CameraPasses = 0;
    };

    // Reads the shader globals of `shaders` (the runtime's render system's) at each frame.
    explicit GlRenderBackend(const Engine::Shader& shaders);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    void BeginFrame(int screenWidth, int screenHeight) override;
    void BeginCamera(const Engine::CameraPass& pass) override;
    void Draw(const Engine::DrawCall& draw) override;
    void EndCamera() override;
    void EndFrame() override;
    void ReleaseRenderTexture(uint32_t id) override;

    // The view of the last camera pass that drew to the screen this frame.
    struct ScreenCamera {
        glm::mat4 View{1};
        glm::mat4 Projection{1};
        bool Drawn = false;  // false: no camera drew to the screen this frame
    };
    const ScreenCamera& LastScreenCamera() const { return _screenCamera; }

    // After the frame's Render(): the runtime's playing particle systems, over the opaque
    // work of the last screen camera and in its view.
    void DrawParticles(Engine::Runtime& runtime);
    // The last frame drew particles: the next picture differs.
    bool HasLiveParticles() const { return !_particles.Quads().empty(); }
    const ParticleRenderer& Particles() const { return _particles; }

    // The GL colour texture a render texture is drawn into; 0 before its first pass.
    unsigned ColorTextureOf(uint32_t renderTextureId) const;
    const FrameStats& LastFrame() const { return _last; }
    int ShadowMapSize() const { return _shadowSize; }
    // A renderer of the CPU (by the GL renderer's name): such a one draws without a shadow pass.
    static bool IsSoftwareRenderer(std::string_view rendererName);
    bool SoftwareLighting() const { return _softwareLighting; }
    const std::string& RendererName() const { return _rendererName; }

private:
    struct GpuMesh {
        unsigned Vao = 0, Vertices = 0, Indices = 0;
        int IndexCount = 0;
        uint32_t Version = 0;
    };
    struct Target {
        unsigned Framebuffer = 0, Color = 0, Depth = 0;
        int Width = 0, Height = 0;
    };
    struct LitProgram {
        unsigned Id = 0;
        int ViewProjection, LightViewProjection, Tint, Mode, SunDirection, SunColor, SkyAmbient, GroundAmbient,
            ShadowMap, Shadows, ShadowTexel, WorldBounds, HasBounds, FadeWidth, FogColor, FogRange, CameraPosition;
    };

    GpuMesh& Upload(const Engine::Mesh& mesh);
    void FillMesh(GpuMesh& gpu, const void* vertices, size_t vertexBytes, const uint32_t* indices, size_t indexCount);
    void BindInstances(uint32_t first);
    void UploadInstances();
    void RenderShadowMap();
    void DrawSky();
    void DrawBatches(bool shadowPass);
    Target& TargetFor(const Engine::RenderTexture& texture);
    void DeleteTarget(Target& target);

    const Engine::Shader& _shaders;
    DrawBatcher _batcher;
    Engine::CameraPass _pass;
    int _screenWidth = 0, _screenHeight = 0;
    bool _shadowsReady = false;
    int _screenPasses = 0;
    glm::mat4 _lightViewProjection{1};

    std::unordered_map<const Engine::Mesh*, GpuMesh> _meshes;
    GpuMesh _box;
    std::unordered_map<uint32_t, Target> _targets;

    unsigned _instanceBuffer = 0;
    size_t _instanceCapacity = 0;  // matrices
    unsigned _shadowFramebuffer = 0, _shadowTexture = 0;
    int _shadowSize = 2048;
    bool _softwareLighting = false;
    std::string _rendererName;
    unsigned _skyVao = 0;

    LitProgram _lit;
    unsigned _depthProgram = 0;
    int _depthLightViewProjection = -1;
    unsigned _skyProgram = 0;
    int _skyTop = -1, _skyBottom = -1;

    FrameStats _frame, _last;
    ScreenCamera _screenCamera;
    ParticleRenderer _particles;
};

}  // namespace App::Desktop
