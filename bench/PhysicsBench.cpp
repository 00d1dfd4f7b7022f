/*
 * Times ray queries against a grid of mixed colliders, then distance lookups on a path and the
 * building of one. The ray benches each make their own field, and a counter shifts the ray on each
 * pass so that successive queries cross different colliders. The path benches need no runtime and
 * share the same twelve-point shape.
 */
#include "engine/Runtime.h"
#include "engine/path/Path.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A field of colliders like a sub-level's trees, trunks and logs; rays from a tilted camera.
struct Field {
    Engine::Runtime rt;
    // Bound to rt's physics, so rt must be declared above it: members are initialised in
    // declaration order.
    Engine::PhysicsWorld& world = rt.Physics();

    explicit Field(int count) {
        rt.Scenes().Register("Bench", [](Engine::Scene&) {});
        rt.Scenes().LoadScene("Bench");
        // Columns of a near-square grid: 1,000 colliders give 32, which span 0 to 62 m in x.
        int side = int(std::ceil(std::sqrt(double(count))));
        for (int i = 0; i < count; ++i) {
            auto& go = rt.CreateObject("c");
            go.GetTransform().SetPosition({float(i % side) * 2.0f, 0, float(i / side) * 2.0f});
            go.GetTransform().SetEulerAngles({0, float(i * 37 % 360), 0});
            go.SetLayer(i % 3);
            switch (i % 3) {
                case 0: go.AddComponent<Engine::SphereCollider>(0.5f); break;
                case 1: go.AddComponent<Engine::BoxCollider>(Engine::Vector3(1, 0.5f, 2)); break;
                default: go.AddComponent<Engine::CapsuleCollider>(0.4f, 2.0f); break;
            }
        }
    }
};

void BM_Raycast(benchmark::State& state) {
    Field field(int(state.range(0)));
    Engine::RaycastHit hit;
    int i = 0, hits = 0;
    for (auto _ : state) {
        float x = float(i++ % 50);
        // From height 20 the ray falls to y = 0 after 24 m in z, at z = 14: inside the field, on
        // row 7.
        Engine::Ray ray({x, 20, -10}, {0, -1, 1.2f});
        hits += field.world.Raycast(ray, 200, Engine::LayerMask::Everything(), hit);
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycast)->Arg(1000)->Arg(4000);

void BM_RaycastAll(benchmark::State& state) {
    Field field(1000);
    std::vector<Engine::RaycastHit> hits;
    hits.reserve(1000);
    int i = 0;
    for (auto _ : state) {
        // Rows lie 2 m apart: z = 6 runs along row 3, z = 7 midway between rows 3 and 4.
        Engine::Ray ray({-5, 0.1f, float(i++ % 60)}, {1, 0, 0});
        benchmark::DoNotOptimize(field.world.RaycastAll(ray, 500, Engine::LayerMask::Everything(), hits));
    }
}
BENCHMARK(BM_RaycastAll);

void BM_PathPointAtDistance(benchmark::State& state) {
    std::vector<Engine::Vector3> points;
    for (int i = 0; i < 12; ++i) points.push_back({float(i) * 5, 0, 4 * std::sin(float(i))});
    Engine::Path path(points);
    float d = 0;
    for (auto _ : state) {
        d += 0.37f;
        if (d > path.Length()) d = 0;
        benchmark::DoNotOptimize(path.PointAtDistance(d));
        benchmark::DoNotOptimize(path.TangentAtDistance(d));
    }
}
BENCHMARK(BM_PathPointAtDistance);

// The temporary Path is destroyed inside the loop, so its teardown is timed too.
void BM_PathBuild(benchmark::State& state) {
    std::vector<Engine::Vector3> points;
    for (int i = 0; i < 12; ++i) points.push_back({float(i) * 5, 0, 4 * std::sin(float(i))});
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Path(points).Length());
}
BENCHMARK(BM_PathBuild);

}  // namespace
