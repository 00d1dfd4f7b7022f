/*
 * Turns playing particle systems into camera-facing glowing quads. Collect() refreshes the tracked
 * list through Rebuild() and Scan() when it is stale, starts new runs with Restart(), and has
 * Simulate() append each system's live particles to _quads. Simulate() recomputes every particle
 * from its index and the run's seed, then hands it to Sparkle, Flame or Puff for its shape. Draw()
 * reads the same _quads, so Collect() must run first in a frame; GL objects are made on the first
 * draw that has something to show.
 */
#include "app/desktop/ParticleRenderer.h"

#include "app/desktop/GlProgram.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/ui/ParticleEffect.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace App::Desktop {
namespace {

constexpr float Tau = 6.2831853f;

// Stream particle k of a look is born in [k / rate, (k + 1) / rate); a burst's all near 0.
const ParticleRenderer::LookSettings PuffSettings{false, false, 0, 10.0f, 0, 0.8f, 1.3f};
// A burst ignores Rate and takes Count instead; a stream does the reverse, which is why each look
// leaves one of them at 0.
const ParticleRenderer::LookSettings SparkleSettings{false, true, 48, 0, 0.25f, 0.7f, 1.1f};
const ParticleRenderer::LookSettings FlameSettings{true, false, 0, 36.0f, 0, 0.3f, 0.55f};

// Mixes the bits with xor-shifts and odd multipliers. Each step is reversible, so different inputs
// give different outputs; 0 maps to 0. Unsigned overflow wraps by definition, so results are the
// same everywhere.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// A value in [0, 1) fixed by the run's seed, the particle and which of its numbers it is.
float Random01(uint32_t seed, uint32_t particle, uint32_t channel) {
    // Channel 0 is the birth offset and 1 the lifetime; the shape functions use 2 to 6. Reusing a
    // channel for a second property would tie the two together.
    uint32_t h = Hash(seed ^ Hash(particle * 0x9e3779b9u + channel * 0x85ebca6bu));
    // Keeps the top 24 bits, which a float holds exactly. The largest result is 16777215 /
    // 16777216, so rounding cannot reach 1.
    return float(h >> 8) * (1.0f / 16777216.0f);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Lowers the letters of text but not of word, so word must be passed in lower case.
bool Contains(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return false;
    for (size_t i = 0; i + word.size() <= text.size(); ++i) {
        size_t j = 0;
        while (j < word.size() && Lower(text[i + j]) == word[j]) ++j;
        if (j == word.size()) return true;
    }
    return false;
}

// Rises in a widening, turning ring; twinkles; gold cooling to amber.
ParticleQuad Sparkle(uint32_t seed, uint32_t i, int count, float t, float u, const glm::vec3& origin) {
    // Here t is seconds since birth and u the share of life used, from 0 up to but not including
    // 1. Particles are spaced evenly round the circle, then shifted by up to 0.08 of a turn.
    float angle = Tau * (float(i) / float(count) + 0.08f * Random01(seed, i, 2)) + 1.4f * t;
    float radius = (0.6f + 0.25f * Random01(seed, i, 3)) * (1.0f + 0.35f * u);
    float rise = 1.0f + 0.9f * Random01(seed, i, 4);
    // The upward speed is rise - 0.5 * t. With rise at least 1 and lives under 1.1 s it stays
    // above 0.45, so sparkles slow down but do not fall.
    float height = 0.15f + rise * t - 0.25f * t * t;
    float twinkle = 0.65f + 0.35f * std::sin(t * 19.0f + Tau * Random01(seed, i, 5));
    float size = (0.24f + 0.16f * Random01(seed, i, 6)) * twinkle * (1.0f - 0.4f * u);
    glm::vec3 rgb = glm::mix(glm::vec3(1.0f, 0.86f, 0.36f), glm::vec3(1.0f, 0.6f, 0.14f), u);
    // Fades in over the first tenth of life and out to 0 at the end, so particles neither pop in
    // nor vanish abruptly.
    float alpha = std::min(1.0f, u * 10.0f) * (1.0f - u);
    return {origin + glm::vec3(std::cos(angle) * radius, height, std::sin(angle) * radius), size, glm::vec4(rgb, alpha)};
}

// Small tongues licking up from the feet, yellow-orange going red as they shrink.
ParticleQuad Flame(uint32_t seed, uint32_t k, float t, float u, const glm::vec3& origin) {
    // The square root spreads births evenly over the disc's area; a plain random radius would
    // crowd them at the centre.
    float r = 0.3f * std::sqrt(Random01(seed, k, 2));
    float angle = Tau * Random01(seed, k, 3);
    float rise = 0.7f + 0.5f * Random01(seed, k, 4);
    float flicker = 0.04f * std::sin(t * 21.0f + Tau * Random01(seed, k, 5));
    float size = (0.32f + 0.14f * Random01(seed, k, 6)) * (1.0f - 0.6f * u);
    glm::vec3 rgb = glm::mix(glm::vec3(1.0f, 0.6f, 0.16f), glm::vec3(0.9f, 0.14f, 0.03f), u);
    float alpha = std::min(1.0f, u * 8.0f) * (1.0f - u);
    glm::vec3 at(std::cos(angle) * r + flicker, 0.03f + rise * t, std::sin(angle) * r);
    return {origin + at, size, glm::vec4(rgb, alpha)};
}

// Soft white puffs that drift up and swell.
ParticleQuad Puff(uint32_t seed, uint32_t k, float t, float u, const glm::vec3& origin) {
    float r = 0.3f * std::sqrt(Random01(seed, k, 2));
    float angle = Tau * Random01(seed, k, 3);
    float rise = 0.4f + 0.3f * Random01(seed, k, 4);
    // Added to the radius, so each puff moves outward along its own angle as it ages.
    float drift = 0.15f * t;
    float size = (0.4f + 0.15f * Random01(seed, k, 6)) * (1.0f + 1.2f * u);
    float alpha = 0.35f * std::min(1.0f, u * 6.0f) * (1.0f - u);
    glm::vec3 at(std::cos(angle) * (r + drift), 0.2f + rise * t, std::sin(angle) * (r + drift));
    return {origin + at, size, glm::vec4(0.92f, 0.92f, 0.9f, alpha)};
}

// Vertices 0 to 3 become corners (-1,-1), (1,-1), (-1,1) and (1,1), the order a triangle strip
// needs. Halving aSize makes it the full edge length. The attribute locations must match those set
// in CreateGl().
const char* VertexSource = R"(#version 330 core
layout(location = 0) in vec3 aCenter;
layout(location = 1) in float aSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec2 c = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0 - 1.0;
    vCorner = c;
    vColor = aColor;
    vec3 world = aCenter + (uRight * c.x + uUp * c.y) * (aSize * 0.5);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// A round glow with a hot core; the additive blend adds rgb times alpha.
const char* FragmentSource = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 oColor;
void main() {
    float r2 = dot(vCorner, vCorner);
    if (r2 >= 1.0) discard;
    float glow = (1.0 - r2) * (1.0 - r2);
    float core = glow * glow * glow;
    oColor = vec4(vColor.rgb * (0.75 + core), vColor.a * glow);
}
)";

}  // namespace

// Puffs leaves the switch and shares the final return, so a value outside the enum also gets valid
// settings.
const ParticleRenderer::LookSettings& ParticleRenderer::Settings(ParticleLook look) {
    switch (look) {
        case ParticleLook::LevelUpSparkles: return SparkleSettings;
        case ParticleLook::FireFootsteps: return FlameSettings;
        case ParticleLook::Puffs: break;
    }
    return PuffSettings;
}

int ParticleRenderer::MaxAlive(ParticleLook look) {
    const LookSettings& s = Settings(look);
    // The extra one covers a window that straddles birth slots. Flames give 0.55 * 36 = 19.8,
    // rounded up to 20, plus 1 = 21. Collect() relies on this bound to stay inside the buffer.
    return s.Burst ? s.Count : int(std::ceil(s.MaxLife * s.Rate)) + 1;
}

// The order matters: a name holding both words gets the sparkles.
ParticleLook ParticleRenderer::LookOf(std::string_view objectName) {
    if (Contains(objectName, "levelup")) return ParticleLook::LevelUpSparkles;
    if (Contains(objectName, "fire")) return ParticleLook::FireFootsteps;
    return ParticleLook::Puffs;
}

void ParticleRenderer::Simulate(ParticleLook look, uint32_t seed, float age, float duration, const glm::vec3& origin,
                                std::vector<ParticleQuad>& out) {
    if (!(age >= 0)) return;  // also NaN
    const LookSettings& s = Settings(look);
    auto lifeOf = [&](uint32_t k) { return s.MinLife + (s.MaxLife - s.MinLife) * Random01(seed, k, 1); };
    if (s.Burst) {
        for (int i = 0; i < s.Count; ++i) {
            auto k = uint32_t(i);
            // Negative until the particle is born. At age 0.1 with a random value of 0.8, birth is
            // at 0.2 s and the particle is skipped for now.
            float t = age - s.BurstSpread * Random01(seed, k, 0);
            float life = lifeOf(k);
            if (t < 0 || t >= life) continue;
            out.push_back(Sparkle(seed, k, s.Count, t, t / life, origin));
        }
        return;
    }
    // The stream's particles that can still be alive: born within the longest life of now.
    double first = std::max(0.0, std::floor((double(age) - s.MaxLife) * s.Rate));
    // For flames at age 1 s, first is floor(0.45 * 36) = 16 and last is 36, so 21 candidates are
    // tried however long the run has lasted. Doubles keep the indices whole at large ages.
    double last = std::floor(double(age) * s.Rate);
    // Drops slots that begin at or after the end. A duration of 1.45 s at 10 a second gives
    // ceil(14.5) - 1 = 14, the slot starting at 1.4 s. A duration of 0 gives -1, so the loop does
    // not run.
    if (!s.Loops) last = std::min(last, std::ceil(double(duration) * s.Rate) - 1);
    for (double kk = first; kk <= last; kk += 1) {
        auto k = uint32_t(std::fmod(kk, 4294967296.0));  // seeds repeat after 2^32 births
        // Uses kk, not the wrapped k, so birth times keep advancing after the seeds repeat.
        float birth = float((kk + Random01(seed, k, 0)) / s.Rate);
        // The last slot can reach past the end: slot 14 above may give a birth at 1.47 s, after
        // emission stopped at 1.45 s.
        if (!s.Loops && birth >= duration) continue;
        float t = age - birth;
        float life = lifeOf(k);
        if (t < 0 || t >= life) continue;
        float u = t / life;
        out.push_back(look == ParticleLook::FireFootsteps ? Flame(seed, k, t, u, origin) : Puff(seed, k, t, u, origin));
    }
}

ParticleRenderer::ParticleRenderer() {
    // Collect() stays within MaxQuads, so this storage does not have to grow during play.
    _quads.reserve(MaxQuads);
    _systems.reserve(64);
    _previous.reserve(64);
}

ParticleRenderer::~ParticleRenderer() {
    // CreateGl() stores the program before it makes the buffers, so 0 means there is nothing to
    // delete and no GL call is made.
    if (!_program) return;
    glDeleteBuffers(1, &_buffer);
    glDeleteVertexArrays(1, &_vao);
    glDeleteProgram(_program);
}

bool ParticleRenderer::ListIsStale(Engine::Runtime& runtime) {
    const Engine::SceneManager& scenes = runtime.Scenes();
    // _scenes starts out null, so the first call reports stale and the list gets built.
    return _scenes != &scenes || _generation != scenes.Generation();
}

void ParticleRenderer::Rebuild(Engine::Runtime& runtime) {
    // Systems still there keep their runs, so a new pooled object does not restart the others.
    _previous.swap(_systems);
    _systems.clear();
    Engine::SceneManager& scenes = runtime.Scenes();
    _scenes = &scenes;
    _generation = scenes.Generation();
    Scan(scenes.KeepAcrossLoadsScene());
    for (Engine::Scene* scene : scenes.LoadedScenes()) Scan(*scene);
    _previous.clear();
}

void ParticleRenderer::Scan(const Engine::Scene& scene) {
    // Inactive objects too: a free pooled effect comes back without a new object.
    for (const auto& object : scene.Objects()) {
        if (object->IsDestroyed()) continue;
        // Effects on the interface belong to its painter, not to the world.
        if (object->GetComponent<Engine::UI::RectTransform>()) continue;
        auto* system = object->GetComponent<Engine::ParticleSystem>();
        if (!system) continue;
        Tracked t;
        // Matches by component address. The copied entry brings its start time, seed and look
        // along, so the effect carries on at the same age.
        auto kept = std::find_if(_previous.begin(), _previous.end(),
                                 [&](const Tracked& p) { return p.System.Get() == system; });
        if (kept != _previous.end()) {
            t = *kept;
        } else {
            t.System = Engine::Ref<Engine::ParticleSystem>(system);
            t.Effect = Engine::Ref<Gameplay::UI::ParticleEffect>(object->GetComponent<Gameplay::UI::ParticleEffect>());
            // The look is chosen once, when a system is first tracked; a later rename does not
            // change it while the entry is kept.
            t.Look = LookOf(object->Name());
        }
        _systems.push_back(std::move(t));
    }
}

void ParticleRenderer::Restart(Tracked& t, double now) {
    t.State.StartTime = now;
    // The counter rises with each run, so replays of the same effect get different seeds and do
    // not look identical.
    t.State.Seed = Hash(++_runs * 0x9e3779b9u);
    t.State.Playing = true;
}

// The pointer refers into _systems, so do not hold it across a Collect(), which may rebuild that
// list. A stopped system still returns its run, with Playing false.
const ParticleRenderer::Run* ParticleRenderer::RunOf(const Engine::ParticleSystem& system) const {
    for (const Tracked& t : _systems)
        if (t.System.Get() == &system) return &t.State;
    return nullptr;
}

void ParticleRenderer::Collect(Engine::Runtime& runtime) {
    _quads.clear();
    if (ListIsStale(runtime)) Rebuild(runtime);
    const double now = runtime.GetTime().GameTime;
    for (Tracked& t : _systems) {
        Engine::ParticleSystem* system = t.System.Get();
        if (!system || !system->IsPlaying() || !system->IsActiveAndEnabled()) {
            // Clearing this makes the next frame in which the system plays begin a new run.
            t.State.Playing = false;
            continue;
        }
        // A pooled effect taken again between two frames never shows as stopped; its clock
        // going back up tells the new run.
        double timeLeft = t.Effect ? t.Effect->TimeLeft() : 0;
        // If the effect had 0.3 s left last frame and has 1.5 s now, it was reused. The small
        // tolerance ignores rounding. Without an effect both values are 0 and Playing alone
        // decides.
        if (!t.State.Playing || timeLeft > t.EffectTimeLeft + 1e-6) Restart(t, now);
        t.EffectTimeLeft = timeLeft;
        // Whole systems only, and never past the reserved buffer.
        if (_quads.size() + size_t(MaxAlive(t.Look)) > MaxQuads) continue;
        // Subtracting in double before narrowing keeps the age precise when game time is large.
        Simulate(t.Look, t.State.Seed, float(now - t.State.StartTime), system->Duration,
                 system->GetTransform().Position(), _quads);
    }
}

void ParticleRenderer::CreateGl() {
    unsigned program = LinkGlProgram(VertexSource, FragmentSource, "particle");
    _program = program;
    _viewProjection = glGetUniformLocation(program, "uViewProjection");
    _right = glGetUniformLocation(program, "uRight");
    _up = glGetUniformLocation(program, "uUp");

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_buffer);
    glBindVertexArray(_vao);
    // The buffer must be bound before the attribute pointers are set, since each pointer records
    // the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(MaxQuads * sizeof(ParticleQuad)), nullptr, GL_STREAM_DRAW);
    constexpr auto stride = GLsizei(sizeof(ParticleQuad));
    // One quad per instance; its four corners come from gl_VertexID.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleQuad, Position)));
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleQuad, Size)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleQuad, Color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ParticleRenderer::Draw(const glm::mat4& view, const glm::mat4& projection) {
    if (_quads.empty()) return;
    if (!_program) {
        try {
            CreateGl();
        } catch (const std::exception& e) {
            // Effects are decoration: the game goes on without them.
            Engine::Log::Error("Particles are not drawn: {}", e.what());
            _quads.clear();
            return;
        }
    }
    // The camera's own axes in the world: every quad faces the viewer.
    glm::mat4 cameraToWorld = glm::inverse(view);
    glm::mat4 viewProjection = projection * view;
    glUseProgram(_program);
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The first two columns of the inverse view are the camera's right and up directions in world
    // space.
    glUniform3fv(_right, 1, glm::value_ptr(glm::vec3(cameraToWorld[0])));
    glUniform3fv(_up, 1, glm::value_ptr(glm::vec3(cameraToWorld[1])));

    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    // Orphaning the store lets the driver keep last frame's quads in flight.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(MaxQuads * sizeof(ParticleQuad)), nullptr, GL_STREAM_DRAW);
    // Uploads just the live quads. Their number fits the store because Collect() caps it at
    // MaxQuads.
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(_quads.size() * sizeof(ParticleQuad)), _quads.data());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Glows are hidden by nearer solid things but must not hide each other, so depth is tested and
    // not written.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Adding gives the same sum in any order, so the quads need no sorting by distance.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glBindVertexArray(_vao);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(_quads.size()));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_BLEND);
    // Depth writes must come back on, since a later depth clear obeys this mask too.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(0);
}

}  // namespace App::Desktop
