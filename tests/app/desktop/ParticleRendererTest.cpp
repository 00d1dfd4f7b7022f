/*
 * Tests particles at two levels. Simulate is called directly to check that quads follow from look,
 * seed, age, duration and origin alone, and that counts and lifetimes keep to the look's settings.
 * Then Collect is run against a live runtime to check which systems are tracked, when a run gets a
 * new seed and start time, and that the quads match what Simulate gives for that run. A drawn
 * frame is imitated by stepping the runtime and then calling Collect.
 */
#include "app/desktop/ParticleRenderer.h"
#include "engine/Runtime.h"
#include "engine/reactive/AllocationCounter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/ui/ParticleEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace Engine;
using App::Desktop::ParticleLook;
using App::Desktop::ParticleQuad;
using App::Desktop::ParticleRenderer;

namespace {

// The loops over looks use this list, so a look has to be added here to be covered by them.
const ParticleLook AllLooks[] = {ParticleLook::Puffs, ParticleLook::LevelUpSparkles, ParticleLook::FireFootsteps};

// Returns the quads of one moment in a fresh vector; no state is carried from one age to the next.
std::vector<ParticleQuad> At(ParticleLook look, uint32_t seed, float age, float duration = 1.5f,
                             glm::vec3 origin = glm::vec3(0)) {
    std::vector<ParticleQuad> out;
    ParticleRenderer::Simulate(look, seed, age, duration, origin, out);
    return out;
}

// Compares bytes, so even the smallest rounding difference counts. The size check comes first and
// keeps memcmp within both arrays.
bool SameQuads(const std::vector<ParticleQuad>& a, const std::vector<ParticleQuad>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(ParticleQuad)) == 0;
}

// A playing system on its own object in the keep-across-loads scene.
ParticleSystem& Emitter(Runtime& rt, const char* name, glm::vec3 at, float duration = 1) {
    // This scene outlives level changes, so these systems remain when a test unloads its level.
    GameObject& obj = rt.CreateObject(name, &rt.Scenes().KeepAcrossLoadsScene());
    obj.GetTransform().SetPosition(at);
    auto& system = obj.AddComponent<ParticleSystem>();
    system.Duration = duration;
    system.Play();
    return system;
}

}  // namespace

TEST(ParticleSimulation, TheSameSeedAndAgeGiveTheSameQuadsAndOtherSeedsOthers) {
    for (ParticleLook look : AllLooks) {
        SCOPED_TRACE(int(look));
        auto a = At(look, 7, 0.6f);
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(SameQuads(a, At(look, 7, 0.6f)));
        EXPECT_FALSE(SameQuads(a, At(look, 8, 0.6f)));
        // Moving the origin moves every quad and changes nothing else.
        auto moved = At(look, 7, 0.6f, 1.5f, glm::vec3(10, 0, -4));
        ASSERT_EQ(moved.size(), a.size());
        for (size_t i = 0; i < a.size(); ++i) {
            // Adding 10 to a float coordinate can round the sum, hence a tolerance here, while the
            // size must be identical.
            EXPECT_NEAR(moved[i].Position.x - a[i].Position.x, 10, 1e-4);
            EXPECT_NEAR(moved[i].Position.z - a[i].Position.z, -4, 1e-4);
            EXPECT_EQ(moved[i].Size, a[i].Size);
        }
    }
}

TEST(ParticleSimulation, CountsStayWithinTheLookAndQuadsAreDrawable) {
    for (ParticleLook look : AllLooks) {
        SCOPED_TRACE(int(look));
        size_t most = 0;
        // Samples about 400 ages, up to twice the 2 second duration, so that growth, peak and
        // dying out are all seen.
        for (float age = 0; age < 4; age += 0.01f) {
            auto quads = At(look, 3, age, 2.0f);
            most = std::max(most, quads.size());
            for (const ParticleQuad& q : quads) {
                EXPECT_GT(q.Size, 0);
                EXPECT_GE(q.Color.w, 0);
                EXPECT_LE(q.Color.w, 1);
            }
        }
        EXPECT_GT(most, 0u);
        EXPECT_LE(most, size_t(ParticleRenderer::MaxAlive(look)));
    }
    // A negative age lies before the run began and must give nothing.
    EXPECT_TRUE(At(ParticleLook::Puffs, 3, -0.1f).empty());
}

TEST(ParticleSimulation, LifetimesEndRunsWhereTheirBoundsSay) {
    // A burst: everyone is born and none has died between the spread and the shortest life;
    // none is left after the spread plus the longest life.
    const auto& sparkle = ParticleRenderer::Settings(ParticleLook::LevelUpSparkles);
    // The next check needs a moment when all are born and none has died. With a spread of 0.2 and
    // a shortest life of 0.8, the midpoint 0.5 would be one.
    ASSERT_LT(sparkle.BurstSpread, sparkle.MinLife);
    EXPECT_EQ(At(ParticleLook::LevelUpSparkles, 5, (sparkle.BurstSpread + sparkle.MinLife) / 2).size(),
              size_t(sparkle.Count));
    EXPECT_TRUE(At(ParticleLook::LevelUpSparkles, 5, sparkle.BurstSpread + sparkle.MaxLife + 0.01f).empty());

    // A one-run stream stops emitting at its duration: its last particle, born within one
    // interval of the end, lives at least the shortest life and at most the longest.
    const auto& puffs = ParticleRenderer::Settings(ParticleLook::Puffs);
    // At a rate of 10 the interval is 0.1, so the last birth is no earlier than 1.9. With a
    // shortest life of 0.5 that particle is still there at 2.39, the age the next line would test.
    const float duration = 2.0f, interval = 1.0f / puffs.Rate;
    EXPECT_FALSE(At(ParticleLook::Puffs, 5, duration - interval + puffs.MinLife - 0.01f, duration).empty());
    EXPECT_TRUE(At(ParticleLook::Puffs, 5, duration + puffs.MaxLife + 0.01f, duration).empty());
    // A run with no duration emits nothing, even at an age when a longer run would have particles.
    EXPECT_TRUE(At(ParticleLook::Puffs, 5, 0.5f, 0).empty());

    // A looping stream goes on, long after its nominal duration.
    EXPECT_FALSE(At(ParticleLook::FireFootsteps, 5, 3600.25f, 1.0f).empty());
}

TEST(ParticleSimulation, LooksComeFromTheObjectsName) {
    EXPECT_EQ(ParticleRenderer::LookOf("LevelUpEffect"), ParticleLook::LevelUpSparkles);
    EXPECT_EQ(ParticleRenderer::LookOf("FireFootsteps"), ParticleLook::FireFootsteps);
    // Names without a look of their own, the empty one included, fall back to puffs.
    EXPECT_EQ(ParticleRenderer::LookOf("Particles"), ParticleLook::Puffs);
    EXPECT_EQ(ParticleRenderer::LookOf(""), ParticleLook::Puffs);
}

TEST(ParticleRenderer, DrawsThePlayingSystemsOfTheOpenScenesAtTheirAge) {
    Runtime rt;
    rt.Scenes().Register("Level", [](Scene& s) {
        GameObject& obj = s.CreateObject("Smoke");
        obj.GetTransform().SetPosition({-3, 0, 0});
        obj.AddComponent<ParticleSystem>().Play();
    });
    rt.Scenes().LoadScene("Level");
    ParticleSystem& fire = Emitter(rt, "FireFootsteps", {4, 0, 2});
    ParticleSystem& idle = Emitter(rt, "Idle", {0, 0, 0});
    // Emitter starts every system, so this one is stopped again. It stays tracked, but its run is
    // not playing.
    idle.Stop();
    // Interface effects are painted with the interface, not in the world.
    ParticleSystem& ui = Emitter(rt, "Particles", {0, 0, 0});
    ui.GetGameObject().AddComponent<UI::RectTransform>();

    ParticleRenderer r;
    r.Collect(rt);
    // The smoke, the fire and the idle system count; the one with a RectTransform does not.
    EXPECT_EQ(r.TrackedSystems(), 3u);
    EXPECT_EQ(r.RunOf(ui), nullptr);
    EXPECT_FALSE(r.RunOf(idle)->Playing);
    // This pointer is read again after the next Collect, which relies on the run staying in place
    // while no system is added or removed.
    const ParticleRenderer::Run* run = r.RunOf(fire);
    ASSERT_TRUE(run && run->Playing);

    for (int i = 0; i < 30; ++i) rt.Step(1.0 / 60);
    r.Collect(rt);
    // Thirty steps of 1/60 make half a second. The quads are compared byte for byte below, so this
    // age must come out exactly as the renderer's own.
    float age = float(rt.GetTime().GameTime - run->StartTime);
    EXPECT_NEAR(age, 0.5f, 1e-4);
    // Duration 1 and this origin repeat what Emitter was given for the fire.
    auto fireQuads = At(ParticleLook::FireFootsteps, run->Seed, age, 1, {4, 0, 2});
    ASSERT_FALSE(fireQuads.empty());
    const auto& quads = r.Quads();
    // Each system's quads follow each other; the fire's are among them as simulated.
    auto found = std::search(quads.begin(), quads.end(), fireQuads.begin(), fireQuads.end(),
                             [](const ParticleQuad& a, const ParticleQuad& b) {
                                 return std::memcmp(&a, &b, sizeof(ParticleQuad)) == 0;
                             });
    EXPECT_NE(found, quads.end());
    EXPECT_GT(quads.size(), fireQuads.size());  // the level's smoke too

    // Unloading the level and hiding the fire leave nothing to draw.
    rt.Scenes().UnloadSceneAsync("Level");
    fire.GetGameObject().SetActive(false);
    rt.Step(1.0 / 60);
    r.Collect(rt);
    EXPECT_TRUE(r.Quads().empty());
    // The smoke went with its level, while the hidden fire and the idle system still exist and
    // stay tracked.
    EXPECT_EQ(r.TrackedSystems(), 2u);
}

TEST(ParticleRenderer, NewSystemsAreFoundAndRestartedRunsStartFresh) {
    Runtime rt;
    Prefab levelUp = Gameplay::UI::ParticleEffect::MakePrefab("LevelUpEffect", 1.5f);
    ParticleRenderer r;
    // Collecting from an empty runtime first means that later systems must be discovered by a
    // renderer already in use.
    r.Collect(rt);
    EXPECT_EQ(r.TrackedSystems(), 0u);

    GameObject& obj = rt.Pool().Take(levelUp, Vector3(1, 0, 1), Quaternion(1, 0, 0, 0));
    auto* effect = obj.GetComponent<Gameplay::UI::ParticleEffect>();
    effect->Play(nullptr, Vector3(0));
    rt.Step(1.0 / 60);
    r.Collect(rt);
    ASSERT_EQ(r.TrackedSystems(), 1u);
    // A copy, because a later Collect changes the run that RunOf points to.
    ParticleRenderer::Run first = *r.RunOf(*effect->System());
    EXPECT_FALSE(r.Quads().empty());

    // Back to the pool and taken again between two drawn frames: never seen stopped.
    for (int i = 0; i < 30; ++i) rt.Step(1.0 / 60);
    r.Collect(rt);
    rt.Pool().Release(obj);
    GameObject& again = rt.Pool().Take(levelUp, Vector3(1, 0, 1), Quaternion(1, 0, 0, 0));
    // The pool must hand back the same object, or this would test a new system instead of a
    // restarted one. It also keeps the effect pointer usable.
    ASSERT_EQ(&again, &obj);
    effect->Play(nullptr, Vector3(0));
    rt.Step(1.0 / 60);
    r.Collect(rt);
    ParticleRenderer::Run second = *r.RunOf(*effect->System());
    // A run starts at the Collect that first sees it, not at Play, so its age is zero in the first
    // frame drawn.
    EXPECT_EQ(second.StartTime, rt.GetTime().GameTime);
    EXPECT_NE(second.Seed, first.Seed);

    // A second effect taken while the first plays leaves the first's run alone.
    GameObject& other = rt.Pool().Take(levelUp, Vector3(5, 0, 5), Quaternion(1, 0, 0, 0));
    other.GetComponent<Gameplay::UI::ParticleEffect>()->Play(nullptr, Vector3(0));
    rt.Step(1.0 / 60);
    r.Collect(rt);
    EXPECT_EQ(r.TrackedSystems(), 2u);
    EXPECT_EQ(r.RunOf(*effect->System())->Seed, second.Seed);
    EXPECT_EQ(r.RunOf(*effect->System())->StartTime, second.StartTime);

    // Stopped and played again: fresh as well.
    effect->System()->Stop();
    // This Collect sees the system stopped, unlike the pooled restart above, where the renderer
    // had no chance to.
    r.Collect(rt);
    rt.Step(1.0 / 60);
    effect->System()->Play();
    r.Collect(rt);
    EXPECT_EQ(r.RunOf(*effect->System())->StartTime, rt.GetTime().GameTime);
    EXPECT_NE(r.RunOf(*effect->System())->Seed, second.Seed);

    // Destroyed: dropped without a dangling look-up.
    rt.Destroy(other);
    r.Collect(rt);
    EXPECT_EQ(r.TrackedSystems(), 1u);
}

TEST(ParticleRenderer, ASteadyFrameAllocatesNothing) {
    Runtime rt;
    // A duration of 30 keeps all forty systems playing through the 0.6 seconds measured below.
    for (int i = 0; i < 40; ++i) Emitter(rt, i % 2 ? "FireFootsteps" : "Dust", glm::vec3(float(i), 0, 0), 30);
    Prefab levelUp = Gameplay::UI::ParticleEffect::MakePrefab("LevelUpEffect", 1.5f);
    rt.Pool().Take(levelUp, Vector3(0), Quaternion(1, 0, 0, 0)).GetComponent<Gameplay::UI::ParticleEffect>()->Play(
        nullptr, Vector3(0));
    ParticleRenderer r;
    // The one uncounted Collect sees every run at age zero. Streams gain particles afterwards, so
    // the quad storage needs room for them from this call on.
    r.Collect(rt);
    size_t allocations = 0;
    for (int i = 0; i < 3; ++i) {
        rt.Step(0.2);
        // Made after the step, so that only allocations in Collect are counted, not those of the
        // runtime.
        Testing::AllocationGuard guard;
        r.Collect(rt);
        allocations += guard.Count();
    }
    EXPECT_EQ(allocations, 0u);
    // More quads than emitters shows that the counted frames had real work to do.
    EXPECT_GT(r.Quads().size(), 40u);
}
