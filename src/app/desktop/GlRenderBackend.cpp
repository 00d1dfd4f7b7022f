/*
 * Draws the scene with OpenGL: camera passes come in as draw calls, are grouped into instanced
 * batches and are drawn to the window or into a render texture. A frame runs BeginFrame, then
 * BeginCamera, Draw and EndCamera for each camera, then EndFrame, and last DrawParticles if
 * wanted. Draw only collects; the GL work of a pass happens in EndCamera, which uploads the
 * instance matrices, renders the shadow map if this frame still lacks one, and draws the sky and
 * the batches. The shadow pass and the colour pass share one batch list and one instance buffer,
 * so both must run before the next BeginCamera.
 */
#include "app/desktop/GlRenderBackend.h"

#include "app/desktop/GlProgram.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace App::Desktop {
namespace {

// Shader global holding minX, minZ, maxX, maxZ of the level; it drives the shadow area, the ground
// fade and the fog distances.
constexpr const char* WorldBoundsName = "_WorldBounds";
// Sun from the upper left behind the viewer, warm; the sky light is cool and soft.
const glm::vec3 SunDirection = glm::normalize(glm::vec3(0.45f, 1.0f, 0.3f));  // toward the sun
const glm::vec3 SunColor(1.0f, 0.9f, 0.74f);
// Ambient light blends by the normal's height: this colour for a face looking up, GroundAmbient
// for one looking down. A wall gets the mean, (0.43, 0.45, 0.485).
const glm::vec3 SkyAmbient(0.52f, 0.6f, 0.72f);
const glm::vec3 GroundAmbient(0.34f, 0.3f, 0.25f);
// World units past the bounds over which the ground turns into the fog colour. At 2.5 units
// smoothstep gives 0.5, an even mix; from 5 on only fog colour is left.
constexpr float GroundFadeWidth = 5.0f;
// Around the level's bounds, for the trees and the ground beyond the bounds.
constexpr float ShadowMargin = 10.0f;

// Attribute locations 0 to 2 match the layout set up in FillMesh. A mat4 attribute takes four
// locations, so aModel occupies 3 to 6, which BindInstances points at the instance buffer.
const char* LitVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vLightClip;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aModel) * aNormal;
    vColor = aColor;
    vLightClip = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Sunlit returns the share of sunlight reaching a point, averaged over 3 by 3 shadow map taps;
// with three of the nine blocked it is about 0.67. Points outside the map count as lit. The depth
// bias grows as the surface turns from the sun, from 0.0008 facing it to 0.003 edge-on, so that a
// surface does not shadow itself. With uShadows at 0 the map is not sampled at all. Fog comes last
// and applies to the unlit mode too, while alpha stays that of the tinted vertex colour.
const char* LitFragmentSource = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vLightClip;
uniform vec4 uTint;
uniform int uMode;  // 0 lit, 1 lit ground, 2 unlit
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowTexel;
uniform vec4 uWorldBounds;  // minX, minZ, maxX, maxZ
uniform int uHasBounds;
uniform float uFadeWidth;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPosition;
out vec4 oColor;

float Sunlit(vec3 n) {
    if (uShadows == 0) return 1.0;
    vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
    if (p.z > 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0)))) return 1.0;
    float bias = max(0.003 * (1.0 - dot(n, uSunDirection)), 0.0008);
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - bias));
    return lit / 9.0;
}

void main() {
    vec4 base = vColor * uTint;
    vec3 color = base.rgb;
    if (uMode != 2) {
        vec3 n = normalize(vNormal);
        float sun = max(dot(n, uSunDirection), 0.0) * Sunlit(n);
        vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        color = base.rgb * (ambient + uSunColor * sun);
    }
    if (uMode == 1 && uHasBounds == 1) {
        float dx = max(uWorldBounds.x - vWorld.x, vWorld.x - uWorldBounds.z);
        float dz = max(uWorldBounds.y - vWorld.z, vWorld.z - uWorldBounds.w);
        float outside = max(max(dx, dz), 0.0);
        color = mix(color, uFogColor, smoothstep(0.0, uFadeWidth, outside));
    }
    float fog = smoothstep(uFogRange.x, uFogRange.y, distance(vWorld, uCameraPosition));
    oColor = vec4(mix(color, uFogColor, fog), base.a);
}
)";

// Uses the same attribute locations and light matrix as the lit program, so one vertex array
// serves both passes and the stored depths line up with the later lookups.
const char* DepthVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// Writes no colour: the shadow framebuffer has only a depth attachment, and depth is written
// without help from the shader.
const char* DepthFragmentSource = R"(#version 330 core
void main() {}
)";

// One triangle over the whole view; the colour runs from the horizon up.
const char* SkyVertexSource = R"(#version 330 core
out float vHeight;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vHeight = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky triangle has corners (-1,-1), (3,-1) and (-1,3), so vHeight reaches 2 at its top, but
// the visible part runs only from 0 at the bottom edge to 1 at the top.
const char* SkyFragmentSource = R"(#version 330 core
in float vHeight;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 oColor;
void main() { oColor = vec4(mix(uBottom, uTop, clamp(vHeight, 0.0, 1.0)), 1.0); }
)";

// A unit box around the origin, one flat normal per face, white (the material tints it).
void UnitBox(std::vector<Engine::MeshVertex>& vertices, std::vector<uint32_t>& indices) {
    // Corners are not shared between faces, because each face needs its own normal: 24 vertices
    // and 36 indices in all.
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Two axes across the face, ordered so the corners wind counter-clockwise seen from outside.
        glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        // With v = n x u, u x v points back along n, which gives the winding. For n = +X, u is +Y
        // and v is +Z, and the first corner is (0.5, -0.5, -0.5).
        glm::vec3 v = glm::cross(n, u);
        auto base = uint32_t(vertices.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners)
            vertices.push_back({n * 0.5f + u * (c.x * 0.5f) + v * (c.y * 0.5f), n, {1, 1, 1, 1}});
        // Two triangles per face, offset by the vertices already there: the second face has base 4
        // and adds 4, 5, 6, 4, 6, 7.
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    }
}

bool Blended(DrawQueue q) { return q == DrawQueue::Transparent; }

// The numbers must agree with uMode in the lit fragment shader. A shader name not listed here is
// drawn as plain lit.
int ModeOf(const Engine::Material& m) {
    if (m.ShaderName == "Unlit") return 2;
    if (m.ShaderName == "Ground") return 1;
    return 0;
}

}  // namespace

// Needs a current GL context. Uniform locations are looked up once here, since they stay fixed for
// a linked program; a name the linker dropped gives -1, which glUniform calls ignore.
GlRenderBackend::GlRenderBackend(const Engine::Shader& shaders) : _shaders(shaders) {
    unsigned p = LinkGlProgram(LitVertexSource, LitFragmentSource, "lit");
    _lit.Id = p;
    _lit.ViewProjection = glGetUniformLocation(p, "uViewProjection");
    _lit.LightViewProjection = glGetUniformLocation(p, "uLightViewProjection");
    _lit.Tint = glGetUniformLocation(p, "uTint");
    _lit.Mode = glGetUniformLocation(p, "uMode");
    _lit.SunDirection = glGetUniformLocation(p, "uSunDirection");
    _lit.SunColor = glGetUniformLocation(p, "uSunColor");
    _lit.SkyAmbient = glGetUniformLocation(p, "uSkyAmbient");
    _lit.GroundAmbient = glGetUniformLocation(p, "uGroundAmbient");
    _lit.ShadowMap = glGetUniformLocation(p, "uShadowMap");
    _lit.Shadows = glGetUniformLocation(p, "uShadows");
    _lit.ShadowTexel = glGetUniformLocation(p, "uShadowTexel");
    _lit.WorldBounds = glGetUniformLocation(p, "uWorldBounds");
    _lit.HasBounds = glGetUniformLocation(p, "uHasBounds");
    _lit.FadeWidth = glGetUniformLocation(p, "uFadeWidth");
    _lit.FogColor = glGetUniformLocation(p, "uFogColor");
    _lit.FogRange = glGetUniformLocation(p, "uFogRange");
    _lit.CameraPosition = glGetUniformLocation(p, "uCameraPosition");

    _depthProgram = LinkGlProgram(DepthVertexSource, DepthFragmentSource, "shadow");
    _depthLightViewProjection = glGetUniformLocation(_depthProgram, "uLightViewProjection");
    _skyProgram = LinkGlProgram(SkyVertexSource, SkyFragmentSource, "sky");
    _skyTop = glGetUniformLocation(_skyProgram, "uTop");
    _skyBottom = glGetUniformLocation(_skyProgram, "uBottom");
    // The sky's corners come from gl_VertexID alone, but a core profile still refuses to draw
    // without a vertex array bound, so an empty one is kept.
    glGenVertexArrays(1, &_skyVao);

    glGenBuffers(1, &_instanceBuffer);

    // The box stands in for meshes that have nothing to draw, so it must be on the GPU before the
    // first pass.
    std::vector<Engine::MeshVertex> vertices;
    std::vector<uint32_t> indices;
    UnitBox(vertices, indices);
    FillMesh(_box, vertices.data(), vertices.size() * sizeof(Engine::MeshVertex), indices.data(), indices.size());

    // A renderer that runs on the CPU pays for every texel of the shadow map and every tap: it
    // lights without shadows, which makes its frames affordable.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, from which a std::string must not be built.
    _rendererName = name ? name : "";
    _softwareLighting = IsSoftwareRenderer(_rendererName);
    if (_softwareLighting) {
        Engine::Log::Info("GL renderer \"{}\" draws on the CPU: lighting without shadows", _rendererName);
        // Leaves _shadowFramebuffer at 0, which makes RenderShadowMap return at once and keeps
        // _shadowsReady false.
        return;
    }
    glGenTextures(1, &_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, _shadowSize, _shadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The shader reads this through a sampler2DShadow, which needs compare mode: a lookup returns
    // whether the given depth is at or before the stored one, instead of the depth itself. Linear
    // filtering then blends neighbouring results into softer edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    // There is no colour attachment. GL 3.3 treats a framebuffer whose draw or read buffer names a
    // missing attachment as incomplete, so both are set to none before the check.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Engine::Log::Warning("The shadow map framebuffer is incomplete; drawing without shadows");
        // A zero framebuffer is the sign for "no shadows" from here on. The texture is kept and
        // goes with the destructor.
        glDeleteFramebuffers(1, &_shadowFramebuffer);
        _shadowFramebuffer = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool GlRenderBackend::IsSoftwareRenderer(std::string_view rendererName) {
    // The search is case-sensitive, hence both spellings of "software". An empty name matches
    // nothing and counts as hardware.
    for (std::string_view known : {"llvmpipe", "softpipe", "Software", "software"})
        if (rendererName.find(known) != std::string_view::npos) return true;
    return false;
}

GlRenderBackend::~GlRenderBackend() {
    // Names that were never created are 0, and glDelete calls skip 0, so a mesh entry without
    // buffers needs no check.
    auto drop = [](GpuMesh& m) {
        glDeleteVertexArrays(1, &m.Vao);
        glDeleteBuffers(1, &m.Vertices);
        glDeleteBuffers(1, &m.Indices);
    };
    for (auto& [mesh, gpu] : _meshes) drop(gpu);
    drop(_box);
    for (auto& [id, target] : _targets) DeleteTarget(target);
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteVertexArrays(1, &_skyVao);
    if (_shadowFramebuffer) glDeleteFramebuffers(1, &_shadowFramebuffer);
    if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
    glDeleteProgram(_lit.Id);
    glDeleteProgram(_depthProgram);
    glDeleteProgram(_skyProgram);
}

void GlRenderBackend::FillMesh(GpuMesh& gpu, const void* vertices, size_t vertexBytes, const uint32_t* indices,
                               size_t indexCount) {
    // The first call builds the vertex array and its buffers; later calls for the same mesh keep
    // these names and the attribute layout and only replace the contents.
    if (!gpu.Vao) {
        glGenVertexArrays(1, &gpu.Vao);
        glGenBuffers(1, &gpu.Vertices);
        glGenBuffers(1, &gpu.Indices);
        glBindVertexArray(gpu.Vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.Vertices);
        constexpr auto stride = GLsizei(sizeof(Engine::MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Engine::MeshVertex, Position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Engine::MeshVertex, Normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Engine::MeshVertex, VertexColor)));
        // The model matrix is four vec4 columns, one set per instance; BindInstances points them.
        for (int i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(3 + i);
            // Divisor 1 moves to the next matrix once per instance; with the default 0 it would
            // advance once per vertex.
            glVertexAttribDivisor(3 + i, 1);
        }
        // The index buffer binding is recorded in the vertex array, so binding the array again is
        // enough to restore it. The GL_ARRAY_BUFFER binding is not recorded, which is why it is
        // bound anew below in both cases.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.Indices);
    } else {
        glBindVertexArray(gpu.Vao);
    }
    glBindBuffer(GL_ARRAY_BUFFER, gpu.Vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexBytes), vertices, GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount * sizeof(uint32_t)), indices, GL_STATIC_DRAW);
    gpu.IndexCount = int(indexCount);
    // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
    glBindVertexArray(0);
}

// Returns the GPU copy of a mesh, filling it on first use or when the mesh's version has moved on,
// and the box when there is nothing to draw. It may change the bound vertex array, so callers bind
// the result afterwards.
GlRenderBackend::GpuMesh& GlRenderBackend::Upload(const Engine::Mesh& mesh) {
    if (!mesh.HasGeometry()) return _box;
    // References into an unordered_map stay valid when it grows, so the returned one survives
    // later uploads.
    GpuMesh& gpu = _meshes[&mesh];
    if (!gpu.Vao || gpu.Version != mesh.Version()) {
        const auto& v = mesh.Vertices();
        const auto& ix = mesh.Indices();
        // Indices past the vertices would read outside the buffer: draw the stand-in instead.
        for (uint32_t i : ix)
            if (i >= v.size()) {
                Engine::Log::Error("Mesh \"{}\" has an index past its {} vertices; drawn as a box", mesh.Name(),
                                   v.size());
                gpu.Version = mesh.Version();
                gpu.IndexCount = 0;
                return _box;
            }
        // A trailing incomplete triangle is cut off: 8 indices become 6, and 2 become 0, which the
        // return below turns into the box.
        FillMesh(gpu, v.data(), v.size() * sizeof(Engine::MeshVertex), ix.data(), ix.size() - ix.size() % 3);
        gpu.Version = mesh.Version();
    }
    return gpu.IndexCount > 0 ? gpu : _box;
}

// Resets what is kept per frame. With Drawn false, DrawParticles draws nothing unless a camera
// reaches the screen; with _shadowsReady false, the first screen camera renders the shadow map
// again.
void GlRenderBackend::BeginFrame(int screenWidth, int screenHeight) {
    _screenWidth = screenWidth;
    _screenHeight = screenHeight;
    _frame = {};
    _screenCamera.Drawn = false;
    _shadowsReady = false;
    _screenPasses = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    // glClear obeys the scissor box and the depth mask, so state left by other drawing could
    // otherwise keep part of the window or the depth buffer from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.08f, 0.1f, 0.12f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderBackend::BeginCamera(const Engine::CameraPass& pass) {
    // The pass is kept until EndCamera, which reads its target through the pointer, so the render
    // texture must live until then.
    _pass = pass;
    _batcher.Begin();
}

void GlRenderBackend::Draw(const Engine::DrawCall& draw) { _batcher.Add(draw); }

// Puts the pass's matrices into the shared buffer. It must run after the batcher's Finish and
// before DrawBatches, whose batches refer to ranges in this buffer.
void GlRenderBackend::UploadInstances() {
    const auto& instances = _batcher.Instances();
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    if (instances.size() > _instanceCapacity) {
        // Grows by half again, with a floor of 256, so that a slowly growing scene does not resize
        // each frame: 100 instances reserve 256 matrices, 400 reserve 600. It never shrinks.
        _instanceCapacity = std::max<size_t>(instances.size() + instances.size() / 2, 256);
    }
    // Orphaning the store each pass lets the driver keep the previous pass's data in flight.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_instanceCapacity * sizeof(glm::mat4)), nullptr, GL_STREAM_DRAW);
    if (!instances.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(instances.size() * sizeof(glm::mat4)), instances.data());
}

void GlRenderBackend::BindInstances(uint32_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    for (int i = 0; i < 4; ++i) {
        // For first = 10 and column 2 the offset is 10 * 64 + 2 * 16 = 672 bytes.
        size_t offset = size_t(first) * sizeof(glm::mat4) + size_t(i) * sizeof(glm::vec4);
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, GLsizei(sizeof(glm::mat4)), reinterpret_cast<void*>(offset));
    }
}

// Draws the collected batches with the program the caller has made current: the depth program for
// the shadow pass, the lit one otherwise. Tint and mode are set only in the colour pass, as their
// locations belong to the lit program.
void GlRenderBackend::DrawBatches(bool shadowPass) {
    const auto& batches = _batcher.Batches();
    bool blending = false;
    for (const DrawBatch& b : batches) {
        // Only opaque batches cast shadows.
        if (shadowPass && b.Queue != DrawQueue::Opaque) continue;
        if (!shadowPass) {
            // Blend state is switched only where the kind of queue changes, not for each batch.
            if (Blended(b.Queue) != blending) {
                blending = Blended(b.Queue);
                if (blending) {
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    // Transparent surfaces are still tested against depth but do not write it, so
                    // they do not hide what is drawn behind them later.
                    glDepthMask(GL_FALSE);
                } else {
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                }
            }
            const Engine::Color& c = b.Material->Color;
            glUniform4f(_lit.Tint, c.R, c.G, c.B, c.A);
            glUniform1i(_lit.Mode, ModeOf(*b.Material));
        }
        GpuMesh& gpu = Upload(*b.Mesh);
        glBindVertexArray(gpu.Vao);
        BindInstances(b.First);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.IndexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.Count));
        // Counts shadow draws too, whereas Batches and Instances count the colour pass alone.
        ++_frame.DrawCalls;
        if (!shadowPass) {
            ++_frame.Batches;
            _frame.Instances += int(b.Count);
        }
    }
    // If the last batch was transparent, depth writes are still off; they must be on again for a
    // later depth clear to work.
    if (blending) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
}

// Renders the opaque batches of the current pass as seen from the sun. It runs at most once a
// frame, for the first screen camera, and later screen cameras reuse the map. It changes the
// framebuffer and viewport, which EndCamera sets afterwards.
void GlRenderBackend::RenderShadowMap() {
    if (!_shadowFramebuffer) return;
    glm::vec4 b = _shaders.HasGlobalVector(WorldBoundsName) ? _shaders.GetGlobalVector(WorldBoundsName)
                                                                   : glm::vec4(-30, -30, 30, 30);
    // The vector's y and w are Z values, so they land in the third component here.
    glm::vec3 centre((b.x + b.z) * 0.5f, 0, (b.y + b.w) * 0.5f);
    // A circle around the bounds fits whatever way the sun looks at them. For -30 to 30 on both
    // axes the half diagonal is 42.4, and with the margin the radius is 52.4.
    float radius = 0.5f * glm::length(glm::vec2(b.z - b.x, b.w - b.y)) + ShadowMargin;
    glm::mat4 view = glm::lookAt(centre + SunDirection * radius * 2.0f, centre, glm::vec3(0, 1, 0));
    // The light stands two radii from the centre and the far plane lies at four, so the level sits
    // in the middle of the depth range.
    glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.1f, radius * 4.0f);
    _lightViewProjection = projection * view;

    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glViewport(0, 0, _shadowSize, _shadowSize);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths slightly away from the light, adding to the shader's bias against
    // surfaces shadowing themselves.
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(_depthProgram);
    glUniformMatrix4fv(_depthLightViewProjection, 1, GL_FALSE, glm::value_ptr(_lightViewProjection));
    DrawBatches(true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    _shadowsReady = true;
}

// Fills the view with a gradient from the background colour at the bottom to a paler one at the
// top. A red of 0.2 becomes 0.2 * 0.75 + 0.9 * 0.25 = 0.375 there.
void GlRenderBackend::DrawSky() {
    const Engine::Color& bg = _pass.Background;
    glm::vec3 bottom(bg.R, bg.G, bg.B);
    glm::vec3 top = glm::mix(bottom, glm::vec3(0.9f, 0.95f, 1.0f), 0.25f);
    // The sky neither tests nor writes depth, so it lies behind all that follows. EndCamera turns
    // the test on again after this.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glUseProgram(_skyProgram);
    glUniform3fv(_skyTop, 1, glm::value_ptr(top));
    glUniform3fv(_skyBottom, 1, glm::value_ptr(bottom));
    glBindVertexArray(_skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_frame.DrawCalls;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Finds or builds the framebuffer for a render texture. A change of size rebuilds it, which also
// gives its colour texture a new name, so ColorTextureOf should be asked again rather than its
// result kept.
GlRenderBackend::Target& GlRenderBackend::TargetFor(const Engine::RenderTexture& texture) {
    Target& t = _targets[texture.Id()];
    if (t.Framebuffer && t.Width == texture.Width() && t.Height == texture.Height()) return t;
    DeleteTarget(t);
    t.Width = texture.Width();
    t.Height = texture.Height();
    glGenTextures(1, &t.Color);
    glBindTexture(GL_TEXTURE_2D, t.Color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width, t.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &t.Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.Color, 0);
    // Without depth bits no depth buffer is attached, and GL then lets the depth test pass for all
    // fragments of this target.
    if (texture.DepthBits() > 0) {
        glGenRenderbuffers(1, &t.Depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, texture.DepthBits() > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16,
                              t.Width, t.Height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.Depth);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Engine::Log::Warning("Render texture {} ({}x{}) cannot be drawn into", texture.Id(), t.Width, t.Height);
    return t;
}

void GlRenderBackend::DeleteTarget(Target& t) {
    if (t.Framebuffer) glDeleteFramebuffers(1, &t.Framebuffer);
    if (t.Color) glDeleteTextures(1, &t.Color);
    if (t.Depth) glDeleteRenderbuffers(1, &t.Depth);
    // Zeroed names let the same entry be deleted again or rebuilt.
    t = {};
}

void GlRenderBackend::ReleaseRenderTexture(uint32_t id) {
    auto it = _targets.find(id);
    if (it == _targets.end()) return;
    DeleteTarget(it->second);
    _targets.erase(it);
}

unsigned GlRenderBackend::ColorTextureOf(uint32_t renderTextureId) const {
    // Uses find, not the index operator, so that asking about an unknown id does not create an
    // empty target.
    auto it = _targets.find(renderTextureId);
    return it == _targets.end() ? 0 : it->second.Color;
}

// Carries out the collected pass. Batches are finished and uploaded first, as both the shadow and
// the colour pass read them; the shadow map follows, because the colour pass samples it.
void GlRenderBackend::EndCamera() {
    _batcher.Finish();
    UploadInstances();
    const bool toScreen = _pass.Target == nullptr;
    if (toScreen && !_shadowsReady) RenderShadowMap();

    int width = _screenWidth, height = _screenHeight;
    if (toScreen) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        Target& t = TargetFor(*_pass.Target);
        glBindFramebuffer(GL_FRAMEBUFFER, t.Framebuffer);
        width = t.Width;
        height = t.Height;
    }
    glViewport(0, 0, width, height);
    const Engine::Color& bg = _pass.Background;
    // Must come before the clears below, which skip the depth buffer while depth writes are off.
    glDepthMask(GL_TRUE);
    // A later camera on the screen draws over the earlier ones.
    const bool firstOnScreen = toScreen && _screenPasses++ == 0;
    if (firstOnScreen || !toScreen) {
        glClearColor(bg.R, bg.G, bg.B, bg.A);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Keeps the earlier picture but drops its depth, so this camera's objects are not hidden
        // by those of an earlier one.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (firstOnScreen) DrawSky();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glUseProgram(_lit.Id);
    glm::mat4 viewProjection = _pass.Projection * _pass.View;
    // The inverse of the view matrix maps camera space to the world, so its fourth column is the
    // camera's position.
    glm::vec3 eye = glm::vec3(glm::inverse(_pass.View)[3]);
    bool hasBounds = _shaders.HasGlobalVector(WorldBoundsName);
    // The fallback keeps the fog distances meaningful when no bounds are set; HasBounds then turns
    // off the ground fade.
    glm::vec4 bounds = hasBounds ? _shaders.GetGlobalVector(WorldBoundsName) : glm::vec4(-30, -30, 30, 30);
    glm::vec3 centre((bounds.x + bounds.z) * 0.5f, 0, (bounds.y + bounds.w) * 0.5f);
    float diagonal = glm::length(glm::vec2(bounds.z - bounds.x, bounds.w - bounds.y));
    // No fog over the level itself; the world beyond melts into the background.
    float fogStart = glm::distance(eye, centre) + diagonal * 0.5f;

    glUniformMatrix4fv(_lit.ViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(_lit.LightViewProjection, 1, GL_FALSE, glm::value_ptr(_lightViewProjection));
    glUniform3fv(_lit.SunDirection, 1, glm::value_ptr(SunDirection));
    glUniform3fv(_lit.SunColor, 1, glm::value_ptr(SunColor));
    glUniform3fv(_lit.SkyAmbient, 1, glm::value_ptr(SkyAmbient));
    glUniform3fv(_lit.GroundAmbient, 1, glm::value_ptr(GroundAmbient));
    // Render textures are lit without shadows, even when a map was already made this frame.
    glUniform1i(_lit.Shadows, toScreen && _shadowsReady ? 1 : 0);
    glUniform1f(_lit.ShadowTexel, 1.0f / float(_shadowSize));
    glUniform4fv(_lit.WorldBounds, 1, glm::value_ptr(bounds));
    glUniform1i(_lit.HasBounds, hasBounds ? 1 : 0);
    glUniform1f(_lit.FadeWidth, GroundFadeWidth);
    glUniform3f(_lit.FogColor, bg.R, bg.G, bg.B);
    // With bounds of -30 to 30 the diagonal is 84.9; an eye 50 from the centre gets fog from about
    // 92.4, full at about 219.7.
    glUniform2f(_lit.FogRange, fogStart, fogStart + diagonal * 1.5f);
    glUniform3fv(_lit.CameraPosition, 1, glm::value_ptr(eye));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glUniform1i(_lit.ShadowMap, 0);

    DrawBatches(false);
    ++_frame.CameraPasses;
    // A later screen camera replaces this, so particles are drawn in the view of the last one.
    if (toScreen) _screenCamera = {_pass.View, _pass.Projection, true};

    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _screenWidth, _screenHeight);
}

void GlRenderBackend::EndFrame() {
    // The finished counts are published here, so LastFrame does not show a half-counted frame.
    _last = _frame;
    // Surface GL faults in the log without flooding it.
    static int reported = 0;
    // GL can hold several error flags, so the loop runs until none is left. The log limit of 8 is
    // static and counts for the whole run, not for a frame.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        if (reported < 8) {
            ++reported;
            Engine::Log::Warning("OpenGL error 0x{:x} in a frame", unsigned(e));
        }
}

// Must follow EndFrame, since it adds its draw call to the counts already published there.
void GlRenderBackend::DrawParticles(Engine::Runtime& runtime) {
    // Runs keep time even while no camera shows them.
    _particles.Collect(runtime);
    if (!_screenCamera.Drawn || _particles.Quads().empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _screenWidth, _screenHeight);
    _particles.Draw(_screenCamera.View, _screenCamera.Projection);
    ++_last.DrawCalls;
}

}  // namespace App::Desktop
