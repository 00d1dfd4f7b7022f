#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class ParticleSystem;
class Runtime;
class Scene;
class SceneManager;
}  // namespace Engine

namespace Gameplay::UI {
class ParticleEffect;
}

namespace App::Desktop {

// One billboard: its centre in the world, its edge length and its colour (alpha fades it).
struct ParticleQuad {
    glm::vec3 Position{0};
    float Size = 0;
    glm::vec4 Color{0};
};

enum class ParticleLook : uint8_t { Puffs, LevelUpSparkles, FireFootsteps };

// The billboards of the game's effects. Each frame Collect() finds the playing particle
// systems of the open scenes (the list is rebuilt only when the scenes or their objects
// change), keeps a start time and a seed per run, and simulates every system at its age into
// one list of quads; Draw() uploads that list into one dynamic buffer and draws it in one
// instanced call, blended additively over the opaque pass. The simulation is a pure function
// of (look, seed, age), so it needs no GL and no stored particles.
// Collect() needs nothing of GL; Draw() needs a current GL context, which must still be
// current when the renderer is destroyed if Draw() ever ran.
class ParticleRenderer {
public:
    // Never more quads than this in a frame; the buffers are sized once.
    static constexpr size_t MaxQuads = 8192;

    struct LookSettings {
        bool Loops;         // a stream for as long as the system plays; else one run of its duration
        bool Burst;         // all particles born near the start, not at a steady rate
        int Count;          // a burst's particles
        float Rate;         // a stream's particles a second
        float BurstSpread;  // a burst's births fall within this many seconds of the start
        float MinLife, MaxLife;
    };
    static const LookSettings& Settings(ParticleLook look);
    // The most particles alive at once for a look.
    static int MaxAlive(ParticleLook look);
    // The look an effect object gets from its name.
    static ParticleLook LookOf(std::string_view objectName);

    // Appends the particles alive `age` seconds into a run of `duration` seconds (the duration
    // ends one-shot looks' emission) at `origin`; the same arguments give the same quads.
    static void Simulate(ParticleLook look, uint32_t seed, float age, float duration, const glm::vec3& origin,
                         std::vector<ParticleQuad>& out);

    // What the renderer keeps of one system.
    struct Run {
        double StartTime = 0;  // game seconds
        uint32_t Seed = 0;
        bool Playing = false;
    };

    ParticleRenderer();
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    // Simulates every playing system of the runtime at the runtime's game time.
    void Collect(Engine::Runtime& runtime);
    const std::vector<ParticleQuad>& Quads() const { return _quads; }
    // The run of a system seen by the last Collect; null when it is not tracked.
    const Run* RunOf(const Engine::ParticleSystem& system) const;
    size_t TrackedSystems() const { return _systems.size(); }

    // Draws the last collected quads with the camera's matrices into the bound framebuffer,
    // testing against its depth without writing it.
    void Draw(const glm::mat4& view, const glm::mat4& projection);

private:
    struct Tracked {
        Engine::Ref<Engine::ParticleSystem> System;
        Engine::Ref<Gameplay::UI::ParticleEffect> Effect;  // a pooled effect on the same object, if any
        ParticleLook Look = ParticleLook::Puffs;
        Run State;
        double EffectTimeLeft = 0;
    };
    bool ListIsStale(Engine::Runtime& runtime);
    void Rebuild(Engine::Runtime& runtime);
    void Scan(const Engine::Scene& scene);
    void Restart(Tracked& t, double now);
    void CreateGl();

    std::vector<Tracked> _systems, _previous;
    // What the list was made from: the scenes and their generation then.
    const Engine::SceneManager* _scenes = nullptr;
    uint64_t _generation = 0;
    std::vector<ParticleQuad> _quads;
    uint32_t _runs = 0;

    unsigned _program = 0, _vao = 0, _buffer = 0;
    int _viewProjection = -1, _right = -1, _up = -1;
};

}  // namespace App::Desktop
